// The pick lists that fill the drop-down lists of the subcontractor forms.
#pragma once

#include <cstddef>

#include "contract/records/contract.h"
#include "contract/records/field_info.h"
#include "contract/records/win_meta.h"

// The list that the column's list source names, owned by the contract, or null. A source with
// the column's flag bit 0 set names a list saved with the contract. Otherwise it is "file:list"
// or, without a ':' after its first character, a name that is both the file and the list. A
// list file is read once per contract (all its lists go into the contract's pick lists, see
// pick_list_file.h); the list asked for is then sorted from the offset SortOffsetForList gives
// for the layer and the whole source, the file's other lists stay in file order. The error text
// is emptied first and holds the reason when the file could not be opened or read.
CSAStringArray* GetPickList(CContract* pContract, const CWinMeta* pLayer, const CFieldInfo* pColumn,
                            char* pszError, std::size_t nErrorSize);
template <std::size_t N>
CSAStringArray* GetPickList(CContract* pContract, const CWinMeta* pLayer, const CFieldInfo* pColumn,
                            char (&szError)[N]) {
  return GetPickList(pContract, pLayer, pColumn, szError, N);
}

// The 0-based character offset from which a list is sorted: decided by the layer's first column
// whose name equals the text (in any letter case) and whose flag bit 2 is set, its iFirstColumn
// minus 1 (0 when iFirstColumn is 0); 0 without such a column.
int SortOffsetForList(const CWinMeta* pLayer, const char* pszText);
