// printf formatting into a text of any length.
#pragma once

#include <cstdarg>
#include <string>

// The printf-formatted text, of any length; empty when the format is null or fails. The format is always
// our own: text from input goes in as an argument.
std::string FormatTextV(const char* pszFormat, va_list args);

// The same with the arguments given directly: FormatText("%8.8lX", 0xABCUL) is "00000ABC".
std::string FormatText(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
