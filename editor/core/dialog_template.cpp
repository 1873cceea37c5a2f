// Dialog-unit conversion.
#include "editor/core/dialog_template.h"

namespace editor {
namespace {

constexpr int kAlphabetLetters = 26;  // the 52 letters measured count as 26 character pairs
constexpr int kHorizontalUnitsPerChar = 4;
constexpr int kVerticalUnitsPerChar = 8;

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

DialogBaseUnits BaseUnitsOfFont(int nAlphabetWidth, int nFontHeight) {
  return {(nAlphabetWidth / kAlphabetLetters + 1) / 2, nFontHeight};
}

Rect DialogUnitsToPixels(const Rect& dialogUnits, const DialogBaseUnits& units) {
  return {MulDiv(dialogUnits.left, units.x, kHorizontalUnitsPerChar),
          MulDiv(dialogUnits.top, units.y, kVerticalUnitsPerChar),
          MulDiv(dialogUnits.right, units.x, kHorizontalUnitsPerChar),
          MulDiv(dialogUnits.bottom, units.y, kVerticalUnitsPerChar)};
}

}  // namespace editor
