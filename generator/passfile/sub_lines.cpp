// The handlers of the SUB lines, which fill the cells of the prime layer's subcontractor rows.
#include <cstring>
#include <string>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/number_text.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "generator/passfile/line_handlers.h"
#include "generator/readers/blanks.h"

namespace passfile {

namespace {

// Prime-layer cells that the SUB lines give a meaning.
constexpr int kSubTypeTextCell = 11;
constexpr int kAmountNameCell = 16;
constexpr int kDefaultsFirstCell = 56;

// The contract's saved list of sub type codes, each entry a mark ('1': uses sub-items) and a code.
constexpr char kSubTypeList[] = "Sub Type";
constexpr char kUsesSubItemsMark = '1';

// Room of a money text: far more than the widest number format makes.
constexpr std::size_t kMoneyTextSize = 64;

constexpr char kWhiteSpace[] = " \t\r\n\v\f";

// The sub-type rule: the first "Sub Type" entry whose code is the row's code (any case) decides
// whether the row uses sub-items.
void ApplySubTypeRule(const CContract& contract, CSubcontract& row, const char* code_field) {
  const std::string code = TrimmedCopy(code_field, readers::kBlanksAndTabs);
  if (code.empty()) return;
  const CSAStringArray* list = contract.GetStringArray(kSubTypeList, kSavedLists);
  if (list == nullptr) return;
  for (const std::string& text : *list) {
    const std::string entry = TrimmedCopy(text.c_str(), kWhiteSpace);
    if (entry.empty() || !EqualsNoCase(entry.c_str() + 1, code)) continue;
    SetFlag(&row.m_wFlags, kSubUsesSubItems, entry[0] == kUsesSubItemsMark ? 1 : 0);
    return;
  }
}

}  // namespace

CSubcontract& LastSubcontract(CContract& contract) {
  CSubcontract* row = contract.m_pWinMeta ? contract.m_pWinMeta->m_Rows.GetAt(-1) : nullptr;
  if (row == nullptr) FatalError("No SUB01 line found line %lu", PassLineNumber());
  return *row;
}

void FillCells(CSubcontract& row, const PassLine& line, int first, int count) {
  for (int i = 0; i < count; ++i) row.SetCellText(line.Field(2 + i), first + i);
}

int NewSubLine(PassFileReader&, CContract& contract, const PassLine& line) {
  if (!contract.m_pWinMeta) contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CSubcontract& row = *contract.m_pWinMeta->AddSubcontract(-1, -1);
  SetFlag(&row.m_wFlags, kSubUsesSubItems, 1);
  SetFlag(&row.m_wFlags, kSubFromTarnhold, 1);
  FillCells(row, line, kNumberColumn, 3);
  return 0;
}

int SubTypeLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CSubcontract& row = LastSubcontract(contract);
  row.SetCellText(line.Field(2), kSubTypeCell);
  ApplySubTypeRule(contract, row, line.Field(2));
  row.SetCellText(line.Field(3), kSubTypeTextCell);
  return 0;
}

int SubAmountLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CSubcontract& row = LastSubcontract(contract);
  row.SetCellText(line.Field(2), kAmountNameCell);
  std::string digits = line.Field(3);
  RemoveChars(digits.data(), "$, \t");
  const double amount = ReadLeadingNumber(digits.c_str());
  char money[kMoneyTextSize];
  FormatNumber(money, amount, contract.byExtensionWidth, contract.byExtensionDecimals, true, true);
  row.SetCellText(money, kAmountColumn);
  if (IsBlank(row.GetCellText(kSubTypeCell)) && amount != 0)
    SetFlag(&row.m_wFlags, kSubUsesSubItems, 0);
  return 0;
}

int SubDefaultsLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CSubcontract& row = LastSubcontract(contract);
  FillCells(row, line, kDefaultsFirstCell, 2);
  row.ApplyDefaultValues(contract.m_pWinMeta.get());
  return 0;
}

}  // namespace passfile
