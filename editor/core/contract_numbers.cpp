// Contract number formats.
#include "editor/core/contract_numbers.h"

#include "contract/helpers/number_format.h"

namespace editor {
namespace {

// Formats contract numbers by looking up a width and a decimal count in the contract for the kind
// of field. Both public functions go through the same lookup, so the decimals reported always
// match those used for formatting.
struct NumberFormat {
  int nWidth;
  int nDecimals;
};

NumberFormat FormatOf(const CContract& contract, NumberField field) {
  switch (field) {
    case NumberField::Quantity: return {contract.byQuantityWidth, contract.byQuantityDecimals};
    case NumberField::UnitPrice: return {contract.byUnitPriceWidth, contract.byUnitPriceDecimals};
    case NumberField::Extension: return {contract.byExtensionWidth, contract.byExtensionDecimals};
  }
  // Reached only for a value outside the enumeration, as all three enumerators return above.
  return {0, 0};
}

}  // namespace

int DecimalsOf(const CContract& contract, NumberField field) { return FormatOf(contract, field).nDecimals; }

std::string FormatContractNumber(const CContract& contract, double value, NumberField field, bool bMoney) {
  char buffer[128];
  const NumberFormat format = FormatOf(contract, field);
  return FormatNumber(buffer, value, format.nWidth, format.nDecimals, true, bMoney);
}

}  // namespace editor
