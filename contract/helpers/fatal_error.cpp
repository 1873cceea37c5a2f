#include "contract/helpers/fatal_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void FatalError(const char* format, ...) {
  std::fputs(kFatalErrorPrefix, stdout);
  if (format != nullptr) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
  }
  std::fputc('\n', stdout);
  std::fflush(stdout);
  std::exit(1);
}
