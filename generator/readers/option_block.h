// The process's one option block, shared by the option parser's files.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "generator/readers/options.h"

namespace readers {

struct OptionBlock {
  bool bBuilt = false;
  std::vector<ArgOption> rows;
  std::deque<ArgEntry> plain;
  std::string program;
  int iItemCounter = 0;  // counts items parsed; each entry records it at its item
  int iError = kArgNoError;
  std::string errorText;
};

OptionBlock& TheOptionBlock();

// True when the text equals the row's name under the row's case rule.
bool NameEquals(const ArgOption& row, const char* name);

// Blanks, tabs and line ends separate the items of a command line and the entries of an option
// specification.
inline bool IsItemSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The type characters that end an option name besides the separators.
inline constexpr char kOptionTypeChars[] = "@$=:?-%#&";

}  // namespace readers
