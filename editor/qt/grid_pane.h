// A form pane that holds one grid of the grid kit in place of its placeholder control, filling the
// pane as it is resized.
#pragma once

#include "editor/core/grid_colours.h"
#include "editor/qt/form_pane.h"
#include "editor/qt/grid_widget.h"

namespace editor {

// The system colours of the application's palette.
SystemColours CurrentSystemColours();

class GridPane : public CDV {
  Q_OBJECT

 public:
  using CDV::CDV;

  GridWidget* Grid() const { return m_pGridWidget; }

 protected:
  // Creates the grid's widget over the placeholder when it has none (the control's set-up runs).
  void AttachGrid(CUGCtrl& grid);
  // The grid now fills the pane of this size.
  virtual void OnGridResized(int /*nWidth*/, int /*nHeight*/) {}
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  GridWidget* m_pGridWidget = nullptr;
};

}  // namespace editor
