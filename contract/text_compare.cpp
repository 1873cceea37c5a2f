#include "contract/text_compare.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsNoCase(const char* text, std::string_view other) {
  if (text == nullptr) return false;
  std::size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    if (i == other.size() || LowerAscii(text[i]) != LowerAscii(other[i])) return false;
  }
  return i == other.size();
}
