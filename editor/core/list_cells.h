// The look-up of a subcontractor key column in its pick list after a contract is opened: each key
// cell gets the index of its list entry, and every list column that shares the key's list shows the
// entry's part for that column (the vendor name beside the vendor number).
#pragma once

#include "contract/records/contract.h"

#include <string>

namespace editor {

// Prime-layer key columns that are looked up, in the order the open looks them up.
inline constexpr int kVendorIdColumn = 1;
inline constexpr int kSubcontractTypeColumn = 10;
inline constexpr int kDbeTypeColumn = 12;
inline constexpr int kWorkTypeColumn = 14;
inline constexpr int kListKeyColumns[] = {kVendorIdColumn, kSubcontractTypeColumn, kDbeTypeColumn, kWorkTypeColumn};

// Index of the prime layer's column named "SubName" (any case; the last such column), else 0.
int FindNameColumn(const CContract& contract);

// Looks the key column's cells up in its pick list. Without the column or its list nothing
// changes; the result is then the pick-list loader's error text (empty when it gave none).
std::string FillListCells(CContract& contract, int nKeyColumn);

}  // namespace editor
