/*
 * Stores a page as one block of characters, line after line, and hands out lines as views into
 * that block, so a view is valid until the page is next cleared or released.
 */
#include "report/spooler/spool_page.h"

#include <algorithm>

void SpoolPage::Clear(int32_t nColumns, int32_t nLines) {
  m_nColumns = std::max(nColumns, 0);
  m_nLines = std::max(nLines, 0);
  // Both factors are widened first, so the product cannot overflow 32 bits.
  m_chars.assign(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nLines), ' ');
}

void SpoolPage::Release() {
  // Assigning a new vector gives the memory back, which clear() would not do.
  m_chars = std::vector<char>();
  m_nColumns = m_nLines = 0;
}

void SpoolPage::Put(int32_t iLine, int32_t iColumn, char ch) {
  if (iLine < 0 || iLine >= m_nLines || iColumn < 0 || iColumn >= m_nColumns) return;
  m_chars[static_cast<size_t>(iLine) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(iColumn)] = ch;
}

std::string_view SpoolPage::Line(int32_t iLine) const {
  if (iLine < 0 || iLine >= m_nLines) return {};
  const std::string_view line(m_chars.data() + static_cast<size_t>(iLine) * static_cast<size_t>(m_nColumns),
                              static_cast<size_t>(m_nColumns));
  const size_t last = line.find_last_not_of(" \t");
  return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

int32_t SpoolPage::UsedLines() const {
  // Counting back from the end keeps blank lines that stand between used ones.
  int32_t nUsed = m_nLines;
  while (nUsed > 0 && Line(nUsed - 1).empty()) --nUsed;
  return nUsed;
}
