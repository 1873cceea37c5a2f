// The text that Copy puts on the clipboard from the "Contract Items" node: one line per contract
// item that is not a section row.
#pragma once

#include "contract/records/contract.h"

#include <string>

namespace editor {

// The label of the tree node whose Copy copies the item lines.
inline constexpr char kContractItemsLabel[] = "Contract Items";

// Each item line: contract ID, line number, alternate code, item number, quantity, unit, second
// unit price, unit price, extension and short description, separated by tabs and ended by CR LF;
// numbers in the contract's widths and decimals without commas, a missing one left empty.
std::string ContractItemsCopyText(const CContract& contract);

}  // namespace editor
