// Gradient bands and bitmap tiles of the view backgrounds.
#include "editor/core/background_painter.h"

#include <algorithm>
#include <cstdint>

namespace editor {
namespace {

// Returns a signed int so that the difference of two channels in BandColour can be negative.
int Channel(ColorRef colour, int nShift) { return static_cast<int>((colour >> nShift) & 0xFF); }

}  // namespace

bool BackgroundPainter::SetGradient(ColorRef top, ColorRef bottom) {
  // kNoColour has to be replaced before blending, where its set bits would count as 255 in all
  // three channels.
  m_crTop = top == kNoColour ? kSystemButtonFaceColor : top;
  m_crBottom = bottom == kNoColour ? kSystemButtonFaceColor : bottom;
  m_nType = kPainterGradient;
  return true;
}

bool BackgroundPainter::SetBitmap(bool bLoaded, int nWidth, int nHeight) {
  // Clearing the type first means a failed load also drops an earlier background. Sizes are stored
  // only when positive, which TileOrigins relies on when it divides by them.
  m_nType = kPainterNone;
  if (!bLoaded || nWidth <= 0 || nHeight <= 0) return false;
  m_nBitmapWidth = nWidth;
  m_nBitmapHeight = nHeight;
  m_nType = kPainterBitmap;
  return true;
}

ColorRef BackgroundPainter::BandColour(int nBand) const {
  const int t = std::min(nBand, kGradientBands);
  ColorRef colour = 0;
  for (int nShift : {0, 8, 16}) {
    const int nTop = Channel(m_crTop, nShift);
    // Multiplying before dividing keeps the precision: from 241 to 192, band 64 gives 241 - 49 *
    // 64 / 128 = 217.
    const int nValue = nTop + (Channel(m_crBottom, nShift) - nTop) * t / kGradientBands;
    colour |= static_cast<ColorRef>(nValue & 0xFF) << nShift;
  }
  return colour;
}

ColorRef BackgroundPainter::ColourAt(int nHeight, int y) const {
  if (m_nType != kPainterGradient) return 0;
  if (nHeight <= 0) return BandColour(0);
  // The product is widened so that a large y cannot overflow it; y 100 of height 400 gives band
  // 32.
  return BandColour(static_cast<int>(static_cast<long long>(y) * kGradientBands / nHeight));
}

std::vector<GradientBand> BackgroundPainter::GradientBands(const Rect& rect, int nTotalHeight,
                                                           int nScrollY) const {
  std::vector<GradientBand> bands;
  const int nHeight = std::max(nTotalHeight, rect.Height());
  if (nHeight <= 0) return bands;
  for (int i = 0; i <= kGradientBands; ++i) {
    const int nTop = rect.top + i * nHeight / kGradientBands - nScrollY;
    // The extra pixel closes rounding gaps: at height 300 the bands start at 0, 2, 4 and 7, and
    // each is 3 high.
    const int nBottom = nTop + nHeight / kGradientBands + 1;
    if (nBottom >= 0 && nTop <= rect.bottom) bands.push_back({{rect.left, nTop, rect.right, nBottom}, BandColour(i)});
  }
  return bands;
}

std::vector<Point> BackgroundPainter::TileOrigins(const Rect& rect, int nScrollX, int nScrollY) const {
  std::vector<Point> origins;
  if (m_nType != kPainterBitmap) return origins;
  // Starting at minus the remainder lets a partly scrolled tile show: scroll 130 with 50-pixel
  // tiles starts at -30.
  for (int y = -(nScrollY % m_nBitmapHeight); y < rect.bottom; y += m_nBitmapHeight) {
    for (int x = -(nScrollX % m_nBitmapWidth); x < rect.right; x += m_nBitmapWidth) origins.push_back({x, y});
  }
  return origins;
}

}  // namespace editor
