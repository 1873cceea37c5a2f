// Keys a test hands the keyboard: pressed ones are waiting at once, typed ones come only when
// the keyboard waits for a key.
#pragma once

#include <deque>
#include <string>

#include "script/host/key_source.h"

namespace script::host::testing {

class FakeKeys : public KeySource {
 public:
  // The bytes the console has received so far; shared with the test that presses them.
  struct Pressed {
    std::deque<int> bytes;
    std::deque<int> typed;
    void Press(const std::string& keys) {
      for (unsigned char c : keys) bytes.push_back(c);
    }
    void Type(const std::string& keys) {
      for (unsigned char c : keys) typed.push_back(c);
    }
  };
  explicit FakeKeys(Pressed& pressed) : m_pressed(pressed) {}
  int ReadByte() override {
    std::deque<int>& from = m_pressed.bytes.empty() ? m_pressed.typed : m_pressed.bytes;
    if (from.empty()) return -1;  // the input has ended
    int byte = from.front();
    from.pop_front();
    return byte;
  }
  bool ByteWaiting() override { return !m_pressed.bytes.empty(); }

 private:
  Pressed& m_pressed;
};

// The console's bytes of the hot keys.
inline const std::string kCtrlF1("\0\x5E", 2);
inline const std::string kCtrlF2("\0\x5F", 2);

}  // namespace script::host::testing
