/*
 * Fills the computed cells of the prime layer in two passes over its rows. The first pass settles
 * each row's amount and adds up the top-level ones; the second writes the cells that depend on the
 * finished total and on the amount cells the first pass may have rewritten. Amounts travel as
 * money text in cell 17, so they are stripped of money signs and commas before they are read as
 * numbers.
 */
#include "contract/checks/subcontract_totals.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/number_text.h"
#include "contract/helpers/string_helpers.h"

namespace {

constexpr double kSixtyPercent = 0.6;

bool HasNonZeroValue(double value) { return HasValue(value) && value != 0; }

double Percentage(double part, double whole) { return HasNonZeroValue(whole) && HasValue(part) ? part / whole * 100 : 0; }

void SetMoneyCell(const CContract& contract, CSubcontract& row, int nColumn, double value) {
  char text[640];  // 309 integer digits with commas, money signs and up to 100 decimals fit
  FormatNumber(text, value, contract.byExtensionWidth, contract.byExtensionDecimals, true, true);
  row.SetCellText(text, nColumn);
}

// The row's amount; a row that uses sub-items gets its amount and pay amount cells from them.
double RowAmount(const CContract& contract, CSubcontract& row, bool bUsesSubItems) {
  // A typed amount is only read, so the user's text in cell 17 stays as it is; the cells are
  // rewritten only for rows with sub-items.
  if (!bUsesSubItems) return TypedAmount(row);
  double amount = 0;
  double payAmount = 0;
  for (const auto& entry : row.m_SubItems) {
    if (!entry.value) continue;
    if (HasValue(entry.value->m_fExt)) amount += entry.value->m_fExt;
    if (HasValue(entry.value->m_fDBEPayAmount)) payAmount += entry.value->m_fDBEPayAmount;
  }
  SetMoneyCell(contract, row, kAmountColumn, amount);
  SetMoneyCell(contract, row, kPayAmountColumn, payAmount);
  return amount;
}

// Cell 17 as a percentage of the contract total, read as the money text it holds.
std::string AmountPercentText(const CSubcontract& row, double contractTotal) {
  // Gives the plain text "0", and keeps the division below from meeting a zero or unknown contract
  // total.
  if (!HasNonZeroValue(contractTotal)) return "0";
  char* digits = StripMoneyChars(row.GetAmount());
  const double amount = ReadLeadingNumber(digits);
  // The stripped copy is a heap buffer that belongs to this function once returned.
  std::free(digits);
  return FixedText(amount / contractTotal * 100);
}

}  // namespace

double TypedAmountText(const char* pszText) {
  if (pszText == nullptr) return 0;
  // RemoveChars edits in place, so it works on a copy. "$1,250.50" becomes "1250.50" and reads as
  // 1250.5.
  std::string digits(pszText);
  RemoveChars(digits.data(), " \t$,");
  return ReadLeadingNumber(digits.c_str());
}

double TypedAmount(const CSubcontract& row) { return TypedAmountText(row.GetAmount()); }

void CalcSubcontractTotals(CContract* pContract) {
  if (pContract == nullptr) return;
  CWinMeta* layer = pContract->GetWinMeta();
  if (layer == nullptr) return;
  // Cleared before the row check so that a layer whose rows were all removed does not keep its old
  // total.
  layer->fSubcontractedTotal = 0;
  if (layer->m_Rows.IsEmpty()) return;

  const std::string rowCount = IntToText(layer->m_Rows.GetSize());
  // Holds one entry per row position, which is why the loop below goes by index.
  const std::vector<char> usesSubItems = layer->GetRowsUsingSubItems();
  double total = 0;
  for (int i = 0; i < layer->m_Rows.GetSize(); ++i) {
    CSubcontract* row = layer->m_Rows.GetAt(i);
    if (row == nullptr) continue;
    row->SetCellText(rowCount.c_str(), kRowCountColumn);
    const double amount = RowAmount(*pContract, *row, usesSubItems[static_cast<std::size_t>(i)] != 0);
    // Rows with a parent get their cells filled but add nothing to the total. A top-level amount
    // of 1000 with the sixty flag adds 600.
    if (row->GetParent() == nullptr) {
      total += IsFlagSet(row->m_wFlags, kSubUsesSixty) ? amount * kSixtyPercent : amount;
    }
  }
  layer->fSubcontractedTotal = total;

  const std::string totalPercent = FixedText(Percentage(total, pContract->fContractTotal));
  const std::string totalText = FixedText(total);
  // Must follow the first loop, as the total was not known before. The row's own percentage uses
  // its full amount: 1000 of a contract total of 5000 is 20 percent, even if the row adds only 600
  // to the total.
  for (const auto& row : layer->m_Rows) {
    if (!row) continue;
    row->SetCellText(totalPercent.c_str(), kTotalPercentColumn);
    row->SetCellText(totalText.c_str(), kSubcontractedTotalColumn);
    row->SetCellText(AmountPercentText(*row, pContract->fContractTotal).c_str(), kAmountPercentColumn);
  }
}

bool AllSubcontractsComplete(const CContract* pContract) {
  const CWinMeta* layer = pContract != nullptr ? pContract->GetWinMeta() : nullptr;
  if (layer == nullptr) return true;
  for (const auto& row : layer->m_Rows) {
    if (row && !IsFlagSet(row->m_wFlags, kSubComplete)) return false;
  }
  return true;
}
