// The "Contract Items" pane: the contract item grid, and the contract total in the status bar.
#pragma once

#include "editor/core/item_grid.h"
#include "editor/qt/grid_pane.h"

#include <memory>

namespace editor {

class CDV_ItemScheduleGrid : public GridPane {
  Q_OBJECT

 public:
  explicit CDV_ItemScheduleGrid(QWidget* pParent = nullptr);
  ~CDV_ItemScheduleGrid() override;

  void OnInitialUpdate(PaneContext& context) override;
  void OnUpdate(int nHint) override;
  // The total in the status bar, as wide as the column that shows the extensions.
  void RefreshStatusTotal();
  CItemGrid* ItemGrid() const { return m_pGrid.get(); }

 protected:
  void OnGridResized(int nWidth, int nHeight) override;

 private:
  std::unique_ptr<CItemGrid> m_pGrid;
};

}  // namespace editor
