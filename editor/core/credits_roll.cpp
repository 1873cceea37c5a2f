// The credits roll.
#include "editor/core/credits_roll.h"

#include <algorithm>

namespace editor {
namespace {

// The gradient's bands count from 0 to this.
constexpr int kLastCreditBand = 64;
// One line height moves in this many ticks.
constexpr int kTicksPerLine = 6;
// Colours hold red in the low byte, green in the next and blue in the third, so 0xFF0000 is pure
// blue.
constexpr ColorRef kRollTop = 0x000000;     // black
constexpr ColorRef kRollBottom = 0xFF0000;  // blue

int Component(ColorRef colour, int nShift) { return static_cast<int>((colour >> nShift) & 0xFF); }

}  // namespace

// The list is built on the first call and shared by later ones, so the reference stays valid. The
// closing entry has a null text and is part of the vector's size; code that draws or measures the
// texts must expect it.
const std::vector<CreditLine>& CreditLines() {
  static const std::vector<CreditLine> lines = {
      {kCreditHeading, "Designers"},
      {kCreditName, "Maren Oskvig"},
      {kCreditName, "Teodor Vallin"},
      {kCreditName, "Ilse Brandhorst"},
      {kCreditName, ""},
      {kCreditHeading, "Programmers"},
      {kCreditName, "Jonas Faerber"},
      {kCreditName, "Priya Lindqvist"},
      {kCreditName, "Anselm Roth"},
      {kCreditName, "Dagny Holm"},
      {kCreditName, "Emeric Szabo"},
      {kCreditName, "Yuki Harrow"},
      {kCreditName, "Colm Brennagh"},
      {kCreditName, "Vera Stolz"},
      {kCreditName, ""},
      {kCreditHeading, "Project Managers"},
      {kCreditName, "Henrietta Quayle"},
      {kCreditName, "Bastian Keel"},
      {kCreditName, ""},
      {kCreditHeading, "Project Assistants"},
      {kCreditName, "Oona Petrakis"},
      {kCreditName, "Lars Undset"},
      {kCreditName, ""},
      {kCreditHeading, "Documenters"},
      {kCreditName, "Sabine Marchetti"},
      {kCreditName, "Rufus Ellery"},
      {kCreditName, "Tamsin Worrall"},
      {kCreditName, ""},
      {kCreditHeading, "Testers"},
      {kCreditName, "Gideon Aaltonen"},
      {kCreditName, "Nell Carrow"},
      {kCreditName, "Pavel Dunaj"},
      {kCreditName, "Ines Obregon"},
      {kCreditName, ""},
      {kCreditHeading, "Customer Support"},
      {kCreditName, "Wilma Tregarthen"},
      {kCreditName, "Osric Penhallow"},
      {kCreditName, ""},
      {kCreditName, nullptr},
  };
  return lines;
}

std::vector<CreditBand> CreditBands(int nHeight) {
  std::vector<CreditBand> bands;
  for (int i = 0; i <= kLastCreditBand; ++i) {
    ColorRef colour = 0;
    for (const int nShift : {0, 8, 16}) {
      const int nTop = Component(kRollTop, nShift);
      // Multiplying before dividing keeps the gradient smooth in integers: band 32 gets blue 255 *
      // 32 / 64 = 127, whereas dividing first would give 0 up to the last band.
      const int nValue = nTop + (Component(kRollBottom, nShift) - nTop) * i / kLastCreditBand;
      colour |= static_cast<ColorRef>(nValue) << nShift;
    }
    // The extra pixel of height covers gaps left by rounding. For a height of 100 the tops run 0,
    // 1, 3, 4 and each band is 2 high, so the band at 1 reaches the one at 3. The last band starts
    // at nHeight itself.
    bands.push_back({i * nHeight / kLastCreditBand, nHeight / kLastCreditBand + 1, colour});
  }
  return bands;
}

// The cycle is the text area's height plus the list and one spare line, so the last line has left
// the top before the offset wraps. Ten lines of 18 pixels in an area of 120 give a step of 3 and a
// cycle of 11 * 18 + 120 = 318. The minimum step of 1 keeps lines lower than 6 pixels moving.
CreditsRoll::CreditsRoll(int nLines, int nLineHeight, int nTextHeight)
    : m_nLines(nLines),
      m_nLineHeight(nLineHeight),
      m_nStart(nTextHeight),
      m_nStep(std::max(nLineHeight / kTicksPerLine, 1)),
      m_nCycle((nLines + 1) * nLineHeight + nTextHeight) {}

bool CreditsRoll::Tick() {
  // With zero heights the cycle is 0, and a remainder by zero is undefined, so the offset then
  // stays at 0.
  m_nOffset = m_nCycle > 0 ? (m_nOffset + m_nStep) % m_nCycle : 0;
  if (m_nOffset <= m_nStep) ++m_nPasses;
  return m_nPasses > kCreditPasses;
}

std::vector<int> CreditsRoll::VisibleLines() const {
  std::vector<int> lines;
  for (int n = 0; n < m_nLines; ++n) {
    const int nTop = LineTop(n);
    if (nTop + m_nLineHeight < 0) continue;
    // Tops grow with the line number, so no later line can be in view either.
    if (nTop > m_nStart) break;
    lines.push_back(n);
  }
  return lines;
}

}  // namespace editor
