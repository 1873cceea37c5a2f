// The completeness check of a contract, which fills the error list (error_list.h).
#pragma once

#include "contract/records/contract.h"

inline constexpr int kSubcontractMessageCode = 20;
inline constexpr int kMiscDataMessageCode = 5;

// Recomputes the subcontract totals, then adds an error for every prime-layer row that is not
// complete and, when the layer's flag bit 2 is set, a warning for every typed (not chosen) text
// in an editable-list column whose flag bit 2 is set. All errors come before the warnings.
void CheckSubcontracts(CContract* pContract);

// With the second layer present (flag bit 10): an error when its first row is not complete.
void CheckMiscData(CContract* pContract);

// Resets the error list with the collect switch, runs both checks, and sets the contract's
// bid-errors flag (bit 3) exactly when an error was added; true when none was. Warnings do not
// count and the modified flag is left alone.
bool CheckContract(CContract* pContract, bool bCollect);
