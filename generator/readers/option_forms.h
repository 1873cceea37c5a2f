// How an option's value is written after its name, by the option's type character.
#pragma once

#include <cstddef>
#include <string>

#include "generator/readers/options.h"

namespace readers {

// What reading one item gave: code 0 with the entry and where the line goes on, else an error code
// (2: the form does not fit, 5: no value where one must be).
struct FormOutcome {
  int iCode = kArgNoError;
  ArgEntry entry;
  const char* pszNext = nullptr;
};

// Reads a value at p after blanks, tabs and line ends: a double-quoted text without its quotes, or
// the text up to the next separator, at most max_length characters kept. A value that begins with
// '/' or '-' is refused unless allowed (it would be the next option); a quoted value never is.
FormOutcome ReadValue(const char* p, bool allow_option_start, std::size_t max_length);

// Reads what follows an option's name (p just after it) by the form of the type.
FormOutcome ReadByForm(char type, const char* p);

}  // namespace readers
