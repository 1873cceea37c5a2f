// Small conversions of record texts (NUL-terminated bytes that may be null) for the document's
// steps.
#pragma once

#include <string>

#include "contract/helpers/string_helpers.h"

namespace editor {

// Blanks, tabs and line ends, which the document trims from keys, codes and remarks.
inline constexpr char kTrimmedChars[] = " \t\r\n";

// A copy of the text without kTrimmedChars at either end; empty for null.
inline std::string TrimmedText(const char* pszText) { return TrimmedCopy(pszText, kTrimmedChars); }

}  // namespace editor
