// The debug grid's headings and rows.
#include "editor/core/debug_grid.h"

#include "contract/helpers/format_text.h"

namespace editor {
namespace {

// Shows a layer turned on its side: each column of the layer becomes a grid row, combining the
// column's layout numbers with the cell that one chosen row holds for it. The column table
// supplies headings and widths, and the fill function sizes the grid, writes the headings and then
// the rows. The order of the table must match the column numbers used in the fill loop.
struct DebugColumn {
  const char* pszHeading;
  int nWidth;  // pixels
};
constexpr DebugColumn kColumns[kDebugGridColumns] = {
    {"Index", 50},  {"Cell Name", 300}, {"Cell Data", 250}, {"Cell Data Idx", 50}, {"X Pos", 50},
    {"Y Pos", 50},  {"X Size", 50},     {"Y Size", 50},     {"DataType", 50},      {"Flags", 50},
};
constexpr int kHeadingHeight = 20;

std::string IntText(int nValue) { return FormatText("%d", nValue); }

}  // namespace

void FillDebugGrid(CUGCtrl& grid, const CContract* pContract, int nRowIndex) {
  const CWinMeta* pLayer = pContract != nullptr ? pContract->GetWinMeta() : nullptr;
  const int nRows = pLayer != nullptr ? pLayer->GetColumnCount() : 0;
  // A negative index is stopped here and treated as no row; the layout columns are still filled
  // then.
  const CSubcontract* pRow = pLayer != nullptr && nRowIndex >= 0 ? pLayer->m_Rows.GetAt(nRowIndex) : nullptr;
  grid.EnableExcelBorders(true);
  grid.SetCurrentCellMode(kCurrentCellFocus);
  grid.SetTH_NumberRows(1);
  grid.SetNumberRows(nRows);
  grid.SetNumberCols(kDebugGridColumns);
  grid.SetSH_Width(0);
  grid.SetTH_Height(kHeadingHeight);
  for (int c = 0; c < kDebugGridColumns; ++c) {
    // Row -1 is the grid's top heading row.
    grid.QuickSetText(c, -1, kColumns[c].pszHeading);
    grid.SetColWidth(c, kColumns[c].nWidth);
  }
  // Without a layer nRows is 0, so the loop body can rely on pLayer.
  for (int i = 0; i < nRows; ++i) {
    const CFieldInfo* pColumn = pLayer->m_Columns.GetAt(i);
    const CCellData* pCell = pRow != nullptr ? pRow->m_Cells.GetAt(i) : nullptr;
    grid.QuickSetText(0, i, IntText(i));
    grid.QuickSetText(1, i, pColumn->pszName != nullptr ? pColumn->pszName : "");
    // A missing cell and a cell without text look the same here; the next column tells them apart,
    // as it is empty only for a missing cell.
    grid.QuickSetText(2, i, pCell != nullptr && pCell->m_psz != nullptr ? pCell->m_psz : kNullCellText);
    grid.QuickSetText(3, i, pCell != nullptr ? IntText(pCell->m_i) : "");
    grid.QuickSetText(4, i, IntText(pColumn->iLeft));
    grid.QuickSetText(5, i, IntText(pColumn->iTop));
    grid.QuickSetText(6, i, IntText(pColumn->iWidth));
    grid.QuickSetText(7, i, IntText(pColumn->iHeight));
    grid.QuickSetText(8, i, IntText(pColumn->iType));
    // Four hexadecimal digits with leading zeros: flags of 0x1F show as "001f".
    grid.QuickSetText(9, i, FormatText("%4.4x", pColumn->m_wFlags));
  }
}

}  // namespace editor
