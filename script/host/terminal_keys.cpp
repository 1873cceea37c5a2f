// Raw terminal input. The terminal's settings before raw mode are process-wide, because an exit
// handler and the signal handlers must put them back.
#include "script/host/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace script::host {
namespace {

// Bytes of an escape sequence arrive together; a lone ESC is a key of its own once this long has
// passed without more.
constexpr int kEscapeWaitMs = 30;
// The longest sequence in the table, with room for one unknown parameter.
constexpr std::size_t kMaxSequence = 8;
// The console's prefixes of extended keys.
constexpr int kFunctionPrefix = 0;
constexpr int kExtendedPrefix = 224;
constexpr int kEscape = 0x1B;
// Terminals send DEL for Backspace, the console 8.
constexpr int kTerminalBackspace = 0x7F;
constexpr int kConsoleBackspace = 8;

struct EscapeKey {
  std::string_view sequence;  // after the ESC
  int prefix;
  int code;
};

// xterm's sequences and the console's codes for the same keys.
constexpr EscapeKey kEscapeKeys[] = {
    {"[A", kExtendedPrefix, 72},   {"[B", kExtendedPrefix, 80},   {"[C", kExtendedPrefix, 77},
    {"[D", kExtendedPrefix, 75},   {"[H", kExtendedPrefix, 71},   {"[F", kExtendedPrefix, 79},
    {"[1~", kExtendedPrefix, 71},  {"[4~", kExtendedPrefix, 79},  {"[2~", kExtendedPrefix, 82},
    {"[3~", kExtendedPrefix, 83},  {"[5~", kExtendedPrefix, 73},  {"[6~", kExtendedPrefix, 81},
    {"OP", kFunctionPrefix, 59},   {"OQ", kFunctionPrefix, 60},   {"OR", kFunctionPrefix, 61},
    {"OS", kFunctionPrefix, 62},   {"[15~", kFunctionPrefix, 63}, {"[17~", kFunctionPrefix, 64},
    {"[18~", kFunctionPrefix, 65}, {"[19~", kFunctionPrefix, 66}, {"[20~", kFunctionPrefix, 67},
    {"[21~", kFunctionPrefix, 68}, {"[23~", kExtendedPrefix, 133}, {"[24~", kExtendedPrefix, 134},
    {"[1;5P", kFunctionPrefix, 0x5E}, {"[1;5Q", kFunctionPrefix, 0x5F},
    {"[1;5R", kFunctionPrefix, 0x60}, {"[1;5S", kFunctionPrefix, 0x61},
};

// The terminal settings from before raw mode.
struct SavedTerminal {
  bool saved = false;
  int fd = -1;
  termios settings{};
};
SavedTerminal g_savedTerminal;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RestoreAndReraise(int signal) {
  RestoreConsole();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool IsSequenceEnd(const std::string& sequence) {
  if (sequence.size() < 2) return false;
  if (sequence[0] == 'O') return true;
  char last = sequence.back();
  return last >= 0x40 && last <= 0x7E;
}

}  // namespace

void EnterRawMode(int fd) {
  if (g_savedTerminal.saved) return;
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return;
  g_savedTerminal = {true, fd, settings};
  static bool handlersInstalled = false;
  if (!handlersInstalled) {
    std::atexit(RestoreConsole);
    for (int signal : kEndingSignals) std::signal(signal, RestoreAndReraise);
    handlersInstalled = true;
  }
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &settings);
}

void RestoreConsole() {
  if (!g_savedTerminal.saved) return;
  ::tcsetattr(g_savedTerminal.fd, TCSANOW, &g_savedTerminal.settings);
  g_savedTerminal.saved = false;
}

TerminalKeys::TerminalKeys(int fd) : m_fd(fd), m_terminal(::isatty(fd) == 1) {}

int TerminalKeys::ReadRaw(int waitMs) {
  if (m_ended) return -1;
  if (waitMs >= 0) {
    pollfd ready{m_fd, POLLIN, 0};
    if (::poll(&ready, 1, waitMs) <= 0) return -2;  // nothing came in time
  }
  unsigned char byte = 0;
  ssize_t got = ::read(m_fd, &byte, 1);
  if (got != 1) {
    m_ended = true;
    return -1;
  }
  return byte;
}

int TerminalKeys::ReadByte() {
  if (!m_pending.empty()) {
    int byte = m_pending.front();
    m_pending.pop_front();
    return byte;
  }
  if (m_terminal) EnterRawMode(m_fd);
  int byte = ReadRaw(-1);
  if (!m_terminal || byte < 0) return byte;
  if (byte == kTerminalBackspace) return kConsoleBackspace;
  return byte == kEscape ? Decode(byte) : byte;
}

// Reads the rest of an escape sequence; a known one gives its prefix byte and queues its code,
// anything else gives ESC and queues the bytes as they came.
int TerminalKeys::Decode(int first) {
  std::string sequence;
  while (sequence.size() < kMaxSequence && !IsSequenceEnd(sequence)) {
    int next = ReadRaw(kEscapeWaitMs);
    if (next < 0) break;
    sequence += static_cast<char>(next);
  }
  for (const EscapeKey& key : kEscapeKeys) {
    if (key.sequence == sequence) {
      m_pending.push_back(key.code);
      return key.prefix;
    }
  }
  for (char c : sequence) m_pending.push_back(static_cast<unsigned char>(c));
  return first;
}

bool TerminalKeys::ByteWaiting() {
  if (!m_pending.empty()) return true;
  if (m_ended) return false;
  if (m_terminal) EnterRawMode(m_fd);
  pollfd ready{m_fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0 && (ready.revents & (POLLIN | POLLHUP)) != 0;
}

}  // namespace script::host
