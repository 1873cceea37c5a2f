// Painting the tree over its background.
#include "editor/qt/colored_tree_view.h"

#include "editor/core/masked_background.h"
#include "editor/qt/qt_convert.h"
#include "editor/qt/view_background.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <span>

namespace editor {

// Draws the tree and its background into two pictures of the viewport's size, lets the background
// replace the window colour in the first, and copies the result to the viewport. The setters
// refresh the colour flag before they store anything, and they do nothing more when it is off.
// Without the flag or a brush type, paintEvent leaves the work to QTreeView.
ColoredTreeView::ColoredTreeView(QWidget* pParent) : QTreeView(pParent) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, ToQColor(kSystemWindowColor));
  setPalette(palette);
  // The content height counts rows, so the tree scrolls by rows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

bool ColoredTreeView::UpdateColourFlag() {
  m_bColour = DisplayShowsBackgrounds(*this);
  return m_bColour;
}

void ColoredTreeView::SetTextColour(ColorRef text) {
  // No colour given keeps the text colour the palette already has.
  if (text == kNoColour) return;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Text, ToQColor(text));
  setPalette(palette);
}

bool ColoredTreeView::SetGradientBackground(ColorRef colour1, ColorRef colour2, ColorRef text) {
  if (!UpdateColourFlag()) return false;
  SetTextColour(text);
  if (colour2 == kNoColour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(colour1));
    setPalette(palette);
  } else {
    m_brush.SetGradient(colour1, colour2);
  }
  viewport()->update();
  return true;
}

bool ColoredTreeView::SetBitmapBackground(const QString& fileName, ColorRef text) {
  if (!UpdateColourFlag()) return false;
  SetTextColour(text);
  const bool bLoaded = m_brush.SetBitmap(fileName);
  viewport()->update();
  return bLoaded;
}

void ColoredTreeView::SetNoBackground() {
  m_brush.SetNone();
  viewport()->update();
}

int ColoredTreeView::ContentHeight() const {
  const QScrollBar* bar = verticalScrollBar();
  // Equal limits mean that all rows fit, so the background spans the viewport.
  if (bar->minimum() == bar->maximum()) return viewport()->height();
  const int nRowHeight = sizeHintForRow(0);
  // The maximum counts the rows that can scroll away and the page step those in view: 20-pixel
  // rows, a maximum of 30 and a page of 10 give 20 * 40 = 800.
  return nRowHeight * (bar->maximum() - bar->minimum() + bar->pageStep());
}

void ColoredTreeView::paintEvent(QPaintEvent* pEvent) {
  if (!m_bColour || m_brush.Painter().Type() == kPainterNone) {
    QTreeView::paintEvent(pEvent);
    return;
  }
  const QSize size = viewport()->size();
  QImage picture(size, QImage::Format_ARGB32);
  // The merge below looks for this same colour, so the two must stay equal.
  picture.fill(ToQColor(kSystemWindowColor));
  {
    // The block ends the painter before the picture's bits are read.
    QPainter treePainter(&picture);
    drawTree(&treePainter, pEvent->region());
  }
  QImage background(size, QImage::Format_ARGB32);
  {
    QPainter backgroundPainter(&background);
    // The hint is -1 for a tree without rows; the floor of 1 keeps the scroll offset from turning
    // negative.
    const int nRowHeight = std::max(sizeHintForRow(0), 1);
    m_brush.Paint(backgroundPainter, QRect(QPoint(0, 0), size), ContentHeight(), horizontalScrollBar()->value(),
                  verticalScrollBar()->value() * nRowHeight);
  }
  // ARGB32 takes four bytes a pixel, so the lines have no padding and one span covers the image.
  const auto nPixels = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height());
  ShowBackgroundThroughWindowColour(std::span(reinterpret_cast<std::uint32_t*>(picture.bits()), nPixels),
                                    std::span(reinterpret_cast<const std::uint32_t*>(background.constBits()), nPixels),
                                    ToQColor(kSystemWindowColor).rgb());
  QPainter painter(viewport());
  painter.drawImage(0, 0, picture);
}

}  // namespace editor
