// Contract number formats.
#include "editor/core/contract_numbers.h"

#include "contract/helpers/number_format.h"

namespace editor {
namespace {

int WidthOf(const CContract& contract, NumberField field) {
  switch (field) {
    case NumberField::Quantity: return contract.byQuantityWidth;
    case NumberField::UnitPrice: return contract.byUnitPriceWidth;
    case NumberField::Extension: return contract.byExtensionWidth;
  }
  return 0;
}

}  // namespace

int DecimalsOf(const CContract& contract, NumberField field) {
  switch (field) {
    case NumberField::Quantity: return contract.byQuantityDecimals;
    case NumberField::UnitPrice: return contract.byUnitPriceDecimals;
    case NumberField::Extension: return contract.byExtensionDecimals;
  }
  return 0;
}

std::string FormatContractNumber(const CContract& contract, double value, NumberField field, bool bMoney) {
  char buffer[128];
  return FormatNumber(buffer, value, WidthOf(contract, field), DecimalsOf(contract, field), true, bMoney);
}

}  // namespace editor
