// The generator's run state shared with the script bindings (the pass-file and contract-file names,
// the log file) and the output routes for progress, warnings and fatal errors.
#pragma once

#include <cstddef>
#include <cstdio>

// Room of each shared file name: at most 255 characters and the terminating NUL.
inline constexpr std::size_t kRunFileNameSize = 256;

// Name of the pass file to read; the "Init" hook may replace it.
extern char g_szPassFileName[kRunFileNameSize];
// Name of the contract file about to be written; the "PreWriteProp" hook may replace it.
extern char g_szConFileName[kRunFileNameSize];
// The log named by the "Log" option, or null: while it is open, progress goes there.
extern std::FILE* g_fpLog;

// Progress: the formatted message to the log when one is open, else to standard output; no line
// end is added. Returns 0.
int LogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the run: "Error: " and a line end on standard output, the formatted message between them on
// standard output or, when a log is open, in the log. Goes through FatalError.
[[noreturn]] void LogFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "Warning: ", the formatted message and a line end to standard output, never to the log.
void ReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens the log for writing when the path is given and not empty (closing one already open); a log
// that cannot be opened leaves output on the console without a message.
void OpenLogFile(const char* path);

// Closes the log when one is open.
void CloseLogFile();
