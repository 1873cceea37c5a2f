/*
 * Turns a formatted message into an exception that unwinds the stack up to RunProgramMain, which
 * converts it into output and an exit code.
 */
#include "contract/helpers/fatal_error.h"

#include "contract/helpers/format_text.h"

#include <cstdarg>
#include <cstdio>

void FatalError(const char* format, ...) {
  std::string strMessage;
  if (format != nullptr) {
    va_list arguments;
    va_start(arguments, format);
    strMessage = FormatTextV(format, arguments);
    // The argument list is closed before the throw, as nothing after the throw runs.
    va_end(arguments);
  }
  throw FatalErrorException(strMessage);
}

int RunProgramMain(const std::function<int()>& body) {
  try {
    return body();
  } catch (const FatalErrorException& error) {
    std::fputs(kFatalErrorPrefix, stdout);
    // Written by length, so that a NUL byte inside the message does not cut it short.
    std::fwrite(error.Message().data(), 1, error.Message().size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 1;
  } catch (const ProgramExitException& exit) {
    std::fflush(stdout);
    return exit.Status();
  }
}
