// Blanks and tabs, which every reader here passes over around names and values.
#pragma once

namespace readers {

inline constexpr char kBlanksAndTabs[] = " \t";

inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The first character at or after p that is not a blank or tab.
inline const char* AfterBlanks(const char* p) {
  while (IsBlankOrTab(*p)) ++p;
  return p;
}
inline char* AfterBlanks(char* p) {
  while (IsBlankOrTab(*p)) ++p;
  return p;
}

}  // namespace readers
