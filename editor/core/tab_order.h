// The forms' own Tab order: forward only, by template line and start position, wrapping at the end;
// labels and cells at start position 0 (the columns the layout never places) are not visited.
#pragma once

class CWinMeta;

namespace editor {

// The column that Tab (or Enter) moves to from the column (outside the columns: from column 0),
// given which columns have a control; -1 when no column takes the focus.
int NextTabColumn(const CWinMeta& layer, const bool* pbHasControl, int nCurrent);

}  // namespace editor
