// The program's pictures.
#include "editor/qt/program_pictures.h"

#include "editor/core/frame_texts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace editor {
namespace {

constexpr QSize kSplashSize(480, 280);
constexpr QSize kAboutSize(420, 180);
// Where the road meets the horizon, as a share of the height.
constexpr double kHorizon = 0.45;
constexpr int kLaneDashes = 7;

// Sky, fields and a road with its centre line narrowing to the horizon; the title on the sky.
QPixmap RoadPicture(QSize size, int nTitlePoints) {
  QPixmap picture(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const double dWidth = size.width();
  const double dHeight = size.height();
  const double dHorizon = dHeight * kHorizon;

  QLinearGradient sky(0, 0, 0, dHorizon);
  sky.setColorAt(0, QColor(24, 38, 92));
  sky.setColorAt(1, QColor(236, 150, 72));
  painter.fillRect(QRectF(0, 0, dWidth, dHorizon), sky);
  painter.fillRect(QRectF(0, dHorizon, dWidth, dHeight - dHorizon), QColor(70, 112, 52));

  const QPointF vanishing(dWidth * 0.62, dHorizon);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(64, 64, 70));
  painter.drawPolygon(QPolygonF({vanishing, QPointF(dWidth * 0.98, dHeight), QPointF(dWidth * 0.18, dHeight)}));

  // The centre line: dashes that grow as they come nearer.
  painter.setBrush(QColor(250, 210, 40));
  const QPointF nearCentre(dWidth * 0.58, dHeight);
  for (int i = 0; i < kLaneDashes; ++i) {
    const double dFrom = static_cast<double>(i * i) / (kLaneDashes * kLaneDashes);
    const double dTo = (i + 0.5) * (i + 0.5) / (kLaneDashes * kLaneDashes);
    const QPointF from = vanishing + (nearCentre - vanishing) * dFrom;
    const QPointF to = vanishing + (nearCentre - vanishing) * dTo;
    const double dHalf = 0.5 + 4.0 * dTo;
    painter.drawPolygon(QPolygonF({from + QPointF(-dHalf * dFrom, 0), from + QPointF(dHalf * dFrom, 0),
                                   to + QPointF(dHalf, 0), to + QPointF(-dHalf, 0)}));
  }

  QFont title(QStringList{"Liberation Sans", "Arial"}, nTitlePoints, QFont::Bold);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(16, 12, dWidth - 32, dHorizon - 12), Qt::AlignLeft | Qt::AlignTop, kAppTitle);
  return picture;
}

}  // namespace

QPixmap SplashPicture() { return RoadPicture(kSplashSize, 26); }

QPixmap AboutPicture() { return RoadPicture(kAboutSize, 14); }

}  // namespace editor
