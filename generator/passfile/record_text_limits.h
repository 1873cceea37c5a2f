// Cutting the texts of a contract read from the pass file to what its contract file can hold.
#pragma once

#include <cstddef>

class CContract;

// The longest contract description kept: the reports and the editor show it through 4,096-byte
// text buffers.
inline constexpr std::size_t kMaxLongDescription = 4095;

// Cuts the contract's long description to kMaxLongDescription characters, with a warning.
void CutLongDescription(CContract& contract);

// Cuts every text of the contract's header, counties, sites, notes and items that is longer than
// one contract-file record holds, with a warning naming the contract file and the record, so that
// the contract can be written.
void CutOverlongTexts(CContract& contract, const char* name);
