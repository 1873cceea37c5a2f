// The remark cells that a save fills in: each remark of a subcontractor row (and of each of its
// sub-items) gets its type, sequence number and identifier, and a cleared remark loses them.
#pragma once

#include "contract/records/contract.h"
#include "editor/core/remark_ids.h"

namespace editor {

// Prime-layer columns of a row's remark and its generated companions.
inline constexpr int kRemarksIdColumn = 6;
inline constexpr int kRemarksTypeColumn = 7;
inline constexpr int kRemarksSeqColumn = 8;
inline constexpr int kRemarksColumn = 9;

// What a remark's type and sequence number read.
inline constexpr char kGeneratedRemarkType[] = "GEN ";
inline constexpr char kGeneratedRemarkSeq[] = "001";

// Fills the generated remark texts of every row of the prime layer, in row order, and of its
// sub-items; sub-item remarks are trimmed in place. New identifiers come from the generator.
void FillGeneratedCells(CContract& contract, RemarkIdGenerator& ids);

}  // namespace editor
