// The unrecoverable-error exit of both programs.
#pragma once

// What every unrecoverable-error message begins with.
inline constexpr char kFatalErrorPrefix[] = "Error: ";

// Writes "Error: ", the printf-formatted message and a newline to standard output, flushes it and
// ends the process with exit code 1. Never pass text from input as the format: use "%s".
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
