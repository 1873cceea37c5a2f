/*
 * Formats in two passes, one to measure the text and one to write it, so no length limit applies.
 */
#include "contract/helpers/format_text.h"

#include <cstdio>
#include <vector>

std::string FormatTextV(const char* pszFormat, va_list args) {
  if (pszFormat == nullptr) return std::string();
  // Measuring uses up an argument list, so it works on a copy and leaves args for the second pass.
  va_list measure;
  va_copy(measure, args);
  const int nLength = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (nLength <= 0) return std::string();
  std::vector<char> text(static_cast<std::size_t>(nLength) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), pszFormat, args);
  return std::string(text.data(), static_cast<std::size_t>(nLength));
}

std::string FormatText(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  std::string text = FormatTextV(pszFormat, args);
  va_end(args);
  return text;
}
