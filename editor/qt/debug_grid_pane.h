// The "Debug View" pane: a subcontractor's cells beside the layout of their columns.
#pragma once

#include "editor/qt/grid_pane.h"

namespace editor {

class CDV_SubDebugGrid : public GridPane {
  Q_OBJECT

 public:
  explicit CDV_SubDebugGrid(QWidget* pParent = nullptr);

  void OnInitialUpdate(PaneContext& context) override;
  CUGCtrl& DebugGrid() { return m_grid; }

 private:
  CUGCtrl m_grid;
};

}  // namespace editor
