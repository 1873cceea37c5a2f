// The grid in a form pane.
#include "editor/qt/grid_pane.h"

#include "editor/core/grid_pane_templates.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QApplication>
#include <QResizeEvent>

namespace editor {

// Reads the colours a grid needs from the palette, and hosts a grid's widget inside a form pane.
// AttachGrid first lays the widget over the placeholder; from the next resize on, it covers the
// whole pane. The grid's own resize signal then leads to OnGridResized, which gets the pane's
// size.
SystemColours CurrentSystemColours() {
  const QPalette palette = QApplication::palette();
  SystemColours colours;
  colours.crButtonText = ToColorRef(palette.color(QPalette::ButtonText));
  colours.crButtonFace = ToColorRef(palette.color(QPalette::Button));
  colours.crWindow = ToColorRef(palette.color(QPalette::Base));
  colours.crWindowText = ToColorRef(palette.color(QPalette::Text));
  colours.crHighlight = ToColorRef(palette.color(QPalette::Highlight));
  colours.crHighlightText = ToColorRef(palette.color(QPalette::HighlightedText));
  colours.crCaptionText = ToColorRef(palette.color(QPalette::HighlightedText));
  return colours;
}

void GridPane::AttachGrid(CUGCtrl& grid) {
  // A pane keeps its first grid; a later call does nothing, even with another grid.
  if (m_pGridWidget != nullptr) return;
  QWidget* pPlaceholder = FindControl(*this, kGridPlaceholderId);
  m_pGridWidget = new GridWidget(grid, this);
  if (pPlaceholder != nullptr) {
    m_pGridWidget->setGeometry(pPlaceholder->geometry());
    pPlaceholder->hide();
  }
  m_pGridWidget->show();
  connect(m_pGridWidget, &GridWidget::Resized, this, [this] { OnGridResized(width(), height()); });
}

void GridPane::resizeEvent(QResizeEvent* pEvent) {
  CDV::resizeEvent(pEvent);
  // The pane can be resized before AttachGrid has made the widget.
  if (m_pGridWidget == nullptr) return;
  m_pGridWidget->setGeometry(0, 0, pEvent->size().width(), pEvent->size().height());
}

}  // namespace editor
