/*
 * Checks a contract as a whole: finding items, managing plates and text lists, working out what
 * remains of an item below a parent row, and copying. The Remaining tests assign item 0010 to rows
 * of one layer and compare GetRemainingQuantity and GetRemainingAmount with figures worked out by
 * hand, then hold the CRemainingQuantities table to the same results. A row's parent is only a
 * number in a cell until ResolveParents links it, so the fixture does that after each row it adds.
 */
#include "contract/records/contract.h"
#include "contract/records/remaining_quantities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "testsupport/layer_fixture.h"

namespace {

CItem* AddItem(CContract& contract, const char* lineNumber, bool section = false) {
  CItem* item = contract.m_Items.AddNew(-1);
  item->pszLineNumber = strdup(lineNumber);
  if (section) SetFlag(&item->m_wFlags, kItemSection, 1);
  return item;
}

TEST(Contract, NewContractIsEmpty) {
  CContract contract;
  EXPECT_EQ(contract.iWorkTypeFilterStartColumn, -1);
  EXPECT_TRUE(contract.m_Plates.IsEmpty());
  EXPECT_EQ(contract.GetWinMeta(), nullptr);
  EXPECT_EQ(contract.m_pWinMeta2, nullptr);
  EXPECT_EQ(contract.m_wFlags, 0);
  EXPECT_EQ(contract.pszContractID, nullptr);
  EXPECT_EQ(contract.m_Items.GetSize(), 0);
  // The change is kept in bit 0, so the flag word goes from 0 to 1 and back to 0.
  contract.SetModified(true);
  EXPECT_EQ(contract.m_wFlags, 0x0001);
  contract.SetModified(false);
  EXPECT_EQ(contract.m_wFlags, 0);
}

TEST(Contract, FindItemSkipsSectionsAndIgnoresCase) {
  CContract contract;
  AddItem(contract, "A10", true);
  CItem* item = AddItem(contract, "a10");
  AddItem(contract, "A10");
  // The section A10 stands first but is passed over. Then "a10" matches regardless of case, ahead
  // of the later A10.
  EXPECT_EQ(contract.FindItem("A10"), item);
  EXPECT_EQ(contract.FindItem("a10"), item);
  // The whole line number has to match; a leading part is not enough.
  EXPECT_EQ(contract.FindItem("A1"), nullptr);
  EXPECT_EQ(contract.FindItem(nullptr), nullptr);
  contract.m_Items.AddNew(-1);  // an item without a line number
  // An item with no line number is not the same as one with an empty number, so the empty text
  // finds nothing.
  EXPECT_EQ(contract.FindItem(""), nullptr);
}

TEST(Contract, TemplateSections) {
  CContract contract;
  CPlate* header = contract.AddPlate("HEADER", "{CONTRACT_ID}");
  EXPECT_EQ(contract.FindPlate("HEADER"), header);
  EXPECT_STREQ(header->pszText, "{CONTRACT_ID}");
  EXPECT_EQ(contract.AddPlate("EMPTY", nullptr)->pszText, nullptr);
  contract.AddPlate("FOOTER", "old footer");

  // The new name comes first and the present one second. HEADER's plate takes the name FOOTER and
  // pushes out the old footer, so three plates become two.
  EXPECT_TRUE(contract.RenamePlate("FOOTER", "HEADER"));
  EXPECT_EQ(contract.m_Plates.GetCount(), 2);
  EXPECT_EQ(contract.FindPlate("HEADER"), nullptr);
  EXPECT_EQ(contract.FindPlate("FOOTER"), header);
  EXPECT_STREQ(header->pszText, "{CONTRACT_ID}");

  // No plate is called HEADER any more, so there is nothing to rename and the count stays 2.
  EXPECT_FALSE(contract.RenamePlate("OTHER", "HEADER"));
  EXPECT_EQ(contract.m_Plates.GetCount(), 2);
  // Renaming a plate to its own name must not delete it as if it were the plate being pushed out.
  EXPECT_TRUE(contract.RenamePlate("FOOTER", "FOOTER"));
  EXPECT_EQ(contract.FindPlate("FOOTER"), header);
  CContract own;
  own.AddPlate("a section name long enough for the heap", "x");
  // This key points into the map's own entry, so RenamePlate must not read it after that entry is
  // gone. The name is too long for a string's internal buffer, so a stale pointer would refer to
  // freed memory.
  const char* key = own.m_Plates.begin()->key.c_str();
  EXPECT_TRUE(own.RenamePlate(key, key));
  EXPECT_NE(own.FindPlate("a section name long enough for the heap"), nullptr);

  CPlate* replaced = contract.AddPlate("FOOTER", "new");
  EXPECT_EQ(contract.m_Plates.GetCount(), 2);
  EXPECT_STREQ(contract.FindPlate("FOOTER")->pszText, "new");
  EXPECT_EQ(contract.FindPlate("FOOTER"), replaced);

  EXPECT_TRUE(contract.RemovePlate("EMPTY"));
  EXPECT_FALSE(contract.RemovePlate("EMPTY"));
  EXPECT_EQ(contract.m_Plates.GetCount(), 1);
}

TEST(Contract, StringListsAndPickListsAreSeparate) {
  CContract contract;
  contract.NewStringArray("UNITS", kSavedLists)->Add("LF");
  // Asking again for a name in use drops the old list along with its LF; the count stays 1 and the
  // new list is empty.
  CSAStringArray* fresh = contract.NewStringArray("UNITS", kSavedLists);
  EXPECT_EQ(contract.m_StringLists.GetCount(), 1);
  EXPECT_EQ(contract.GetStringArray("UNITS", kSavedLists), fresh);
  EXPECT_TRUE(fresh->IsEmpty());

  EXPECT_EQ(contract.GetStringArray("UNITS", kPickLists), nullptr);
  CSAStringArray* picks = contract.NewStringArray("UNITS", 7);  // any value but 0 is the pick lists
  EXPECT_EQ(contract.GetStringArray("UNITS", kPickLists), picks);
  EXPECT_NE(picks, fresh);
  EXPECT_EQ(contract.GetStringArray("units", kSavedLists), nullptr);
}

// Item 0010 with quantity 100 and extension 5,000 assigned below a prime layer.
class Remaining : public ::testing::Test {
 protected:
  // What remains of the item's quantity below the parent (null: the top level).
  struct RemainingCase {
    const CItem* item;
    const CSubcontract* parent;
    double remaining;
  };

