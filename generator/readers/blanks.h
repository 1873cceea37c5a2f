// Blanks and tabs, which every reader here passes over around names and values.
#pragma once

#include "contract/helpers/ascii.h"
#include "contract/helpers/string_helpers.h"

namespace readers {

inline constexpr char kBlanksAndTabs[] = " \t";

// The first character at or after p that is not a blank or tab.
inline const char* AfterBlanks(const char* p) {
  while (IsAsciiBlank(*p)) ++p;
  return p;
}
inline char* AfterBlanks(char* p) {
  while (IsAsciiBlank(*p)) ++p;
  return p;
}

// Removes the set's characters at both ends of the text in place; returns the text.
inline char* TrimBothEnds(char* text, const char* set = kBlanksAndTabs) {
  return TrimLeading(TrimTrailing(text, set), set);
}

}  // namespace readers
