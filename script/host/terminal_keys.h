// Console keys from a file descriptor: on a terminal in raw mode with its escape sequences turned
// into the console's two-byte codes; otherwise the plain bytes.
#pragma once

#include <deque>

#include "script/host/key_source.h"

namespace script::host {

class TerminalKeys : public KeySource {
 public:
  explicit TerminalKeys(int fd);
  int ReadByte() override;
  bool ByteWaiting() override;

 private:
  int ReadRaw(int waitMs);
  int Decode(int first);

  int m_fd;
  bool m_terminal;
  bool m_ended = false;
  std::deque<int> m_pending;  // bytes decoded and not yet given out
};

// Puts the terminal behind the descriptor into raw mode (once; later calls do nothing) and makes
// sure it is restored at exit and on the usual ending signals.
void EnterRawMode(int fd);

// Gives the terminal its settings from before raw mode back; nothing when raw mode is off.
void RestoreConsole();

}  // namespace script::host
