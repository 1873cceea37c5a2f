// A contract's numbers as the grids and the sub-item editor show them: by the contract's width and
// decimals for quantities, unit prices and extensions, with thousands commas.
#pragma once

#include "contract/records/contract.h"

#include <string>

namespace editor {

enum class NumberField { Quantity, UnitPrice, Extension };

// The contract's decimals for the field.
int DecimalsOf(const CContract& contract, NumberField field);
// The value in the field's format with commas, money form when asked; empty for NoValue.
std::string FormatContractNumber(const CContract& contract, double value, NumberField field, bool bMoney);

}  // namespace editor
