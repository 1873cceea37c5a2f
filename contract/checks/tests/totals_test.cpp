/*
 * Checks the chain from item prices to the contract total. An item's extension comes from its
 * quantity and unit price, a section row's extension sums the counting items below it up to the
 * next section, and the contract total sums the section rows. Alternates compete within their
 * group at both levels, and the outcome is kept in each row's chosen flag. Most totals tests run
 * the whole chain with RecalcContract; those that call CalcSectionTotal alone compute the item
 * extensions first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "contract/checks/alternates.h"
#include "contract/records/contract.h"
#include "contract/checks/contract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/checks/item_totals.h"
#include "contract/helpers/no_value.h"

namespace {

// The flag constants are bit positions, not masks, so they must be shifted before they are
// combined in a flag word.
constexpr std::uint16_t Bit(int n) { return static_cast<std::uint16_t>(1u << n); }
constexpr std::uint16_t kAlt = Bit(kItemAlternate);

// The tests address rows by index, so rows must be added in the order in which they are to stand.
// The contract's list holds the new row and the pointer is only for use by the test. The code is
// duplicated, so the item never points at a string literal.
CItem* AddRow(CContract& contract, std::uint16_t flags, const char* code, double quantity = 1,
              double unitPrice = 0) {
  CItem* item = contract.m_Items.AddNew(-1);
  item->m_wFlags = flags;
  if (code != nullptr) item->pszAltCode = strdup(code);
  item->fQuantity = quantity;
  item->fUnitPrice = unitPrice;
  return item;
}

// An item of quantity 1 whose extension becomes its price.
CItem* AddItem(CContract& contract, double price, std::uint16_t flags = 0, const char* code = nullptr) {
  return AddRow(contract, flags, code, 1, price);
}

// A section is an ordinary row with one more flag; nothing links items to it but their position
// after it.
CItem* AddSection(CContract& contract, std::uint16_t flags = 0, const char* code = nullptr) {
  return AddRow(contract, static_cast<std::uint16_t>(flags | Bit(kItemSection)), code);
}

bool Chosen(const CItem* item) { return IsFlagSet(item->m_wFlags, kItemChosen); }

TEST(ItemExtension, Table) {
  const double nv = NoValue();
  struct Case {
    double quantity, unitPrice, extension;
    int extensionDecimals;
    double wantUnitPrice, wantExtension;
  } cases[] = {
      {3, 1.255, 0, 2, 1.255, 3.77},  // 3.765 rounds up with the 0.5001 rule
      {2, 1.5, 99, 2, 1.5, 3},
      {4, nv, 10, 2, 2.5, 10},        // unit price from the extension
      {3, nv, 10, 2, 3.33, 10},       // rounded with the extension's decimals
      {4, nv, 0, 2, nv, nv},          // no extension to divide
      {nv, 2, 5, 2, 2, nv},
      {0, nv, 10, 2, nv, 10},         // a quantity of 0 gives no price, not an infinite one
      {1e300, 1e300, 0, 2, 1e300, nv},  // the product overflows
  };
  for (const Case& c : cases) {
    CContract contract;
    contract.byExtensionDecimals = static_cast<std::uint8_t>(c.extensionDecimals);
    // Differs from the extension's 2 decimals on purpose: 10 / 3 must become 3.33 and not 3.3333,
    // which shows which setting rounds a derived unit price.
    contract.byUnitPriceDecimals = 4;
    CItem item;
    item.fQuantity = c.quantity;
    item.fUnitPrice = c.unitPrice;
    item.fExtension = c.extension;
    EXPECT_EQ(CalcItemExtension(contract, item), 0);
    // Missing values are matched through HasValue, so the comparison does not depend on how a
    // missing value is represented.
    const auto same = [](double got, double want) { return HasValue(want) ? got == want : !HasValue(got); };
    EXPECT_TRUE(same(item.fUnitPrice, c.wantUnitPrice)) << c.quantity << " " << item.fUnitPrice;
    EXPECT_TRUE(same(item.fExtension, c.wantExtension)) << c.quantity << " " << item.fExtension;
  }

  CContract contract;
  CItem section;
  section.m_wFlags = Bit(kItemSection);
  section.fQuantity = 2;
  section.fUnitPrice = 3;
  section.fExtension = 7;
  // A product would give 6; the 7 stays because a section's extension is the sum of its items, not
  // quantity times price.
  CalcItemExtension(contract, section);
  EXPECT_EQ(section.fExtension, 7);
}

TEST(ItemExtension, RoundingOfTypedValuesNeedsAnItemAndAValue) {
  CItem item;
  EXPECT_EQ(RoundQuantity(nullptr, &item, 2.345, 2), 2.35);
  EXPECT_EQ(RoundUnitPrice(nullptr, &item, 2.3449, 3), 2.345);
  // Without an item the value comes back unrounded, whereas the null contract in the calls above
  // does not prevent rounding.
  EXPECT_EQ(RoundQuantity(nullptr, nullptr, 2.345, 2), 2.345);
  EXPECT_FALSE(HasValue(RoundUnitPrice(nullptr, &item, NoValue(), 2)));
}

// An unpriced row never counts. A priced one does, unless it is a fixed price item whose price was
// not entered; the section flag lifts that exclusion.
TEST(ItemExtension, WhichItemsCount) {
  struct Case {
    std::uint16_t flags;
    bool priced;
    bool counts;
  } cases[] = {
      {0, true, true},
      {Bit(kItemLumpSum), true, true},
      {Bit(kItemFixedPrice), true, false},
      {static_cast<std::uint16_t>(Bit(kItemFixedPrice) | Bit(kItemPriceEntered)), true, true},
      {static_cast<std::uint16_t>(Bit(kItemFixedPrice) | Bit(kItemSection)), true, true},
      {0, false, false},
      {static_cast<std::uint16_t>(Bit(kItemFixedPrice) | Bit(kItemPriceEntered)), false, false},
  };
  for (const Case& c : cases) {
    CItem item;
    item.m_wFlags = c.flags;
    item.fExtension = c.priced ? 5 : NoValue();
    EXPECT_EQ(ItemCountsInTotal(item), c.counts) << c.flags << " " << c.priced;
  }
}

TEST(SectionTotal, CountsPlainLumpSumEnteredFixedPriceOptionAndTheCheapestAlternate) {
  CContract contract;
  AddItem(contract, 1000);  // before the first section: in no total
  CItem* section = AddSection(contract);
  AddItem(contract, 100);
  AddItem(contract, 50, Bit(kItemLumpSum));
  AddItem(contract, 30, Bit(kItemFixedPrice));  // price not entered
  AddItem(contract, 20, static_cast<std::uint16_t>(Bit(kItemFixedPrice) | Bit(kItemPriceEntered)));
  AddItem(contract, 5, Bit(kItemOption), "09A");
  CItem* a1 = AddItem(contract, 60, kAlt, "01A");
  CItem* b = AddItem(contract, 90, kAlt, "01b");
  // Codes are compared without regard to case, and rows of one code are added before they compete:
  // 60 + 40 = 100 loses to the 90 of 01b, although each row alone is cheaper.
  CItem* a2 = AddItem(contract, 40, kAlt, "01a");  // joins 01A: 100 in all
  // A stale flag on a row that will lose: the recalculation has to clear it as well as set the
  // winner's.
  SetFlag(&a1->m_wFlags, kItemChosen, 1);
  CItem* next = AddSection(contract);
  AddItem(contract, 7);

  // The result tells whether anything changed, which is why the same call gives false further
  // down.
  EXPECT_TRUE(RecalcContract(contract));
  // The 30 is missing because its fixed price was not entered, and the 100 of 01A because it lost.
  EXPECT_EQ(section->fExtension, 100 + 50 + 20 + 5 + 90);
  EXPECT_EQ(next->fExtension, 7);
  EXPECT_EQ(contract.fContractTotal, 265 + 7);
  EXPECT_TRUE(Chosen(b));
  EXPECT_FALSE(Chosen(a1));
  EXPECT_FALSE(Chosen(a2));
  EXPECT_EQ(contract.m_Items.GetAt(0)->fExtension, 1000);

  EXPECT_FALSE(RecalcContract(contract));  // nothing changes the second time
  // Row 4 is an item within the first section, so any row of a section can be given to have that
  // section totalled.
  EXPECT_FALSE(CalcSectionTotal(contract, 4));
  EXPECT_EQ(section->fExtension, 265);
}

TEST(SectionTotal, AlternateResolution) {
  struct Row {
    const char* code;
    double price;  // NoValue: unpriced
    std::uint16_t extra;
  };
  const double nv = NoValue();
  // The chosen list has one entry per row, in row order. An entry for a row without the alternate
  // flag is only a placeholder, as the check below passes over it.
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<bool> chosen;
    double total;
  } cases[] = {
      {"lower wins", {{"01A", 100, 0}, {"01B", 90, 0}}, {false, true}, 90},
      {"a tie goes to the code met later", {{"01A", 90, 0}, {"01B", 90, 0}}, {false, true}, 90},
      {"the same tie in the other order", {{"01B", 90, 0}, {"01A", 90, 0}}, {false, true}, 90},
      {"an unpriced row takes its code out", {{"01A", 10, 0}, {"01A", nv, 0}, {"01B", 90, 0}},
       {false, false, true}, 90},
      {"no priced code: none chosen", {{"01A", nv, 0}, {"01B", nv, 0}}, {false, false}, 0},
      {"groups compete apart", {{"01A", 5, 0}, {"02A", 7, 0}, {"01B", 6, 0}, {"02B", 3, 0}},
       {true, false, false, true}, 8},
      {"three letters", {{"01A", 30, 0}, {"01B", 10, 0}, {"01C", 20, 0}}, {false, true, false}, 10},
      {"taken as plain: counts though its code lost",
       {{"01A", 100, Bit(kItemAlternateAsPlain)}, {"01B", 90, 0}}, {true, true}, 190},
      {"taken as plain without a price: not chosen",
       {{"01A", nv, Bit(kItemAlternateAsPlain)}, {"01B", 90, 0}}, {false, true}, 90},
      {"an option competes in its group", {{"01A", 50, 0}, {"01B", 40, static_cast<std::uint16_t>(Bit(kItemOption))}},
       {false, true}, 40},
  };
  for (const Case& c : cases) {
    CContract contract;
    CItem* section = AddSection(contract);
    std::vector<CItem*> items;
    for (const Row& row : c.rows) {
      // An option row is not an alternate.
      const std::uint16_t flags = (row.extra & Bit(kItemOption)) ? row.extra : static_cast<std::uint16_t>(kAlt | row.extra);
      // An unpriced row lacks its quantity as well as its price, so no extension can be computed
      // for it.
      items.push_back(AddRow(contract, flags, row.code, HasValue(row.price) ? 1 : nv, row.price));
    }
    RecalcContract(contract);
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The option row's part in the competition shows only in the total: 40 and not 50 or 90.
      if (IsFlagSet(items[i]->m_wFlags, kItemAlternate)) {
        EXPECT_EQ(Chosen(items[i]), c.chosen[i]) << c.name << " " << i;
      }
    }
    EXPECT_EQ(section->fExtension, c.total) << c.name;
  }
}

TEST(ContractTotal, AlternateSectionsAndSectionsWithoutPricedItems) {
  CContract contract;
  AddItem(contract, 1000);
  AddSection(contract);
  AddItem(contract, 100);
  CItem* s2 = AddSection(contract, kAlt, "02A");
  AddItem(contract, 500);
  CItem* s3 = AddSection(contract, kAlt, "02B");
  AddItem(contract, 300);
  AddItem(contract, 100);
  CItem* s4 = AddSection(contract, kAlt, "03A");  // nothing priced: out of the competition
  AddRow(contract, 0, nullptr, NoValue(), NoValue());
  CItem* s5 = AddSection(contract, kAlt, "03B");
  AddItem(contract, 50);
  CItem* empty = AddSection(contract, kAlt, "04A");  // no items at all

  EXPECT_TRUE(RecalcContract(contract));
  EXPECT_EQ(s4->fExtension, 0);
  // Section 02B costs 300 + 100 = 400 and beats the 500 of 02A. 03A totals 0 but has no priced
  // item, so it cannot undercut the 50 of 03B. The 1000 stands before the first section and is in
  // no total.
  EXPECT_EQ(contract.fContractTotal, 100 + 400 + 50);
  EXPECT_FALSE(Chosen(s2));
  EXPECT_TRUE(Chosen(s3));
  EXPECT_FALSE(Chosen(s4));
  EXPECT_TRUE(Chosen(s5));
  // Being alone in its group is not enough to be chosen; a section also needs a priced item.
  EXPECT_FALSE(Chosen(empty));

  // The other section of the pair becomes cheaper: the chosen flags swap.
  contract.m_Items.GetAt(4)->fUnitPrice = 350;
  // Row 4 is the single item of 02A. Only its unit price was altered, so the change must pass
  // through its extension and the section's 350, now below 400, to reach the flags and the total.
  EXPECT_TRUE(RecalcContract(contract));
  EXPECT_TRUE(Chosen(s2));
  EXPECT_FALSE(Chosen(s3));
  EXPECT_EQ(contract.fContractTotal, 100 + 350 + 50);
}

TEST(SectionTotal, FindsItsSectionAndLeavesRowsBeforeTheFirstSection) {
  CContract contract;
  CItem* first = AddItem(contract, 1000);
  AddItem(contract, 10);
  CItem* section = AddSection(contract);
  AddItem(contract, 20);
  AddItem(contract, 30);
  // CalcSectionTotal only adds up extensions that are already there, so they are computed first.
  for (const auto& item : contract.m_Items) CalcItemExtension(contract, *item);

  EXPECT_EQ(FindSectionStart(contract, 4), 2);
  EXPECT_EQ(FindSectionStart(contract, 2), 2);
  // The result 0 has two meanings: a section at row 0, or no section found. Callers have to look
  // at the row's section flag, as the two calculations for index 1 below show.
  EXPECT_EQ(FindSectionStart(contract, 1), 0);
  // An index past the end is searched from the last row backwards.
  EXPECT_EQ(FindSectionStart(contract, 99), 2);
  CalcSectionTotal(contract, 4);
  EXPECT_EQ(section->fExtension, 50);
  // The row found for an index before any section is an item: it keeps its extension.
  CalcSectionTotal(contract, 1);
  EXPECT_EQ(first->fExtension, 1000);

  CContract leading;
  // Here row 0 really is a section, so the same result of 0 leads to a total being written.
  CItem* top = AddSection(leading);
  AddItem(leading, 4);
  for (const auto& item : leading.m_Items) CalcItemExtension(leading, *item);
  CalcSectionTotal(leading, 1);
  EXPECT_EQ(top->fExtension, 4);
}

TEST(Alternates, GroupsAndCounts) {
  CContract contract;
  AddItem(contract, 1, kAlt, "01A");
  AddItem(contract, 1, kAlt, "01B");
  AddItem(contract, 1, kAlt, "01a");
  AddItem(contract, 1, kAlt, "02A");
  AddItem(contract, 1, kAlt, "01");   // a code without a letter counts as one more
  AddSection(contract, kAlt, "01C");  // ends the rows of the first item's section
  AddItem(contract, 1, kAlt, "01D");
  AddSection(contract, kAlt, "01E");
  AddSection(contract, kAlt, "01c");
  AddSection(contract, 0, nullptr);

  // Distinct codes of the row's group are counted, not rows: 01A, 01B and the bare 01 make 3,
  // since 01a repeats 01A. 01D belongs to a later section and is left out.
  EXPECT_EQ(CountAlternates(contract, 0), 3);
  EXPECT_EQ(CountAlternates(contract, 1), 3);
  EXPECT_EQ(CountAlternates(contract, 3), 1);
  // A section row is compared with section rows of the whole contract, so the item 01D does not
  // count here either.
  EXPECT_EQ(CountAlternates(contract, 5), 2);  // the section rows 01C, 01E, 01c
  EXPECT_EQ(CountAlternates(contract, 9), 0);
  EXPECT_EQ(CountAlternates(contract, 42), 0);

  // Room for the two characters of the group and the terminating null.
  char group[3];
  EXPECT_STREQ(GetAlternateGroup(group, contract, 2), "01");
  EXPECT_STREQ(GetAlternateGroup(group, contract, 9), "");
  EXPECT_TRUE(SameAlternateGroup(contract, 0, 2));
  EXPECT_FALSE(SameAlternateGroup(contract, 0, 3));
  // A row without a group matches nothing, not even itself.
  EXPECT_FALSE(SameAlternateGroup(contract, 9, 9));

  // The given example: 01A, 01B, 01A, 02A gives 2.
  CContract example;
  for (const char* code : {"01A", "01B", "01A", "02A"}) AddItem(example, 1, kAlt, code);
  EXPECT_EQ(CountAlternates(example, 0), 2);
}

TEST(Alternates, ResolveWithInvalidNodesTakenOut) {
  AlternateList list;
  list.push_front({"01A", 5, true});
  list.push_front({"01B", 0, false});  // would win if it stayed
  // Resolving changes the list, so the copy is taken first to run the same nodes both ways:
  // dropping the invalid one leaves 01A as winner, keeping it lets 01B win with 0 against 5.
  AlternateList kept = list;
  ResolveAlternates(kept, false);
  ResolveAlternates(list, true);

  CItem a;
  a.m_wFlags = kAlt;
  a.pszAltCode = strdup("01a");
  CItem b;
  b.m_wFlags = kAlt;
  b.pszAltCode = strdup("01B");
  CItem unknown;
  unknown.m_wFlags = kAlt;
  unknown.pszAltCode = strdup("05A");
  EXPECT_TRUE(IsAlternateChosen(list, a));
  EXPECT_FALSE(IsAlternateChosen(list, b));
  EXPECT_FALSE(IsAlternateChosen(kept, a));
  EXPECT_TRUE(IsAlternateChosen(kept, b));
  // A code that is not in the list counts as not chosen.
  EXPECT_FALSE(IsAlternateChosen(list, unknown));
}

}  // namespace
