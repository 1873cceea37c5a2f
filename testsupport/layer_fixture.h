// Small subcontracting layers for the record tests.
#pragma once

#include <vector>

#include "contract/records/win_meta.h"

// Appends nColumns columns that are never required.
inline void AddColumns(CWinMeta& layer, int nColumns) {
  for (int i = 0; i < nColumns; ++i) layer.m_Columns.AddNew(-1)->iRequiredIf = kNeverRequired;
}

// Appends a row with one cell per column, its number in cell 0 and its parent's number in cell 3.
inline CSubcontract* AddRow(CWinMeta& layer, const char* pszNumber, const char* pszParentNumber = "") {
  CSubcontract* row = layer.AddSubcontract(-1, -1);
  row->SetCellText(pszNumber, kNumberColumn);
  row->SetCellText(pszParentNumber, kParentNumberColumn);
  return row;
}

// The rows in the order of the depth-first walk, as indexes.
inline std::vector<int> WalkOrder(const CWinMeta& layer) {
  std::vector<int> order;
  for (int i = layer.GetFirstChild(-1); i != -1; i = layer.GetFirstChild(i)) {
    order.push_back(i);
    if (order.size() > static_cast<std::size_t>(layer.m_Rows.GetSize())) break;  // a loop would not end
  }
  return order;
}
