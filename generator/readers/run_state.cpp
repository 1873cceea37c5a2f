/*
 * Keeps the one log handle that decides where output goes: progress and fatal messages follow it,
 * while warnings go to standard output whatever its state. OpenLogFile sets it and CloseLogFile
 * clears it, so null means console output.
 */
#include "generator/readers/run_state.h"

#include <cstdarg>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/format_text.h"

char g_szPassFileName[kRunFileNameSize];
char g_szConFileName[kRunFileNameSize];
std::FILE* g_fpLog = nullptr;

namespace {

std::FILE* ProgressStream() { return g_fpLog != nullptr ? g_fpLog : stdout; }

}  // namespace

int LogPrint(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(ProgressStream(), format, arguments);
  va_end(arguments);
  return 0;
}

void LogFatal(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  if (g_fpLog == nullptr) {
    const std::string message = FormatTextV(format, arguments);
    va_end(arguments);
    // LogFatal never gets past this call, so the null handle does not reach the vfprintf below;
    // the text is formatted first so that va_end can run before it.
    FatalError("%s", message.c_str());
  }
  // With a log the message goes there and standard output gets only the bare "Error: " line.
  std::vfprintf(g_fpLog, format, arguments);
  va_end(arguments);
  std::fflush(g_fpLog);
  FatalError("%s", "");
}

void ReportWarning(const char* format, ...) {
  std::fputs("Warning: ", stdout);
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::fputc('\n', stdout);
}

void OpenLogFile(const char* path) {
  // Runs before the path is looked at, so a null or empty path still closes the current log.
  CloseLogFile();
  if (path == nullptr || *path == '\0') return;
  g_fpLog = std::fopen(path, "w");
}

void CloseLogFile() {
  if (g_fpLog == nullptr) return;
  std::fclose(g_fpLog);
  // Null sends later progress back to standard output and makes a second close do nothing.
  g_fpLog = nullptr;
}
