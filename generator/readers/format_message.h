// printf-style formatting into a string of whatever length the message needs.
#pragma once

#include <cstdarg>
#include <string>

namespace readers {

// The message the format and arguments give; empty when the format is null or cannot be applied.
std::string FormatMessage(const char* format, va_list arguments);

}  // namespace readers
