// The copied item lines.
#include "editor/core/item_copy_text.h"

#include "contract/helpers/flag_word.h"
#include "contract/helpers/number_format.h"
#include "editor/core/record_text.h"

namespace editor {
namespace {

// Room for any formatted number: 100 decimals, the integer digits of a double and a sign.
constexpr std::size_t kNumberTextSize = 512;

// The result is a string of its own, so it outlives the local buffer.
std::string NumberText(double fValue, int nWidth, int nDecimals) {
  char szNumber[kNumberTextSize];
  return FormatNumber(szNumber, fValue, nWidth, nDecimals, false, false);
}

}  // namespace

std::string ContractItemsCopyText(const CContract& contract) {
  const std::string contractId = TextOrEmpty(contract.pszContractID);
  std::string text;
  for (int i = 0; i < contract.m_Items.GetSize(); ++i) {
    const CItem& item = *contract.m_Items.GetAt(i);
    if (IsFlagSet(item.m_wFlags, kItemSection)) continue;
    // The order in this array is the column order of the copied text, so a field inserted in the
    // middle shifts the columns for whoever pastes it.
    const std::string fields[] = {
        contractId,
        TextOrEmpty(item.pszLineNumber),
        TextOrEmpty(item.pszAltCode),
        TextOrEmpty(item.pszItemNumber),
        NumberText(item.fQuantity, contract.byQuantityWidth, contract.byQuantityDecimals),
        TextOrEmpty(item.pszUnit),
        NumberText(item.fUnitPrice2, contract.byUnitPriceWidth, contract.byUnitPriceDecimals),
        NumberText(item.fUnitPrice, contract.byUnitPriceWidth, contract.byUnitPriceDecimals),
        NumberText(item.fExtension, contract.byExtensionWidth, contract.byExtensionDecimals),
        TextOrEmpty(item.pszShortDescription),
    };
    // Tabs go between fields only: ten fields give nine tabs, and an empty field still holds its
    // column.
    for (std::size_t nField = 0; nField < std::size(fields); ++nField) {
      if (nField > 0) text += '\t';
      text += fields[nField];
    }
    // The last line is ended too, and a contract without items, or with sections alone, gives an
    // empty text.
    text += "\r\n";
  }
  return text;
}

}  // namespace editor
