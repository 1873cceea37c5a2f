// List entries of the forms' cells.
#include "editor/core/list_entries.h"

#include "contract/helpers/string_helpers.h"
#include "contract/lists/pick_list.h"
#include "editor/core/cell_types.h"

#include <memory>
#include <string_view>

namespace editor {

// Turns pick-list entries into what a cell's control lists, and maps a stored index back to a row
// of that control. ListEntryPart cuts a column's characters out of an entry, using a buffer as
// long as the entry and its terminator. FillListEntries runs the loaded list through the filter
// and cuts each accepted entry, and FindEntryRow searches the result by pick index.
std::string ListEntryPart(const char* pszEntry, const CFieldInfo& column) {
  const std::size_t nSize = std::char_traits<char>::length(pszEntry) + 1;
  const auto part = std::make_unique<char[]>(nSize);
  CopyColumns(part.get(), nSize, pszEntry, column.iFirstColumn, column.iLastColumn);
  return TrimTrailing(part.get(), " \t");
}

std::string ListNameOf(const char* pszListSource) {
  std::string name = TrimmedCopy(pszListSource, " \t");
  // Searching from position 1 keeps a leading colon: ":list" stays whole, while "file:a:b" becomes
  // "a:b".
  const std::size_t nColon = name.find(':', 1);
  if (nColon != std::string::npos) name.erase(0, nColon + 1);
  return name;
}

ListFill FillListEntries(CContract* pContract, const CWinMeta& layer, const CFieldInfo& column) {
  ListFill fill;
  if (column.iType == kCellBool) {
    for (int i = 0; i < static_cast<int>(std::size(kBoolEntries)); ++i) fill.entries.push_back({kBoolEntries[i], i});
    return fill;
  }
  if (column.iType != kCellText && !IsPickListType(column.iType)) return fill;
  char szError[kListErrorSize];
  const CSAStringArray* pList = GetPickList(pContract, &layer, &column, szError);
  if (pList == nullptr) {
    fill.strError = szError;
    return fill;
  }
  const CDataFilter* pFilter = IsBlank(column.pszListSource) ? nullptr : layer.m_Filters.Find(column.pszListSource);
  for (int i = 0; i < pList->GetSize() && i <= kMaxListIndex; ++i) {
    const char* pszEntry = pList->GetAt(i);
    // The filter sees the full entry, not the cut part. If only entries 0 and 2 pass, rows 0 and 1
    // carry indexes 0 and 2.
    if (pFilter == nullptr || pFilter->Matches(pszEntry)) fill.entries.push_back({ListEntryPart(pszEntry, column), i});
  }
  return fill;
}

int FindEntryRow(const std::vector<ListEntry>& entries, int nPickIndex) {
  // Without this test, -1 would match an entry still holding the default nPickIndex.
  if (nPickIndex < 0) return -1;
  for (std::size_t nRow = 0; nRow < entries.size(); ++nRow) {
    if (entries[nRow].nPickIndex == nPickIndex) return static_cast<int>(nRow);
  }
  return -1;
}

}  // namespace editor
