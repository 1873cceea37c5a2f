// The subcontracted total of the prime layer and the computed cells of its rows.
#pragma once

#include "contract/records/contract.h"

// Computed cells of a prime-layer row, by column.
inline constexpr int kRowCountColumn = 18;
inline constexpr int kTotalPercentColumn = 19;
inline constexpr int kSubcontractedTotalColumn = 21;
inline constexpr int kPayAmountColumn = 61;
inline constexpr int kAmountPercentColumn = 62;

// fSubcontractedTotal: the amounts of the top-level rows, each at 60 percent when its flag bit 3
// is set. A row that uses sub-items (through all its ancestors) has its amount (cell 17) and pay
// amount (cell 61) summed from them; any other row's amount is read from cell 17. Every row gets
// the row count (18), the total as a percentage of the contract total (19), the total (21) and
// its own amount as a percentage (62). Cells a row lacks are not written. Nothing without a
// contract or prime layer; a layer without rows gets a total of 0.
void CalcSubcontractTotals(CContract* pContract);

// An amount text read as a number without blanks, tabs, '$' and ','; 0 for null.
double TypedAmountText(const char* pszText);
// The amount typed into the row's cell 17, read so.
double TypedAmount(const CSubcontract& row);

// Every row of the prime layer is complete (flag bit 0); true when there are none.
bool AllSubcontractsComplete(const CContract* pContract);