  void SetUp() override {
    item = AddItem(contract, "0010");
    item->fQuantity = 100;
    item->fExtension = 5000;
    contract.m_pWinMeta = std::make_unique<CWinMeta>();
    // Four columns are the least that reach cell 3, which holds the parent's number.
    AddColumns(*contract.m_pWinMeta, 4);
  }
  CSubItem* Assign(CSubcontract* row, double quantity, double amount) {
    // AddSubItem replaces one already held, so a second call for the same row starts with clear
    // flags.
    CSubItem* subItem = row->AddSubItem("0010");
    subItem->m_fQuan = quantity;
    subItem->m_fExt = amount;
    return subItem;
  }
  CSubcontract* Row(const char* number, const char* parent = "") {
    CSubcontract* row = AddRow(*contract.m_pWinMeta, number, parent);
    // Run after every row, so that a test can rely on the parent link at once.
    contract.m_pWinMeta->ResolveParents();
    return row;
  }
  CContract contract;
  CItem* item = nullptr;
};

TEST_F(Remaining, TopLevelSkipsPartialAssignments) {
  Assign(Row("00000001"), 30, 1500);
  CSubItem* partial = Assign(Row("00000002"), 20, 1000);
  SetFlag(&partial->m_wFlags, kSubItemPartial, 1);
  // 100 - 30 = 70, and for the amount 5,000 - 1,500 = 3,500; the partial 20 and 1,000 are not
  // taken off.
  EXPECT_EQ(contract.GetRemainingQuantity(item, nullptr), 70);
  EXPECT_EQ(contract.GetRemainingAmount(item, nullptr), 3500);
  // Without an item there is nothing to share out, so the answer is 0.
  EXPECT_EQ(contract.GetRemainingQuantity(nullptr, nullptr), 0);
}

TEST_F(Remaining, BelowAParentCountsOnlyItsDirectChildrenThatUseSubItems) {
  CSubcontract* parent = Row("00000001");
  Assign(parent, 50, 2500);
  CSubcontract* child = Row("00000002", "00000001");
  Assign(child, 10, 500);
  CSubcontract* grandchild = Row("00000003", "00000002");
  Assign(grandchild, 5, 250);  // not a direct child of the parent
  CSubcontract* itemless = Row("00000004", "00000001");
  Assign(itemless, 15, 750);
  SetFlag(&itemless->m_wFlags, kSubUsesSubItems, 0);
  Assign(Row("00000005", "00000001"), 45, 2250);
  // The parent's 50 less 10 and 45 from the two children that count gives -5. The itemless row's
  // 15 and the grandchild's 5 stay out, and the result is not cut off at 0.
  EXPECT_EQ(contract.GetRemainingQuantity(item, parent), -5);  // over-committed
  EXPECT_EQ(contract.GetRemainingAmount(item, parent), -250);
  // One level down the child's own 10 is the starting figure, and the grandchild's 5 comes off it.
  EXPECT_EQ(contract.GetRemainingQuantity(item, child), 5);
  // Only the first row is top-level, so just its 50 comes off the item's 100.
  EXPECT_EQ(contract.GetRemainingQuantity(item, nullptr), 50);

  SetFlag(&parent->m_wFlags, kSubUsesSubItems, 0);  // the children inherit the lack of sub-items
  EXPECT_EQ(contract.GetRemainingQuantity(item, parent), 50);
  // The parent now falls out of the top level as well, which leaves the whole 100.
  EXPECT_EQ(contract.GetRemainingQuantity(item, nullptr), 100);
  EXPECT_EQ(contract.GetRemainingQuantity(item, Row("00000006")), 0);  // holds no sub-item to pass on
}

TEST_F(Remaining, AnOperandWithoutValueSpreadsOnlyWhenAsked) {
  CSubItem* first = Assign(Row("00000001"), 30, 1500);
  Assign(Row("00000002"), 20, 1000);
  first->m_fQuan = NoValue();
  // One assignment without a value is enough to leave the whole difference without one, whatever
  // the other row holds.
  EXPECT_FALSE(HasValue(contract.GetRemainingQuantity(item, nullptr, NoValueOperands::kSpreads)));
  // Only the quantity was marked, so the amounts still add up: 5,000 - 1,500 - 1,000 = 2,500.
  EXPECT_EQ(contract.GetRemainingAmount(item, nullptr, NoValueOperands::kSpreads), 2500);
  EXPECT_NEAR(contract.GetRemainingQuantity(item, nullptr), 80, 1e-9);  // counted as the tiny number it is

  // The starting figure can lack a value too: here it is the item's extension at the top level,
  // and below it is the parent's own sub-item.
  item->fExtension = NoValue();
  EXPECT_FALSE(HasValue(contract.GetRemainingAmount(item, nullptr, NoValueOperands::kSpreads)));
  CSubcontract* parent = Row("00000003");
  Assign(parent, 10, NoValue());
  EXPECT_FALSE(HasValue(contract.GetRemainingAmount(item, parent, NoValueOperands::kSpreads)));
  EXPECT_EQ(contract.GetRemainingQuantity(item, parent, NoValueOperands::kSpreads), 10);
}

// The table made once gives what each look-up gives, subtracting in row order as the walk does.
TEST_F(Remaining, TheTableGivesTheLookUpsValues) {
  CSubcontract* parent = Row("00000001");
  Assign(parent, 0.3, 0);
  Assign(Row("00000002", "00000001"), 0.1, 0);
  CSubItem* partial = Assign(Row("00000003", "00000001"), 7, 0);
  // The partial 7 must come off neither the table's figure nor the look-up's.
  SetFlag(&partial->m_wFlags, kSubItemPartial, 1);
  Assign(Row("00000004", "00000001"), 0.2, 0);
  CSubcontract* itemless = Row("00000005");
  Assign(itemless, 40, 0);
  SetFlag(&itemless->m_wFlags, kSubUsesSubItems, 0);
  CItem* other = AddItem(contract, "0020");
  other->fQuantity = 8;
  // Made only after all rows, flags and items are in place, so that table and look-ups work from
  // the same state.
  const CRemainingQuantities table(contract);
  // At the top level only the parent's 0.3 comes off: the itemless 40 does not count, and rows 2
  // to 4 hang below the parent. The parent holds no 0020, so nothing of that item remains there
  // although the contract has 8.
  const RemainingCase cases[] = {
      {item, parent, 0.3 - 0.1 - 0.2},  // -2.8e-17, where 0.3 - (0.1 + 0.2) would give -5.6e-17
      {item, nullptr, 100 - 0.3},
      {item, itemless, 40},  // its own sub-item, with no children to take from it
      {other, nullptr, 8},
      {other, parent, 0},
      {nullptr, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Compared exactly, without a tolerance, so that a different order of subtraction shows even
    // in the last bits.
    EXPECT_EQ(table.Of(c.item, c.parent), c.remaining);
    EXPECT_EQ(contract.GetRemainingQuantity(c.item, c.parent), c.remaining);
  }
}

// Rows of two parents and of the top level take turns, and each holds two items: the table must
// keep each parent's and item's sub-items apart and in row order.
TEST_F(Remaining, TheTableKeepsInterleavedParentsAndItemsApart) {
  CItem* second = AddItem(contract, "0020");
  second->fQuantity = 8;
  CSubcontract* first_parent = Row("00000001");
  Assign(first_parent, 3, 0);
  first_parent->AddSubItem("0020")->m_fQuan = 3;
  CSubcontract* second_parent = Row("00000002");
  Assign(second_parent, 40, 0);
  second_parent->AddSubItem("0020")->m_fQuan = 1;
  // Each entry gives a parent number and the quantities for 0010 and 0020. No two neighbours share
  // a parent, so a table that relied on runs of equal parents would fail.
  const struct {
    const char* parent;
    double first_item;
    double second_item;
  } children[] = {
      {"00000001", 0.1, 0.7}, {"", 0.7, 0.1}, {"00000002", 1.1, 0.1}, {"00000001", 0.7, 0.1},
      {"00000002", 0.1, 0.2}, {"", 0.2, 0.7}, {"00000001", 0.2, 1.1},
  };
  // Numbers run from 3 to 9, so the single digit always completes an eight-character number.
  int number = 3;
  for (const auto& child : children) {
    CSubcontract* row = Row(("0000000" + std::to_string(number++)).c_str(), child.parent);
    Assign(row, child.first_item, 0);
    row->AddSubItem("0020")->m_fQuan = child.second_item;
  }
  const CRemainingQuantities table(contract);
  // The terms follow row order. Below the first parent stand rows 3, 6 and 9, giving 0.1, 0.7 and
  // 0.2 for 0010. At the top level the parents' own 3 and 40 come first, because rows 1 and 2
  // precede rows 4 and 8.
  const RemainingCase cases[] = {
      {item, first_parent, 3 - 0.1 - 0.7 - 0.2},  // 2, and less in any other order
      {second, first_parent, 3 - 0.7 - 0.1 - 1.1},
      {item, second_parent, 40 - 1.1 - 0.1},
      {second, second_parent, 1 - 0.1 - 0.2},
      {item, nullptr, 100 - 3 - 40 - 0.7 - 0.2},
      {second, nullptr, 8 - 3 - 1 - 0.1 - 0.7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.Of(c.item, c.parent), c.remaining) << c.item->pszLineNumber;
  }
  // Each row is also tried as a parent; those without children should have their full quantity
  // left.
  for (const auto& row : contract.m_pWinMeta->m_Rows) {
    for (const CItem* each : {item, second}) {
      EXPECT_EQ(table.Of(each, row.get()), contract.GetRemainingQuantity(each, row.get()));
    }
  }
}

TEST_F(Remaining, RemoveSubItemFromDescendants) {
  CSubcontract* top = Row("00000001");
  CSubcontract* child = Row("00000002", "00000001");
  CSubcontract* grandchild = Row("00000003", "00000002");
  CSubcontract* below = Row("00000004", "00000003");
  CSubcontract* other = Row("00000005");
  for (CSubcontract* row : {top, child, grandchild, below, other}) {
    Assign(row, 1, 1);
    row->AddSubItem("0020");
  }
  SetFlag(&grandchild->m_wFlags, kSubUsesSubItems, 0);  // it and the row below it keep theirs
  // Only the child gives up its sub-item. The cleared bit on the grandchild stops the descent,
  // which also shields the row below it; the top row is not its own descendant, and the other row
  // stands outside the tree.
  EXPECT_EQ(contract.RemoveSubItemFromDescendants("0010", top), std::vector<CSubcontract*>{child});
  // This look-up follows the same rule as the removal, so it is empty even though the grandchild
  // and the row below it still hold 0010.
  EXPECT_TRUE(contract.GetDescendantsHolding("0010", top).empty());
  EXPECT_NE(top->FindSubItem("0010"), nullptr);
  EXPECT_EQ(child->FindSubItem("0010"), nullptr);
  EXPECT_NE(grandchild->FindSubItem("0010"), nullptr);
  EXPECT_NE(below->FindSubItem("0010"), nullptr);
  EXPECT_NE(other->FindSubItem("0010"), nullptr);
  // Only the named line is removed; the child's other sub-item stays.
  EXPECT_NE(child->FindSubItem("0020"), nullptr);

  // A null row does not stand for the top level here: the top row keeps its sub-item.
  contract.RemoveSubItemFromDescendants("0010", nullptr);
  EXPECT_NE(top->FindSubItem("0010"), nullptr);
}

TEST(Contract, CopyCarriesHeaderRecordsAndLayersButNoSubItems) {
  CContract source;
  source.m_wFlags = 0x0430;
  source.iPassFileVersion = 100;
  source.iAmendCount = 2;
  source.fContractTotal = 12345.5;
  // The marker for a missing value has to survive the copy as such, not turn into 0.
  source.fExtraAmount = NoValue();
  source.iWorkTypeFilterStartColumn = 7;
  // The top bit is set, so the value would not fit a signed 32-bit integer and shows whether the
  // full unsigned range is carried.
  source.dLetingDate = 0x80000000u;
  source.pszContractID = strdup("C-101");
  source.pszPrimeName = strdup("Prime Co");
  source.pszTreeItemFormat = strdup("{ITEM_LINE_NUMBER}");
  source.iPageHeight = 66;
  source.byQuantityWidth = 15;
  source.byQuantityDecimals = 3;
  source.byExtensionDecimals = 2;
  AddItem(source, "0001", true);
  AddItem(source, "0010")->fQuantity = 4;
  source.m_Counties.AddNew()->pszCountyName = strdup("Lake");
  source.m_Sites.AddNew()->iEstimatedDays = 30;
  source.m_Notes.AddNew()->iNumber = 1;
  source.m_OtherReports.AddNew()->wNumber = 3;
  source.AddPlate("HEADER", "text");
  source.NewStringArray("UNITS", kSavedLists)->Add("LF");
  source.NewStringArray("WORK", kPickLists)->Add("01 Paving");
  source.m_pWinMeta = std::make_unique<CWinMeta>();
  AddColumns(*source.m_pWinMeta, 4);
  // The sub-item is there to show that it is left behind: the copied row must report a count of 0.
  AddRow(*source.m_pWinMeta, "00000001")->AddSubItem("0010");
  source.m_pWinMeta2 = std::make_unique<CWinMeta>();
  AddColumns(*source.m_pWinMeta2, 2);
  source.m_pWinMeta2->AddSubcontract(-1, -1);

  CContract copy;
  copy.Copy(source);
  EXPECT_EQ(copy.m_wFlags, 0x0430);
  EXPECT_EQ(copy.iPassFileVersion, 100);
  EXPECT_EQ(copy.iAmendCount, 2);
  EXPECT_EQ(copy.fContractTotal, 12345.5);
  EXPECT_FALSE(HasValue(copy.fExtraAmount));
  EXPECT_EQ(copy.iWorkTypeFilterStartColumn, 7);
  EXPECT_EQ(copy.dLetingDate, 0x80000000u);
  EXPECT_EQ(copy.iPageHeight, 66);
  EXPECT_EQ(copy.byQuantityWidth, 15);
  EXPECT_EQ(copy.byQuantityDecimals, 3);
  EXPECT_EQ(copy.byExtensionDecimals, 2);
  EXPECT_STREQ(copy.pszContractID, "C-101");
  // Equal text at a different address shows that the copy has its own string.
  EXPECT_NE(copy.pszContractID, source.pszContractID);
  EXPECT_STREQ(copy.pszPrimeName, "Prime Co");
  EXPECT_STREQ(copy.pszTreeItemFormat, "{ITEM_LINE_NUMBER}");
  // A text never set stays null and does not become an empty string.
  EXPECT_EQ(copy.pszAgency, nullptr);
  ASSERT_EQ(copy.m_Items.GetSize(), 2);
  EXPECT_TRUE(IsFlagSet(copy.m_Items.GetAt(0)->m_wFlags, kItemSection));
  EXPECT_EQ(copy.FindItem("0010")->fQuantity, 4);
  EXPECT_STREQ(copy.m_Counties.GetAt(0)->pszCountyName, "Lake");
  EXPECT_EQ(copy.m_Sites.GetAt(0)->iEstimatedDays, 30);
  EXPECT_EQ(copy.m_Notes.GetAt(0)->iNumber, 1);
  EXPECT_EQ(copy.m_OtherReports.GetAt(0)->wNumber, 3);
  ASSERT_NE(copy.FindPlate("HEADER"), nullptr);
  EXPECT_NE(copy.FindPlate("HEADER"), source.FindPlate("HEADER"));
  EXPECT_STREQ(copy.GetStringArray("UNITS", kSavedLists)->GetAt(0), "LF");
  EXPECT_STREQ(copy.GetStringArray("WORK", kPickLists)->GetAt(0), "01 Paving");
  ASSERT_NE(copy.GetWinMeta(), nullptr);
  EXPECT_NE(copy.GetWinMeta(), source.GetWinMeta());
  ASSERT_EQ(copy.GetWinMeta()->m_Rows.GetSize(), 1);
  EXPECT_STREQ(copy.GetWinMeta()->m_Rows.GetAt(0)->GetNumber(), "00000001");
  EXPECT_EQ(copy.GetWinMeta()->m_Rows.GetAt(0)->GetSubItemCount(), 0);
  ASSERT_NE(copy.m_pWinMeta2, nullptr);
  EXPECT_EQ(copy.m_pWinMeta2->GetColumnCount(), 2);
}

TEST(Contract, CopyKeepsALayerTheSourceLacks) {
  CContract source;
  CContract target;
  target.m_pWinMeta2 = std::make_unique<CWinMeta>();
  target.m_pWinMeta2->iFontSize = 10;
  // The address is kept to tell a layer left in place from one rebuilt with equal contents.
  CWinMeta* kept = target.m_pWinMeta2.get();
  target.Copy(source);
  EXPECT_EQ(target.m_pWinMeta2.get(), kept);
  EXPECT_EQ(kept->iFontSize, 10);
  // Where neither contract has a layer, copying does not create one.
  EXPECT_EQ(target.GetWinMeta(), nullptr);
}

}  // namespace
