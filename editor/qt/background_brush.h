// The background painter on a QPainter: the core decides bands and tiles, this fills and copies them.
#pragma once

#include "editor/core/background_painter.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace editor {

class BackgroundBrush {
 public:
  // A gradient between the colours (kNoColour: the button-face colour).
  bool SetGradient(ColorRef top, ColorRef bottom) { return m_painter.SetGradient(top, bottom); }
  // Loads the image file at its own size; a missing, unreadable or empty image leaves no background.
  bool SetBitmap(const QString& fileName);
  void SetNone();

  const BackgroundPainter& Painter() const { return m_painter; }
  // Paints the rectangle as part of content of the total size seen from the scroll position; false
  // when there is nothing to paint (no type, no bitmap, or content without height).
  bool Paint(QPainter& painter, const QRect& rect, int nTotalHeight, int nScrollX, int nScrollY) const;

 private:
  BackgroundPainter m_painter;
  QImage m_bitmap;
};

}  // namespace editor
