/*
 * Turns a column's list source into a string array of the contract. A saved list is only looked
 * up; any other name is tried first among the lists already read, then in its file, whose loader
 * stores all the lists it finds in the contract. The sort offset comes from the layer's columns
 * and is applied only when the file is read.
 */
#include "contract/lists/pick_list.h"

#include <cstring>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/lists/list_file_search.h"
#include "contract/lists/pick_list_file.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"

namespace {

constexpr int kColumnSavedList = 0;
constexpr int kColumnSortsList = 2;

bool IsBinPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot != std::string::npos && EqualsNoCase(path.c_str() + dot, ".BIN");
}

}  // namespace

CSAStringArray* GetPickList(CContract* pContract, const CWinMeta* pLayer, const CFieldInfo* pColumn,
                            char* pszError, std::size_t nErrorSize) {
  if (pszError != nullptr && nErrorSize > 0) pszError[0] = '\0';
  if (pContract == nullptr || pColumn == nullptr || IsBlank(pColumn->pszListSource)) return nullptr;
  const char* source = pColumn->pszListSource;
  if (IsFlagSet(pColumn->m_wFlags, kColumnSavedList))
    return pContract->GetStringArray(source, kSavedLists);

  const char* colon = std::strchr(source, ':');
  // "codes.txt:TRADE" gives the file codes.txt and the list TRADE; a leading ':' does not split,
  // so ":TRADE" serves whole as both names.
  const bool bSplit = colon != nullptr && colon != source;
  const std::string fileName = bSplit ? std::string(source, colon) : std::string(source);
  const std::string listName = PickListKey(bSplit ? colon + 1 : source);
  // Lists already read need no search of the disk.
  if (CSAStringArray* list = pContract->GetStringArray(listName.c_str(), kPickLists)) return list;

  const std::string path = FindListFile(fileName.c_str());
  // A second reading would append every record again, so a list missing from a file already tried
  // stays null.
  if (pContract->m_LoadedListFiles.count(path) != 0) return nullptr;
  CSAStringArray* list =
      IsBinPath(path) ? LoadBinPickList(pContract, listName.c_str(), pszError, nErrorSize, path.c_str())
                      : LoadTextPickList(pContract, listName.c_str(), pszError, nErrorSize, path.c_str());
  // Only the request that loads the file sorts; later ones get the list as it stands.
  if (list != nullptr) list->SortFrom(SortOffsetForList(pLayer, source));
  return list;
}

int SortOffsetForList(const CWinMeta* pLayer, const char* pszText) {
  if (pLayer == nullptr || pszText == nullptr) return 0;
  for (int i = 0; i < pLayer->GetColumnCount(); ++i) {
    const CFieldInfo* column = pLayer->m_Columns.GetAt(i);
    if (column != nullptr && IsFlagSet(column->m_wFlags, kColumnSortsList) &&
        EqualsNoCase(column->pszName, pszText))
      return column->iFirstColumn != 0 ? column->iFirstColumn - 1 : 0;
  }
  return 0;
}
