// Where the console keyboard gets its bytes: the terminal, or keys a test injects.
#pragma once

namespace script::host {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next byte as the console gives it (an extended key as a 0 or 224 byte, then its second
  // byte), waiting for one; -1 when the input has ended.
  virtual int ReadByte() = 0;
  // Whether a byte can be read without waiting.
  virtual bool ByteWaiting() = 0;
};

}  // namespace script::host
