// Key columns looked up in their pick lists.
#include "editor/core/list_cells.h"

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/lists/pick_list.h"
#include "editor/core/cell_types.h"
#include "editor/core/list_entries.h"
#include "editor/core/record_text.h"

#include <cstdint>
#include <map>

namespace editor {
namespace {

// Links the rows of a layer to the entries of a pick list by key text. FillListCells loads the key
// column's list, builds a map from trimmed key to list index, then goes through the rows once,
// storing the index and copying the entry's other parts into columns that share the list. Keys
// must be trimmed alike on both sides, or the map look-up misses.
inline constexpr char kNameColumnName[] = "SubName";

// The entry's characters for the column, trimmed at both ends as the keys are.
std::string EntryPart(const char* pszEntry, const CFieldInfo& column) {
  return TrimmedText(ListEntryPart(pszEntry, column).c_str());
}

bool SharesList(const CFieldInfo& column, const CFieldInfo& keyColumn) {
  return IsPickListType(column.iType) && column.pszListSource != nullptr &&
         EqualsNoCase(column.pszListSource, keyColumn.pszListSource);
}

}  // namespace

int FindNameColumn(const CContract& contract) {
  const CWinMeta* pLayer = contract.GetWinMeta();
  // Column 0 doubles as the answer for a missing layer and for no match, so a caller can't tell
  // these from a real match there.
  int nNameColumn = 0;
  if (pLayer == nullptr) return nNameColumn;
  for (int nColumn = 0; nColumn < pLayer->GetColumnCount(); ++nColumn) {
    if (EqualsNoCase(pLayer->m_Columns.GetAt(nColumn)->pszName, kNameColumnName)) nNameColumn = nColumn;
  }
  return nNameColumn;
}

std::string FillListCells(CContract& contract, int nKeyColumn) {
  CWinMeta* pLayer = contract.GetWinMeta();
  const CFieldInfo* pKey = pLayer != nullptr ? pLayer->m_Columns.GetAt(nKeyColumn) : nullptr;
  if (pKey == nullptr) return "";
  char szError[kListErrorSize];
  const CSAStringArray* pList = GetPickList(&contract, pLayer, pKey, szError);
  if (pList == nullptr) return szError;

  std::map<std::string, int> indexOfKey;
  // Assignment lets a later duplicate win: a key at entries 0 and 3 maps to 3. The bound keeps
  // each index within the 16 bits it is cast to below.
  for (int i = 0; i < pList->GetSize() && i <= kMaxListIndex; ++i) indexOfKey[EntryPart(pList->GetAt(i), *pKey)] = i;

  for (int nRow = 0; nRow < pLayer->m_Rows.GetSize(); ++nRow) {
    CSubcontract& row = *pLayer->m_Rows.GetAt(nRow);
    CCellData* pKeyCell = row.m_Cells.GetAt(nKeyColumn);
    if (pKeyCell == nullptr) continue;
    const auto found = indexOfKey.find(TrimmedText(pKeyCell->m_psz));
    // A key that is not in the list leaves its whole row as it was, stored indexes included.
    if (found == indexOfKey.end()) continue;
    const int nIndex = found->second;
    pKeyCell->m_i = static_cast<std::int16_t>(nIndex);
    for (int nColumn = 0; nColumn < pLayer->GetColumnCount(); ++nColumn) {
      const CFieldInfo& column = *pLayer->m_Columns.GetAt(nColumn);
      CCellData* pCell = row.m_Cells.GetAt(nColumn);
      if (nColumn == nKeyColumn || pCell == nullptr || !SharesList(column, *pKey)) continue;
      // Both columns cut the same entry: with "V100 Acme", a key at characters 1 to 4 finds the
      // row and a column at 6 to 9 receives "Acme".
      ReplaceString(&pCell->m_psz, EntryPart(pList->GetAt(nIndex), column).c_str());
      pCell->m_i = static_cast<std::int16_t>(nIndex);
    }
  }
  return "";
}

}  // namespace editor
