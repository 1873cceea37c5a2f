// The console keyboard of the scripts: keys read, pushed back, recorded into a buffer and played
// back from it, and two hot keys that record and replay a key macro.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/host/key_source.h"
#include "script/vm/vm_state.h"

namespace script::host {

// Key codes: a plain key is its byte, an extended key 256 + its second byte.
inline constexpr int kExtendedKeyBase = 256;
inline constexpr int kRecordHotKey = 0x15E;  // Ctrl+F1
inline constexpr int kReplayHotKey = 0x15F;  // Ctrl+F2
// The hot-key macro's own buffer.
inline constexpr std::uint32_t kMacroBufferSize = 1024;

enum class KeyMode { kOff, kRecording, kPlaying };

// Sounds a tone (0 to 5, or a frequency in Hz) as a BEL when standard output is a terminal, whose
// bell has one pitch; returns 1.
int BeepTone(int tone);

class Keyboard {
 public:
  explicit Keyboard(std::unique_ptr<KeySource> source);

  // Replaces where the keys come from, and Reset.
  void SetSource(std::unique_ptr<KeySource> source);
  // Mode off, nothing pushed back, no macro; the source and the lent macro buffer stay.
  void Reset();

  // 10500: one key byte, recorded or played back as the mode says; -1 when the input has ended.
  int GetKey(vm::Vm& vm);
  // 10501: pushes the key back; in recording or playback the position steps back (never before
  // the buffer's start).
  void UngetKey(int key);
  // 10502.
  int KeyWaiting();
  // 10503: a key code, upper-cased when asked; hot keys run their handler.
  int ReadKey(vm::Vm& vm, bool upper);
  // 10504: reads until a key of the sets comes; every other key beeps. Ends the run when the
  // input ends.
  int WaitForKeys(vm::Vm& vm, const char* keys, const char* extendedKeys);
  // 10505.
  void Flush();
  // 10508 and 10509: the buffer is a script address; null or a size of 0 leaves the mode off.
  int Record(std::uint32_t buffer, std::int32_t capacity);
  int Play(std::uint32_t buffer, std::int32_t length);
  // 10510: mode off; the number of bytes recorded or played.
  int Stop();
  // 10511's three values.
  std::uint32_t Buffer() const { return m_buffer; }
  std::int32_t Capacity() const { return m_capacity; }
  std::int32_t Position() const { return m_position; }
  KeyMode Mode() const { return m_mode; }

  // The macro buffer lent to the machine's memory, so that it is recorded into like any other.
  void LendMacroBuffer(vm::Vm& vm);

 private:
  int Start(KeyMode mode, std::uint32_t buffer, std::int32_t size);
  int RealKey();
  bool RealKeyWaiting();
  int RunHotKey(int code);
  int RecordHotKey(int code);
  int ReplayHotKey();
  bool IntoMacroBuffer() const;

  std::unique_ptr<KeySource> m_source;
  std::vector<int> m_pushedBack;  // a stack: the last key pushed comes first
  KeyMode m_mode = KeyMode::kOff;
  std::uint32_t m_buffer = 0;
  std::int32_t m_capacity = 0;
  std::int32_t m_position = 0;
  std::array<std::uint8_t, kMacroBufferSize> m_macro{};
  std::uint32_t m_macroAddress = 0;
  std::int32_t m_macroLength = 0;
  bool m_handlerRunning = false;
};

// The keyboard of the engine, on standard input.
Keyboard& ModuleKeyboard();

}  // namespace script::host
