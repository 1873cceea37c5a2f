// The debug grid: a row per layer column with the subcontractor's cell, also for a short row.
#include "editor/core/debug_grid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace editor;

// Collects the texts of one grid row from left to right. Row -1 is the heading row.
std::vector<std::string> GridRow(CUGCtrl& grid, int nRow) {
  std::vector<std::string> texts;
  for (int c = 0; c < kDebugGridColumns; ++c) {
    CUGCell cell;
    grid.GetCell(c, nRow, &cell);
    texts.push_back(cell.GetText());
  }
  return texts;
}

TEST(DebugGrid, CellsOfTheRowAndColumnsOfTheLayer) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract.m_pWinMeta;
  for (const char* name : {"Number", "Vendor", "Remarks"}) {
    CFieldInfo* column = layer.m_Columns.AddNew(-1);
    column->pszName = strdup(name);
    column->iLeft = 3;
    column->iTop = 4;
    column->iWidth = 30;
    column->iHeight = 1;
    column->iType = 6;
    // Shown in the Flags column as four lower-case hex digits: 0x1a becomes "001a".
    column->m_wFlags = 0x1a;
  }
  // Two cells for three columns, so "Remarks" has no cell at all.
  CSubcontract* row = layer.AddSubcontract(-1, 2);  // one cell short
  row->SetCellText("00000001", 0);
  // Shown as "Cell Data Idx"; the second cell, left untouched, shows -1.
  row->m_Cells.GetAt(0)->m_i = 4;

  CUGCtrl grid;
  FillDebugGrid(grid, &contract, 0);
  using Row = std::vector<std::string>;
  EXPECT_EQ(grid.GetNumberRows(), 3);
  EXPECT_EQ(GridRow(grid, -1), (Row{"Index", "Cell Name", "Cell Data", "Cell Data Idx", "X Pos", "Y Pos", "X Size",
                                    "Y Size", "DataType", "Flags"}));
  EXPECT_EQ(GridRow(grid, 0), (Row{"0", "Number", "00000001", "4", "3", "4", "30", "1", "6", "001a"}));
  // Both remaining rows show "<NULL>", but for different reasons: "Vendor" has a cell without text
  // and still shows its index, while "Remarks" has no cell, so its index is blank too.
  EXPECT_EQ(GridRow(grid, 1), (Row{"1", "Vendor", "<NULL>", "-1", "3", "4", "30", "1", "6", "001a"}));
  EXPECT_EQ(GridRow(grid, 2), (Row{"2", "Remarks", "<NULL>", "", "3", "4", "30", "1", "6", "001a"}));
  EXPECT_EQ(grid.GetColWidth(1), 300);

  CUGCtrl empty;
  // Without a contract the grid gets no rows and nothing is dereferenced.
  FillDebugGrid(empty, nullptr, 0);
  EXPECT_EQ(empty.GetNumberRows(), 0);
}

}  // namespace
