// Section totals, the contract total with alternates resolved, and the whole recalculation.
// Item rows before the first section row are part of no total.
#pragma once

#include "contract/records/contract.h"

// The nearest section row at or before the index, looking back to index 1; 0 when none is
// found there.
int FindSectionStart(const CContract& contract, int nIndex);

// Recomputes the total of the section holding the index from its counted, chosen items and
// brings the alternates' chosen flag (bit 6) in line with the resolution; true when a flag
// changed. An index before the first section row changes nothing.
bool CalcSectionTotal(CContract& contract, int nIndex);

// fContractTotal from the chosen section rows, alternate sections resolved with invalid ones
// taken out; true when a section's chosen flag changed.
bool CalcContractTotal(CContract& contract);

// Every item's extension, every section's total, the contract total and the subcontract
// totals; true when an alternate's chosen flag changed.
bool RecalcContract(CContract& contract);
