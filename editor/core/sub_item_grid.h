// The sub-item grid: one row per contract item that a subcontractor can take (every item at the top
// level, the parent's items below it), showing whether the item is assigned and with what quantity,
// price and amounts; its "Use?" check boxes assign and unassign items through the sub-item editor.
#pragma once

#include "contract/records/contract.h"
#include "editor/core/grid_colours.h"
#include "editor/core/grid_ctrl.h"

#include <functional>
#include <vector>

namespace editor {

class CSubItemGrid;
class SubItemEditor;

// The contract item at the index; null outside the list (also for -1, which the list reads as its last).
const CItem* ItemAt(const CContract& contract, int nIndex);

// Columns.
inline constexpr int kSubColError = 0;
inline constexpr int kSubColUse = 1;
inline constexpr int kSubGridColumns = 10;

class CSubItemDataSource : public CUGDataSource {
 public:
  void SetGrid(CSubItemGrid* pGrid) { m_pGrid = pGrid; }
  // The fonts, the contract and the subcontractor's row, and the row map: at the top level every
  // item (section rows included), below it the items the parent holds, without section rows.
  void SetupRows(CContract* pContract, int nRowIndex, const GridColours& colours);

  // The colours after the user changed them.
  void SetColours(const GridColours& colours) { m_colours = colours; }
  // The contract item shown in the grid row; -1 outside the rows.
  int ItemOfRow(int nRow) const;
  // The grid row that shows the item; -1 when none does.
  int RowOfItem(int nItem) const;
  CContract* Contract() const { return m_pContract; }
  CSubcontract* Subcontract() const;

  int GetNumRows() override { return static_cast<int>(m_rowMap.size()); }
  int GetNumCols() override { return kSubGridColumns; }
  void GetCell(int nCol, int nRow, CUGCell* pCell) override;
  // Refused for any column but "Use?", a section row, and clearing an item taken over from
  // Tarnhold while only amounts may change there; otherwise the row's item is assigned or
  // unassigned through the editor.
  int SetCell(int nCol, int nRow, CUGCell* pCell) override;

 private:
  void GetSectionCell(const CItem& item, int nCol, CUGCell* pCell) const;
  void GetItemCell(const CItem& item, int nCol, CUGCell* pCell) const;

  CSubItemGrid* m_pGrid = nullptr;
  CContract* m_pContract = nullptr;
  int m_nRowIndex = -1;
  GridColours m_colours{};
  int m_nNormalFont = kUnsetFont;
  int m_nSectionFont = kUnsetFont;
  std::vector<int> m_rowMap;
};

class CSubItemGrid : public CUGCtrl {
 public:
  explicit CSubItemGrid(const GridColours& colours) : m_colours(colours) {}

  CSubItemDataSource& DataSource() { return m_dataSource; }
  // How the editor below the grid is found (the pane's splitter holds it); none without one.
  void SetEditorLookup(std::function<SubItemEditor*()> lookup) { m_editorLookup = std::move(lookup); }
  SubItemEditor* GetEditor() const { return m_editorLookup ? m_editorLookup() : nullptr; }

  void SetupGrid(CContract* pContract, int nRowIndex);
  // Widths in characters of the window's font, spread over the window when it is wide enough.
  void SetColumnWidths(int nWindowWidth);
  // Redraws the row that shows the item.
  void RedrawItem(int nItem);

  void OnRowChange(int nOldRow, int nNewRow) override;

 private:
  GridColours m_colours;
  CSubItemDataSource m_dataSource;
  std::function<SubItemEditor*()> m_editorLookup;
};

}  // namespace editor
