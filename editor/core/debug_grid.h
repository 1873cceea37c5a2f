// The debug view of a subcontractor: one grid row per column of the prime layer, with the row's cell
// and the column's layout numbers, in the grid's own cells.
#pragma once

#include "contract/records/contract.h"
#include "editor/core/grid_ctrl.h"

namespace editor {

inline constexpr int kDebugGridColumns = 10;
// The text of a cell without one, and of a cell a short row lacks.
inline constexpr char kNullCellText[] = "<NULL>";

// Sets up the grid and fills it from the prime layer's row at the index (a missing row shows every
// cell as missing); without a contract or layer the grid has no rows.
void FillDebugGrid(CUGCtrl& grid, const CContract* pContract, int nRowIndex);

}  // namespace editor
