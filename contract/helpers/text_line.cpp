/*
 * Finds a line by stepping over newlines, and can copy it, cut to fit, into a caller's buffer.
 */
#include "contract/helpers/text_line.h"

#include <cstring>

const char* GetTextLine(const char* text, int n) {
  if (text == nullptr) return nullptr;
  for (; n > 0; --n) {
    text = std::strchr(text, '\n');
    if (text == nullptr) return nullptr;
    ++text;
  }
  return text;
}

char* GetTextLine(char* buffer, std::size_t size, const char* text, int n) {
  const char* line = GetTextLine(text, n);
  if (buffer == nullptr) return const_cast<char*>(line);
  // With no room even for a terminator, nothing is written.
  if (size == 0) return line != nullptr ? buffer : nullptr;
  buffer[0] = '\0';
  if (line == nullptr) return nullptr;
  std::size_t length = std::strcspn(line, "\n");
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, line, length);
  buffer[length] = '\0';
  return buffer;
}
