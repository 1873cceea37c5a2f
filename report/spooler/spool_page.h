// The spooler's page buffer: columns x lines characters, blank when cleared.
// It keeps the size it was cleared with, so no position can reach past it;
// characters outside the page are dropped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class SpoolPage {
 public:
  // Sizes the page and fills it with blanks; sizes below 1 give an empty page.
  void Clear(int32_t nColumns, int32_t nLines);
  void Release();

  void Put(int32_t iLine, int32_t iColumn, char ch);

  // Line iLine without its trailing blanks and tabs (empty outside the page).
  std::string_view Line(int32_t iLine) const;
  // Number of lines up to the last one that holds more than blanks and tabs.
  int32_t UsedLines() const;

 private:
  std::vector<char> m_chars;
  int32_t m_nColumns = 0;
  int32_t m_nLines = 0;
};
