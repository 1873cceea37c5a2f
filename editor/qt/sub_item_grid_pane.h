// The upper pane of a subcontractor's items: the sub-item grid, whose current row the editor below
// shows.
#pragma once

#include "editor/core/sub_item_grid.h"
#include "editor/qt/grid_pane.h"

#include <memory>

namespace editor {

class CDV_SubItemGrid : public GridPane {
  Q_OBJECT

 public:
  explicit CDV_SubItemGrid(QWidget* pParent = nullptr);
  ~CDV_SubItemGrid() override;

  void OnInitialUpdate(PaneContext& context) override;
  void OnUpdate(int nHint) override;
  CSubItemGrid* ItemGrid() const { return m_pGrid.get(); }

 protected:
  // The widths follow the width; the height is kept as the splitter's position for the next start.
  void OnGridResized(int nWidth, int nHeight) override;

 private:
  // The editor in the splitter's lower pane; null when it is missing.
  SubItemEditor* FindEditor() const;

  std::unique_ptr<CSubItemGrid> m_pGrid;
};

}  // namespace editor
