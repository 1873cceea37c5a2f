// Painting the status icons.
#include "editor/qt/status_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace editor {
namespace {

// The number of icons in the strip: a plain and a selected one per status.
constexpr int kStatusIconCount = 6;

// Draws the status icons with a painter and combines them into a QIcon. StatusIcon asks
// StatusImage for the strip index of the plain and the selected form, StatusPixmap turns each
// index back into a status and a form, and Paint draws it in the colour from Fill. No picture is
// stored: every call paints anew.
QColor Fill(NodeStatus status) {
  switch (status) {
    case NodeStatus::Incomplete: return QColor(200, 40, 40);
    case NodeStatus::Complete: return QColor(40, 150, 60);
    case NodeStatus::None: break;
  }
  return QColor(150, 150, 150);
}

QPixmap Paint(NodeStatus status, bool bSelected) {
  QPixmap pixmap(kStatusIconSize, kStatusIconSize);
  // A new pixmap's contents are undefined, and the corners around the shape must stay see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = bSelected ? Fill(status).lighter(130) : Fill(status);
  if (status == NodeStatus::None) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // No status gets a small square instead of a disc: 5 pixels of margin, 6 of square and 5 of
    // margin make up the 16.
    painter.drawRoundedRect(QRectF(5, 5, 6, 6), 1, 1);
    return pixmap;
  }
  painter.setPen(QPen(bSelected ? QColor(Qt::white) : fill.darker(140), 1));
  painter.setBrush(fill);
  // The disc reaches from 1.5 to 14.5; half of the 1 pixel pen on each side brings it to 1 and 15,
  // inside the icon.
  painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (status == NodeStatus::Complete) {
    QPainterPath tick;
    tick.moveTo(4.5, 8.5);
    tick.lineTo(7, 11);
    tick.lineTo(11.5, 5.5);
    painter.drawPath(tick);
  } else {
    // Only an incomplete status gets here, as the other two were handled above; it is drawn as a
    // cross.
    painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
  }
  return pixmap;
}

// The icon picture at its index in the strip (StatusImage).
QPixmap StatusPixmap(int nImage) {
  if (nImage < 0 || nImage >= kStatusIconCount) return QPixmap();
  // Must match the numbering of StatusImage: two pictures per status, the odd one selected. Index
  // 3 gives status value 1 selected, index 4 status value 2 plain.
  return Paint(static_cast<NodeStatus>(nImage / 2), nImage % 2 == 1);
}

}  // namespace

QIcon StatusIcon(NodeStatus status) {
  QIcon icon;
  icon.addPixmap(StatusPixmap(StatusImage(status, false)), QIcon::Normal);
  icon.addPixmap(StatusPixmap(StatusImage(status, true)), QIcon::Selected);
  return icon;
}

}  // namespace editor
