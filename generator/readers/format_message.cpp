/*
 * Formats twice: once to measure, once to write into a string of that length.
 */
#include "generator/readers/format_message.h"

#include <cstdio>

namespace readers {

std::string FormatMessage(const char* format, va_list arguments) {
  if (format == nullptr) return {};
  // A vsnprintf call uses up its list, so measuring works on a copy.
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string message(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(message.data(), message.size() + 1, format, arguments);
  return message;
}

}  // namespace readers
