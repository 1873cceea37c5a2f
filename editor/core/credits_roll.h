// The credits roll of the About box: its list of roles and names, and where the list stands as it
// scrolls up through the text area, one step a tick, for three passes.
#pragma once

#include "contract/helpers/color_text.h"

#include <vector>

namespace editor {

enum CreditStyle { kCreditName = 0, kCreditHeading = 1 };

struct CreditLine {
  int nStyle;
  const char* pszText;  // null for the entry that ends the list
};

// The list: each role's heading, its names and an empty line; then the entry without text.
const std::vector<CreditLine>& CreditLines();

// One band of the roll's background gradient.
struct CreditBand {
  int nTop;
  int nHeight;
  ColorRef colour;
};

// The 65 bands from black at the top to blue at the bottom of an area nHeight high.
std::vector<CreditBand> CreditBands(int nHeight);

// After this many passes the roll closes itself.
inline constexpr int kCreditPasses = 3;

class CreditsRoll {
 public:
  // nLines lines of nLineHeight pixels rolling through a text area nTextHeight high, starting with
  // the first line just below the area.
  CreditsRoll(int nLines, int nLineHeight, int nTextHeight);

  int Step() const { return m_nStep; }
  int CycleLength() const { return m_nCycle; }
  int Offset() const { return m_nOffset; }
  // Moves the list one step up; true once the roll has made its passes and closes.
  bool Tick();
  // The top of line n within the text area.
  int LineTop(int nLine) const { return nLine * m_nLineHeight + m_nStart - m_nOffset; }
  // The lines to draw, in order: those that don't end above the area, up to the first whose top is
  // below it.
  std::vector<int> VisibleLines() const;

 private:
  int m_nLines;
  int m_nLineHeight;
  int m_nStart;  // the first line's top at offset 0: the text area's bottom
  int m_nStep;
  int m_nCycle;
  int m_nOffset = 0;
  int m_nPasses = 0;
};

}  // namespace editor
