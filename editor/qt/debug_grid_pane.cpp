// The debug grid pane.
#include "editor/qt/debug_grid_pane.h"

#include "editor/core/debug_grid.h"
#include "editor/core/grid_pane_templates.h"

namespace editor {

// Fills a grid from the contract and the pane's node index at the initial update, attaching the
// grid before the base class's own update runs.
CDV_SubDebugGrid::CDV_SubDebugGrid(QWidget* pParent)
    : GridPane(PaneClass::SubDebugGrid, SubItemGridTemplate(), pParent) {}

void CDV_SubDebugGrid::OnInitialUpdate(PaneContext& context) {
  AttachGrid(m_grid);
  GridPane::OnInitialUpdate(context);
  SetNoBackground();
  FillDebugGrid(m_grid, context.Contract(), m_nNodeIndex);
}

}  // namespace editor
