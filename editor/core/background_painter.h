// What the view backgrounds paint: a vertical gradient of 129 overlapping bands spanning the whole
// scrollable content, or a bitmap tiled from the scroll position. The toolkit layer fills the
// bands and copies the tiles; this decides where and in which colour.
#pragma once

#include "contract/helpers/color_text.h"
#include "editor/core/geometry.h"

#include <vector>

namespace editor {

// The colour value that means "none given".
inline constexpr ColorRef kNoColour = 0xFFFFFFFF;
// The gradient's band count; it draws one band more, so both end colours show.
inline constexpr int kGradientBands = 128;

enum PainterType { kPainterNone = 0, kPainterGradient = 1, kPainterBitmap = 2 };

struct GradientBand {
  Rect rect;
  ColorRef colour;
};

class BackgroundPainter {
 public:
  // A gradient between the colours; kNoColour gives the system button-face colour. Always true.
  bool SetGradient(ColorRef top, ColorRef bottom);
  // A bitmap of the size that was loaded; a failed load or an empty bitmap leaves no background.
  bool SetBitmap(bool bLoaded, int nWidth, int nHeight);
  void SetNone() { m_nType = kPainterNone; }

  int Type() const { return m_nType; }
  ColorRef TopColour() const { return m_crTop; }
  ColorRef BottomColour() const { return m_crBottom; }
  // The colour of band i (i above the band count counts as the last band).
  ColorRef BandColour(int nBand) const;
  // The gradient's colour at height y of content h pixels high; the top colour when h is not
  // positive; 0 when the painter is not a gradient.
  ColorRef ColourAt(int nHeight, int y) const;
  // The bands that fall into the rectangle; none when the content has no height.
  std::vector<GradientBand> GradientBands(const Rect& rect, int nTotalHeight, int nScrollY) const;
  // Where the bitmap is copied to cover the rectangle.
  std::vector<Point> TileOrigins(const Rect& rect, int nScrollX, int nScrollY) const;

 private:
  ColorRef m_crTop = kNoColour;
  ColorRef m_crBottom = kNoColour;
  int m_nBitmapWidth = 0;
  int m_nBitmapHeight = 0;
  int m_nType = kPainterNone;
};

}  // namespace editor
