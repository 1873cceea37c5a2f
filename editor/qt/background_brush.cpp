// Painting gradients and tiles with Qt.
#include "editor/qt/background_brush.h"

#include "editor/qt/qt_convert.h"

#include <QPainter>

namespace editor {

// Keeps the core painter and the image in step: m_painter learns only whether an image loaded and
// its size, while the pixels stay in m_bitmap for Paint to copy at each tile origin.
bool BackgroundBrush::SetBitmap(const QString& fileName) {
  // Dropping the old image first means a failed load does not keep the earlier picture.
  m_bitmap = QImage();
  QImage image(fileName);
  const bool bLoaded = m_painter.SetBitmap(!image.isNull(), image.width(), image.height());
  // The size was read above, before this move empties the local image.
  if (bLoaded) m_bitmap = std::move(image);
  return bLoaded;
}

void BackgroundBrush::SetNone() {
  m_bitmap = QImage();
  m_painter.SetNone();
}

bool BackgroundBrush::Paint(QPainter& painter, const QRect& rect, int nTotalHeight, int nScrollX,
                            int nScrollY) const {
  switch (m_painter.Type()) {
    case kPainterGradient: {
      const auto bands = m_painter.GradientBands(ToRect(rect), nTotalHeight, nScrollY);
      for (const GradientBand& band : bands) painter.fillRect(ToQRect(band.rect), ToQColor(band.colour));
      return !bands.empty();
    }
    case kPainterBitmap: {
      const auto origins = m_painter.TileOrigins(ToRect(rect), nScrollX, nScrollY);
      for (const Point& origin : origins) painter.drawImage(origin.x, origin.y, m_bitmap);
      return !origins.empty();
    }
    default:
      return false;
  }
}

}  // namespace editor
