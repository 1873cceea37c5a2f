// The scrolling pane base with its background.
#include "editor/qt/colored_scroll_view.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

namespace editor {

// Paints a background under a scrolling content widget by filtering that widget's events, so the
// widget needs no paint code of its own for it. The setters store the background for the content
// widget and then ask for a repaint, which comes back through eventFilter.
ColoredScrollView::ColoredScrollView(QWidget* pParent) : QScrollArea(pParent) {
  setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  setWidget(content);
  // The content keeps the size given by SetContentSize instead of following the viewport.
  setWidgetResizable(false);
  content->installEventFilter(this);
}

void ColoredScrollView::SetContentSize(const QSize& size) { Content()->resize(size); }

void ColoredScrollView::SetGradientBackground(ColorRef top, ColorRef bottom, ColorRef text) {
  m_background.SetGradientBackground(Content(), top, bottom, text);
  m_background.ColourButtons(Content()->height(), 0);
  Content()->update();
}

void ColoredScrollView::SetBitmapBackground(const QString& fileName, ColorRef background, ColorRef text) {
  m_background.SetBitmapBackground(Content(), fileName, background, text);
  Content()->update();
}

void ColoredScrollView::SetNoBackground() {
  m_background.SetNoBackground(Content());
  Content()->update();
}

bool ColoredScrollView::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == Content() && pEvent->type() == QEvent::Paint) {
    // The content widget moves under the viewport, so it paints itself whole, unscrolled.
    QPainter painter(Content());
    const QRect area = static_cast<QPaintEvent*>(pEvent)->rect();
    if (!m_background.Paint(painter, Content()->rect(), Content()->height(), 0, 0)) {
      painter.fillRect(area, EraseColour());
    }
  } else if (pWatched == Content() && pEvent->type() == QEvent::Resize && m_background.Mode() == kModeGradient) {
    // The gradient spans the content height, so a new height changes the colour behind each
    // button.
    m_background.ColourButtons(Content()->height(), 0);
    Content()->update();
  }
  // QScrollArea watches its widget too and adjusts the scroll bars when it resizes, so the event
  // must go on.
  return QScrollArea::eventFilter(pWatched, pEvent);
}

}  // namespace editor
