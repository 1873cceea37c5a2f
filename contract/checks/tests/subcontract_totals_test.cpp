/*
 * Checks how subcontract amounts are summed and written back into the text cells of a contract's
 * layer. Each test builds rows, links them to their parents where tiers matter, runs the
 * calculation and reads the cells and the layer's total. An amount comes either from the text in
 * cell 17 or from the row's sub-items, and only top-level rows add to the total.
 */
#include "contract/checks/subcontract_totals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "testsupport/layer_fixture.h"

namespace {

constexpr int kColumns = 63;  // through cell 62

// The contract owns the layer and the raw pointer only borrows it. With a contract total of 10000,
// an amount of 100 is one percent.
struct Fixture {
  CContract contract;
  CWinMeta* layer;
  Fixture() {
    contract.m_pWinMeta = std::make_unique<CWinMeta>();
    layer = contract.m_pWinMeta.get();
    AddColumns(*layer, kColumns);
    contract.fContractTotal = 10000;
    contract.byExtensionDecimals = 2;
  }
  // A row whose amount is typed into cell 17.
  CSubcontract* Typed(const char* number, const char* amount, const char* parent = "") {
    CSubcontract* row = AddRow(*layer, number, parent);
    // With the flag cleared, the amount is read from cell 17 instead of being summed from
    // sub-items and written over it.
    SetFlag(&row->m_wFlags, kSubUsesSubItems, 0);
    row->SetCellText(amount, kAmountColumn);
    return row;
  }
};

std::string Cell(const CSubcontract* row, int column) {
  const char* text = row->GetCellText(column);
  return text != nullptr ? text : "<null>";
}

TEST(SubcontractTotals, TopLevelRowsAddUpWithTheSixtyPercentRule) {
  Fixture f;
  CSubcontract* first = f.Typed("00000001", "$1,000.00");
  CSubcontract* second = f.Typed("00000002", " 500 ");
  second->SetUsesSixty(true);
  CSubcontract* child = f.Typed("00000003", "300", "00000001");
  f.layer->ResolveParents();
  ASSERT_EQ(child->GetParent(), first);

  CalcSubcontractTotals(&f.contract);
  // 1000 in full plus 60 percent of 500 gives 1300; the child's 300 is left out because it has a
  // parent.
  EXPECT_EQ(f.layer->fSubcontractedTotal, 1300);
  for (const CSubcontract* row : {first, second, child}) {
    // These three cells hold figures of the whole layer, repeated on every row: 3 rows, 1300 of
    // 10000 as 13 percent, and the total itself.
    EXPECT_EQ(Cell(row, 18), "3");
    EXPECT_EQ(Cell(row, 19), "13.000000");
    EXPECT_EQ(Cell(row, 21), "1300.000000");
  }
  EXPECT_EQ(Cell(first, 62), "10.000000");
  // The row's own percentage uses its full amount: 500 of 10000 is 5, not the 3 that the sixty
  // percent rule would give.
  EXPECT_EQ(Cell(second, 62), "5.000000");
  EXPECT_EQ(Cell(child, 62), "3.000000");
  EXPECT_EQ(Cell(first, 17), "$1,000.00");  // a typed amount is only read
  EXPECT_EQ(Cell(first, 61), "<null>");
  EXPECT_FALSE(IsFlagSet(f.contract.m_wFlags, kContractModified));
}

TEST(SubcontractTotals, RowsUsingSubItemsSumThemThroughTheirAncestors) {
  Fixture f;
  CSubcontract* prime = AddRow(*f.layer, "00000001");
  CSubItem* a = prime->AddSubItem("0010");
  a->m_fExt = 1234.5;
  a->m_fDBEPayAmount = 10;
  CSubItem* b = prime->AddSubItem("0020");
  b->m_fExt = 100;
  b->m_fDBEPayAmount = 0.25;
  prime->AddSubItem("0030")->m_fExt = NoValue();  // unpriced: adds nothing
  // Uses sub-items itself, but its parent does not: its typed amount counts, and as a lower
  // tier it is not added.
  CSubcontract* plainParent = f.Typed("00000002", "200");
  CSubcontract* tier = AddRow(*f.layer, "00000003", "00000002");
  tier->SetCellText("50", kAmountColumn);
  tier->AddSubItem("0010")->m_fExt = 999;
  CSubcontract* subTier = AddRow(*f.layer, "00000004", "00000001");
  subTier->AddSubItem("0010")->m_fExt = 40;
  f.layer->ResolveParents();

  CalcSubcontractTotals(&f.contract);
  EXPECT_EQ(Cell(prime, 17), "$1,334.50");
  EXPECT_EQ(Cell(prime, 61), "$10.25");
  // The text stays exactly as typed, without money form, which shows that the 999 of its sub-item
  // was neither summed nor written.
  EXPECT_EQ(Cell(tier, 17), "50");
  EXPECT_EQ(Cell(tier, 61), "<null>");
  EXPECT_EQ(Cell(subTier, 17), "$40.00");
  EXPECT_EQ(Cell(subTier, 62), "0.400000");
  EXPECT_EQ(Cell(plainParent, 62), "2.000000");
  // Only the two top-level rows are added; the tiers' 50 and 40 are not.
  EXPECT_DOUBLE_EQ(f.layer->fSubcontractedTotal, 1334.5 + 200);

  // An empty sub-item list gives an amount of 0 in money form.
  prime->RemoveSubItem("0010");
  prime->RemoveSubItem("0020");
  prime->RemoveSubItem("0030");
  CalcSubcontractTotals(&f.contract);
  EXPECT_EQ(Cell(prime, 17), "$0.00");
  EXPECT_EQ(f.layer->fSubcontractedTotal, 200);
}

TEST(SubcontractTotals, WithoutAContractTotalPercentagesAreZero) {
  for (double contractTotal : {0.0, NoValue()}) {
    Fixture f;
    f.contract.fContractTotal = contractTotal;
    CSubcontract* row = f.Typed("00000001", "700");
    CalcSubcontractTotals(&f.contract);
    EXPECT_EQ(Cell(row, 19), "0.000000");
    // Both percentages are zero, but the two cells differ in their text form.
    EXPECT_EQ(Cell(row, 62), "0");
    EXPECT_EQ(Cell(row, 21), "700.000000");
  }
}

TEST(SubcontractTotals, CellsARowLacksAreNotWritten) {
  Fixture f;
  CSubcontract* shortRow = f.layer->AddSubcontract(-1, 18);  // cells 0 to 17
  SetFlag(&shortRow->m_wFlags, kSubUsesSubItems, 0);
  shortRow->SetCellText("250", kAmountColumn);
  CSubcontract* noCells = f.layer->AddSubcontract(-1, 0);
  noCells->AddSubItem("0010")->m_fExt = 5;
  CalcSubcontractTotals(&f.contract);
  EXPECT_EQ(shortRow->m_Cells.GetSize(), 18);
  EXPECT_EQ(noCells->m_Cells.GetSize(), 0);
  // The missing cells limit only what is written: 250 typed plus 5 from the sub-item of the row
  // without cells still makes 255.
  EXPECT_EQ(f.layer->fSubcontractedTotal, 255);
}

TEST(SubcontractTotals, NothingToComputeWithoutALayerOrRows) {
  CalcSubcontractTotals(nullptr);
  CContract contract;
  CalcSubcontractTotals(&contract);
  EXPECT_EQ(contract.GetWinMeta(), nullptr);

  Fixture f;
  // A leftover total shows that a layer without rows is set to 0 rather than skipped.
  f.layer->fSubcontractedTotal = 42;
  CalcSubcontractTotals(&f.contract);
  EXPECT_EQ(f.layer->fSubcontractedTotal, 0);
}

TEST(SubcontractTotals, AllComplete) {
  Fixture f;
  // With no rows there is none incomplete, so the answer is true.
  EXPECT_TRUE(AllSubcontractsComplete(&f.contract));
  CSubcontract* a = AddRow(*f.layer, "00000001");
  CSubcontract* b = AddRow(*f.layer, "00000002");
  SetFlag(&a->m_wFlags, kSubComplete, 1);
  EXPECT_FALSE(AllSubcontractsComplete(&f.contract));
  SetFlag(&b->m_wFlags, kSubComplete, 1);
  EXPECT_TRUE(AllSubcontractsComplete(&f.contract));
}

}  // namespace
