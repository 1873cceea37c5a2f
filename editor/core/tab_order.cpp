// Tab order of the forms.
#include "editor/core/tab_order.h"

#include "contract/records/win_meta.h"
#include "editor/core/cell_types.h"

#include <utility>

namespace editor {
namespace {

using TabKey = std::pair<int, int>;  // line, then start position

TabKey KeyOf(const CFieldInfo& column) { return {column.iTop, column.iLeft}; }

}  // namespace

int NextTabColumn(const CWinMeta& layer, const bool* pbHasControl, int nCurrent) {
  const int nColumns = layer.GetColumnCount();
  if (nColumns == 0) return -1;
  if (nCurrent < 0 || nCurrent >= nColumns) nCurrent = 0;
  const TabKey current = KeyOf(*layer.m_Columns.GetAt(nCurrent));
  int nAfter = -1;  // the nearest key after the current one
  int nFirst = -1;  // the smallest key, for wrapping
  for (int nStep = 1; nStep <= nColumns; ++nStep) {
    const int i = (nCurrent + nStep) % nColumns;
    const CFieldInfo& column = *layer.m_Columns.GetAt(i);
    if (!pbHasControl[i] || column.iType == kCellLabel || column.iLeft == 0) continue;
    const TabKey key = KeyOf(column);
    if (key > current && (nAfter == -1 || key < KeyOf(*layer.m_Columns.GetAt(nAfter)))) nAfter = i;
    if (nFirst == -1 || key < KeyOf(*layer.m_Columns.GetAt(nFirst))) nFirst = i;
  }
  return nAfter != -1 ? nAfter : nFirst;
}

}  // namespace editor
