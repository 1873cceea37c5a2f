// Record text conversions.
#include "editor/core/record_text.h"

#include "contract/helpers/string_helpers.h"

#include <cstring>

namespace editor {

// Trims inside the copy's own buffer, then cuts the string at its first NUL so its size matches
// the text.
std::string TrimmedText(const char* pszText) {
  std::string text = TextOrEmpty(pszText);
  TrimTrailing(text.data(), kTrimmedChars);
  TrimLeading(text.data(), kTrimmedChars);
  text.resize(std::strlen(text.c_str()));
  return text;
}

}  // namespace editor
