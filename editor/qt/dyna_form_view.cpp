// The form pane base: background and layout.
#include "editor/qt/dyna_form_view.h"

#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QPainter>
#include <QResizeEvent>

namespace editor {

// Builds a form from a template and keeps its controls arranged over a painted background. The
// constructor creates the controls, InitLayout records their positions as the starting layout, and
// each resizeEvent passes the new size and the current children to that layout and applies the
// moves it returns. The background setters configure m_background, which paintEvent tries first
// before falling back to the palette's window colour.
DynaFormView::DynaFormView(const DialogTemplate& dialogTemplate, QWidget* pParent) : QWidget(pParent) {
  BuildDialogControls(*this, dialogTemplate);
  m_templateSize = DialogSize(*this, dialogTemplate);
}

std::vector<LayoutControl> DynaFormView::Children() const {
  std::vector<LayoutControl> children;
  const QList<QWidget*> widgets = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // The widget pointer serves as the key by which resizeEvent matches a move to its control.
  for (QWidget* widget : widgets) children.push_back({widget, ControlIdOf(*widget), ToRect(widget->geometry())});
  return children;
}

bool DynaFormView::InitLayout(bool bEnable, const std::array<int, kGuideCount>& guideIds) {
  m_layout.Capture(bEnable, guideIds, Children());
  return true;
}

void DynaFormView::SetGradientBackground(ColorRef top, ColorRef bottom, ColorRef text) {
  m_background.SetGradientBackground(this, top, bottom, text);
  m_background.ColourButtons(height(), 0);
  update();
}

void DynaFormView::SetBitmapBackground(const QString& fileName, ColorRef background, ColorRef text) {
  m_background.SetBitmapBackground(this, fileName, background, text);
  m_background.ColourButtons(height(), 0);
  update();
}

void DynaFormView::SetNoBackground() {
  m_background.SetNoBackground(this);
  update();
}

bool DynaFormView::EraseBackground(QPainter& painter, const QRect& rect) const {
  return m_background.Paint(painter, rect, height(), 0, 0);
}

void DynaFormView::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  if (!EraseBackground(painter, rect())) painter.fillRect(rect(), palette().window());
}

void DynaFormView::resizeEvent(QResizeEvent* pEvent) {
  const std::vector<LayoutMove> moves = m_layout.Apply(pEvent->size().width(), pEvent->size().height(), Children());
  const QList<QWidget*> widgets = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const LayoutMove& move : moves) {
    for (QWidget* widget : widgets) {
      // Keys are only compared with the current children and never dereferenced, so a move without
      // a matching child has no effect.
      if (widget == move.key) widget->setGeometry(ToQRect(move.rect));
    }
  }
  QWidget::resizeEvent(pEvent);
  // The gradient's button colours were worked out for the old height, so they are set again after
  // a resize.
  if (m_background.Mode() == kModeGradient) {
    m_background.ColourButtons(height(), 0);
    update();
  }
}

}  // namespace editor
