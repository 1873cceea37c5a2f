// The handlers of the section and item lines, and their order check.
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "generator/passfile/item_descriptions.h"
#include "generator/passfile/line_handlers.h"
#include "generator/passfile/line_order.h"
#include "generator/passfile/line_table.h"
#include "report/evaluator/evaluator.h"

// A section row and an item row share one list, so the last row's section flag tells whether a
// continuation line follows the right kind of opener.
CItem& CheckLineOrder(CContract& contract, int line_type, bool section_row) {
  CItem* last = contract.m_Items.GetAt(-1);
  if (last == nullptr)
    FatalError("No %s line found line %lu", GetLineTypeName(line_type), PassLineNumber());
  if (IsFlagSet(last->m_wFlags, kItemSection) != section_row)
    FatalError("Field %s line out of order line %lu", GetLineTypeName(line_type), PassLineNumber());
  return *last;
}

namespace passfile {

namespace {

// A new row of the item list with its line number and alternate code; an alternate code makes it
// an option.
CItem& AddItemRow(CContract& contract, const char* line_number, const char* alt_code, bool section) {
  CItem& row = *contract.m_Items.AddNew(-1);
  SetFlag(&row.m_wFlags, kItemSection, section ? 1 : 0);
  AppendField(&row.pszLineNumber, line_number, nullptr);
  AppendField(&row.pszAltCode, alt_code, nullptr);
  SetFlag(&row.m_wFlags, kItemAlternate, 0);
  // AppendField turns a missing code into an empty text rather than null, which lets this test
  // read the first character.
  SetFlag(&row.m_wFlags, kItemOption, row.pszAltCode[0] != '\0' ? 1 : 0);
  return row;
}

// The item flag that ITEM03's lump-sum mark clears.
constexpr int kItemLumpSumCleared = 14;

}  // namespace

int SectionLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  // Passing no item builds the descriptions of the item collected so far and clears its parts
  // before the section begins.
  AddDescriptionPart(reader, nullptr, nullptr, line.iType);
  AddItemRow(contract, line.Field(2), line.Field(3), true);
  return 0;
}

// Section text goes straight into the long description, a line for each field, without the part
// collecting that items use.
int SectionTextLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CItem& section = CheckLineOrder(contract, line.iType, true);
  AppendField(&section.pszLongDescription, line.Field(2), kLineEndSeparator);
  return 0;
}

int ItemLine(PassFileReader&, CContract& contract, const PassLine& line) {
  if (IsBlank(line.Field(2)))
    FatalError("ITEM01 at line %lu cannot have a blank Line Number", PassLineNumber());
  CItem& item = AddItemRow(contract, line.Field(2), line.Field(4), false);
  AppendField(&item.pszItemNumber, line.Field(3), nullptr);
  return 0;
}

int ItemQuantityLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CItem& item = CheckLineOrder(contract, line.iType, false);
  // Clears the previous item's quantity, so that a quantity expression naming the variable reads 0
  // instead of it.
  EvalSetVariable(kQuantityVariable, 0);
  item.fQuantity = 1;
  if (!IsBlank(line.Field(2))) {
    const double quantity = ParseNumberField(line.Field(2), nullptr);
    // A blank or invalid quantity leaves the 1 set above.
    if (HasValue(quantity)) item.fQuantity = RoundToDecimals(quantity, contract.byQuantityDecimals);
  }
  // Must come after the rounding and before the price is parsed: with quantity 12, a price of
  // "@QUAN" gives 12.
  EvalSetVariable(kQuantityVariable, item.fQuantity);
  ParseNumberField(line.Field(3), &item.fUnitPrice);
  // NoValue marks a missing price and is kept out of the rounding, since the flag below is taken
  // from it.
  if (HasValue(item.fUnitPrice))
    item.fUnitPrice = RoundToDecimals(item.fUnitPrice, contract.byUnitPriceDecimals);
  SetFlag(&item.m_wFlags, kItemPriceEntered, HasValue(item.fUnitPrice) ? 1 : 0);
  AppendField(&item.pszUnit, line.Field(4), nullptr);
  return 0;
}

int ItemMarksLine(PassFileReader&, CContract& contract, const PassLine& line) {
  CItem& item = CheckLineOrder(contract, line.iType, false);
  const bool lump_sum = IsTrueText(line.Field(2)) || IsTrueText(line.Field(3));
  const bool fixed_price = IsTrueText(line.Field(4));
  SetFlag(&item.m_wFlags, kItemLumpSum, lump_sum ? 1 : 0);
  SetFlag(&item.m_wFlags, kItemFixedPrice, fixed_price ? 1 : 0);
  // Replaces what the quantity line recorded: without the fixed-price mark the flag is cleared
  // even if a price was read.
  SetFlag(&item.m_wFlags, kItemPriceEntered, fixed_price ? 1 : 0);
  if (lump_sum) {
    SetFlag(&item.m_wFlags, kItemLumpSumCleared, 0);
    item.fQuantity = 1;
  } else if (!HasValue(item.fUnitPrice)) {
    // Only an item that is not a lump sum gets the 0; a lump sum without a price keeps NoValue.
    item.fUnitPrice = 0;
  }
  return 0;
}

// The line type selects the part: ITEM06 is type 61, so its text goes to the part 61 - 59 = 2
// places after the first. The reader holds the row's address while later rows are added, so the
// list must keep its rows in place.
int ItemDescriptionLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  CItem& item = CheckLineOrder(contract, line.iType, false);
  AddDescriptionPart(reader, &item, line.Field(2), line.iType);
  return 0;
}

}  // namespace passfile
