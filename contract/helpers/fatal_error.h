// The unrecoverable-error exit of both programs. Library code never ends the process: it raises
// the error, and each program's main decides (morlend prints it and exits, the editor shows it).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

// What every unrecoverable-error message begins with.
inline constexpr char kFatalErrorPrefix[] = "Error: ";

// An unrecoverable error, carrying its message without the prefix.
class FatalErrorException : public std::runtime_error {
 public:
  explicit FatalErrorException(const std::string& strMessage)
      : std::runtime_error(strMessage), m_strMessage(strMessage) {}

  // The message, every byte of it (what() stops at a NUL byte).
  const std::string& Message() const { return m_strMessage; }

 private:
  std::string m_strMessage;
};

// An orderly end of the program with an exit status (a script's exit, a compile error already
// reported); RunProgramMain gives the status as the program's exit code.
class ProgramExitException {
 public:
  explicit ProgramExitException(int iStatus) : m_iStatus(iStatus) {}
  int Status() const { return m_iStatus; }

 private:
  int m_iStatus;
};

// Raises a FatalErrorException carrying the printf-formatted message (empty for a null format).
// Never pass text from input as the format: use "%s".
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs a program's main body and gives its exit code. A fatal error raised in it writes
// "Error: ", the message and a newline to standard output, flushes it and gives exit code 1; a
// program exit flushes standard output and gives its status.
int RunProgramMain(const std::function<int()>& body);
