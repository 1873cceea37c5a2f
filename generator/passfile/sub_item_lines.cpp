// The handlers of the SUBITEM lines: the items assigned to the last subcontractor row.
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "generator/passfile/line_handlers.h"
#include "generator/readers/run_state.h"
#include "report/evaluator/evaluator.h"

namespace passfile {

namespace {


// The last row of the prime layer, or null.
CSubcontract* LastRow(CContract& contract) {
  // NewSubLine makes m_pWinMeta, so a contract that has had no SUB01 line gives null here. Callers
  // test the result before they use the row.
  return contract.m_pWinMeta ? contract.m_pWinMeta->m_Rows.GetAt(-1) : nullptr;
}

// The line's messages name the line number first, with the line's own wording after it.
[[noreturn]] void StopAtLine(const char* line_type, const char* complaint) {
  FatalError("%s at line %lu %s", line_type, PassLineNumber(), complaint);
}

// The last row's sub-item of the current key; ends the run with the line's complaints when there
// is no row or no such sub-item.
CSubItem& CurrentSubItem(PassFileReader& reader, CContract& contract, const char* line_type,
                         const char* no_row, const char* no_sub_item) {
  CSubcontract* row = LastRow(contract);
  if (row == nullptr) StopAtLine(line_type, no_row);
  // The key is the one left by the last SUBITEM01 line, and NewSubLine does not clear it. After a
  // new SUB01 line it is therefore looked up in the new row, not in the row that SUBITEM01 filled.
  CSubItem* sub_item = row->FindSubItem(reader.m_strSubItemKey.c_str());
  if (sub_item == nullptr) StopAtLine(line_type, no_sub_item);
  return *sub_item;
}

// Evaluates the field and rounds the result. A missing value is returned as it is, never rounded,
// so that the caller can still test it with HasValue.
double RoundedNumber(const char* text, int decimals) {
  const double value = ParseNumberField(text, nullptr);
  return HasValue(value) ? RoundToDecimals(value, decimals) : value;
}

}  // namespace

int SubItemLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  CSubcontract* row = LastRow(contract);
  if (row == nullptr) StopAtLine("SUBITEM01", "- Line cannot come before SUB record");
  const char* line_number = line.Field(2);
  if (IsBlank(line_number)) StopAtLine("SUBITEM01", "cannot have a blank Line Number");
  // Only a row without a sub type is switched to sub-items here. With a type, the flag that
  // SubTypeLine set from the contract's list stands.
  if (IsBlank(row->GetCellText(kSubTypeCell))) SetFlag(&row->m_wFlags, kSubUsesSubItems, 1);
  // The search must come before AddSubItem, which would otherwise make every line number look like
  // a repeated one.
  if (row->FindSubItem(line_number) != nullptr)
    ReportWarning("SUBITEM01 at line %lu - Line Number %s is given twice for subcontract %s; the "
                  "later one is kept",
                  PassLineNumber(), line_number, row->GetNumber() != nullptr ? row->GetNumber() : "");
  SetFlag(&row->AddSubItem(line_number)->m_wFlags, kSubItemFromTarnhold, 1);
  // Remembered for SUBITEM02 to SUBITEM04, which carry no line number of their own and find their
  // sub-item by this key.
  reader.m_strSubItemKey = line_number;
  return 0;
}

// Takes the quantity from field 2 and the unit price from field 3, each rounded to the contract's
// decimals. The extension is the product of the two rounded numbers and is not itself rounded
// here.
int SubItemPriceLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  constexpr char kAfter[] = "- line must come immediately after SUBITEM01";
  CSubItem& sub_item = CurrentSubItem(reader, contract, "SUBITEM02", kAfter, kAfter);
  sub_item.m_fQuan = RoundedNumber(line.Field(2), contract.byQuantityDecimals);
  sub_item.m_fOrigQuan = sub_item.m_fQuan;
  // Must precede the parsing of the price, whose text may be an expression on the quantity: with
  // quantity 4, the price "@QUAN*2" gives 8.
  EvalSetVariable(kQuantityVariable, sub_item.m_fQuan);
  sub_item.m_fUP = RoundedNumber(line.Field(3), contract.byUnitPriceDecimals);
  // A missing quantity or price leaves the extension missing too, never a product of NoValue.
  sub_item.m_fExt = HasValue(sub_item.m_fQuan) && HasValue(sub_item.m_fUP)
                        ? sub_item.m_fQuan * sub_item.m_fUP
                        : NoValue();
  return 0;
}

int SubItemUnitLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  CSubItem& sub_item =
      CurrentSubItem(reader, contract, "SUBITEM03", "- There are no subcontracts defined",
                     "- line must come immediately after SUBITEM02");
  const char* unit = line.Field(2);
  sub_item.m_strUnitType = unit;
  // SUBITEM01 accepts a line number without looking for its item, so this is where an unknown one
  // ends the run. The item's own line must have been read by now.
  const CItem* item = contract.FindItem(reader.m_strSubItemKey.c_str());
  if (item == nullptr)
    FatalError("SUBITEM03 at line %lu - No item from line number %s", PassLineNumber(),
               reader.m_strSubItemKey.c_str());
  // Cleared first, so that a repeated SUBITEM03 line does not keep the flag of the earlier one. It
  // is set again only for a given unit that differs from the item's in more than case: "ea"
  // against "EA" leaves it clear.
  SetFlag(&sub_item.m_wFlags, kSubItemPartial, 0);
  if (!IsBlank(unit)) {
    if (!EqualsNoCase(item->GetUnit(), unit)) SetFlag(&sub_item.m_wFlags, kSubItemPartial, 1);
  } else {
    // A blank unit takes the item's own, so the sub-item is not partial.
    sub_item.m_strUnitType = item->GetUnit() != nullptr ? item->GetUnit() : "";
  }
  sub_item.m_strUnitValue = line.Field(3);
  return 0;
}

int SubItemRemarksLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  CSubItem& sub_item =
      CurrentSubItem(reader, contract, "SUBITEM04", "- There are no subcontracts defined",
                     "- line must come immediately after SUBITEM03");
  sub_item.m_strExtra1 = line.Field(2);
  sub_item.m_strExtra2 = line.Field(3);
  sub_item.m_strExtra3 = line.Field(4);
  sub_item.m_strRemarks = line.Field(5);
  return 0;
}

}  // namespace passfile
