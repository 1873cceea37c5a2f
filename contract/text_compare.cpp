/*
 * Compares a null-terminated text with a counted view character by character, folding both sides
 * through UpperAscii.
 */
#include "contract/text_compare.h"

bool EqualsNoCase(const char* text, std::string_view other) {
  if (text == nullptr) return false;
  std::size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    if (i == other.size() || UpperAscii(text[i]) != UpperAscii(other[i])) return false;
  }
  // Both must end together: "ab" against "abc" leaves i at 2, not 3.
  return i == other.size();
}

bool StartsWithNoCase(const char* text, std::string_view prefix) {
  if (text == nullptr) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] == '\0' || UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
  }
  return true;
}
