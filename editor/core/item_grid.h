// The contract item grid: two grid rows per item of the contract's item list, six columns that the
// user can reorder by dragging their headings, navigation from one enterable item to the next, and
// the current item highlighted on both of its rows. It is a display: no cell is ever edited.
#pragma once

#include "contract/records/contract.h"
#include "editor/core/grid_colours.h"
#include "editor/core/grid_ctrl.h"

#include <array>
#include <functional>

namespace editor {

class CItemGrid;

// Logical columns.
inline constexpr int kItemColLine = 0;
inline constexpr int kItemColItem = 1;
inline constexpr int kItemColQuantity = 2;
inline constexpr int kItemColUnit = 3;
inline constexpr int kItemColUnitPrice = 4;
inline constexpr int kItemColExtension = 5;
inline constexpr int kItemGridColumns = 6;

class CContItemDataSource : public CUGDataSource {
 public:
  void SetContract(CContract* pContract) { m_pContract = pContract; }
  CContract* Contract() const { return m_pContract; }
  void SetGrid(CItemGrid* pGrid) { m_pGrid = pGrid; }
  // The fonts of the grid and the templates of the cells.
  void SetupCells(const GridColours& colours);
  // The colours of the item rows after the user changed them.
  void SetColours(const GridColours& colours) { m_colours = colours; }

  int GetNumRows() override;
  int GetNumCols() override { return kItemGridColumns; }
  void GetCell(int nCol, int nRow, CUGCell* pCell) override;

 private:
  void GetSectionCell(const CItem& item, int nPosition, bool bFirstRow, CUGCell* pCell) const;
  void GetItemCell(const CItem& item, int nItem, int nPosition, bool bFirstRow, CUGCell* pCell) const;

  CContract* m_pContract = nullptr;
  CItemGrid* m_pGrid = nullptr;
  GridColours m_colours{};
  // [grid row of the item: 0 first, 1 second][logical column or position]
  std::array<std::array<CUGCell, kItemGridColumns>, 2> m_itemTemplates;
  std::array<std::array<CUGCell, kItemGridColumns>, 2> m_sectionTemplates;
  std::array<CUGCell, kItemGridColumns> m_headingTemplates;
};

class CItemGrid : public CUGCtrl {
 public:
  // The colours of the cells; what the window's status bar shows of the total, refreshed at set-up.
  CItemGrid(const GridColours& colours, std::function<void()> refreshStatusTotal);

  CContItemDataSource& DataSource() { return m_dataSource; }
  // The logical column at the position; column 0 outside 0..6.
  int LogicalColumn(int nPosition) const;
  // The position that shows the logical column; -1 when none does.
  int PositionOf(int nLogical) const;
  // -1 until a row is current.
  int CurrentItem() const { return m_nCurrentItem; }

  // Widths for a window this many pixels wide: in characters of the window's font when it is at
  // most 50 of them wide (the grid scrolls), else in proportion over the whole width.
  void SetColumnWidths(int nWindowWidth);

  void OnSetup() override;
  void OnRowChange(int nOldRow, int nNewRow) override;
  void OnKeyDown(GridKey* pKey, bool bProcessed) override;
  int MoveColPosition(int nFrom, int nTo, bool bBefore) override;

 private:
  // The first or second row of the next (or previous) item that takes entries; -1 when none.
  int NextEntryRow(int nRow, bool bForward);
  void GotoNextEntry(bool bForward);

  GridColours m_colours;
  std::function<void()> m_refreshStatusTotal;
  CContItemDataSource m_dataSource;
  std::array<int, 7> m_columnMap = {0, 1, 2, 3, 4, 5, 6};
  int m_nCurrentItem = -1;
};

// The status bar's total: the contract total in the extension format, money form, and a blank.
std::string StatusTotalText(const CContract& contract);

}  // namespace editor
