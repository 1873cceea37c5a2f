// The sub-item grid and the sub-item editor on one fixture contract: the row map by tier, the
// values shown, the check-box rules, entries, guards and the over-commitment marks.
#include "editor/core/sub_item_editor.h"
#include "editor/core/sub_item_grid.h"

#include "contract/helpers/no_value.h"
#include "editor/core/scripted_ui_services.h"
#include "editor/core/tests/grid_contract_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace editor;
using grid_fixture::Bits;
using grid_fixture::GridContract;

// Keeps the state of each control by its id. The sets hold only ids that differ from the start
// state, so a control the editor never touched is enabled, writable, visible and unchecked.
class FakeForm : public SubItemForm {
 public:
  std::string Text(int nId) const override {
    const auto found = texts.find(nId);
    // An id that was never written reads as empty.
    return found != texts.end() ? found->second : std::string();
  }
  void SetText(int nId, const std::string& strText) override { texts[nId] = strText; }
  bool IsChecked(int nId) const override { return checked.count(nId) != 0; }
  // insert and erase return different types, so both arms are cast to void to make the conditional
  // expression valid.
  void SetChecked(int nId, bool bChecked) override { bChecked ? (void)checked.insert(nId) : (void)checked.erase(nId); }
  void Enable(int nId, bool bEnable) override { bEnable ? (void)disabled.erase(nId) : (void)disabled.insert(nId); }
  void SetReadOnly(int nId, bool bReadOnly) override { bReadOnly ? (void)readOnly.insert(nId) : (void)readOnly.erase(nId); }
  void Show(int nId, bool bShow) override { bShow ? (void)hidden.erase(nId) : (void)hidden.insert(nId); }
  void Focus(int nId) override { nFocus = nId; }
  // Only counts the request. OnQuantityError does not follow by itself, so a test that wants the
  // message calls it.
  void PostQuantityError() override { ++nPosted; }
  void RedrawItemRow(int nItem) override { redrawnItems.push_back(nItem); }
  void RedrawTree() override { ++nTreeRedraws; }

  // The mark's text, or empty while it is hidden.
  std::string Mark() const { return hidden.count(kIdOverMark) != 0 ? std::string() : Text(kIdOverMark); }

  std::map<int, std::string> texts;
  std::set<int> checked, disabled, readOnly, hidden;
  int nFocus = 0;
  int nPosted = 0;
  int nTreeRedraws = 0;
  std::vector<int> redrawnItems;
};

// Two rows without a parent are always there: top at index 0 and other at index 1. Rows a test
// adds take the next indexes, and a second argument to Row names the parent, so the first added
// row is opened with Open(2).
class SubItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = fixture.Row("00000001");
    other = fixture.Row("00000002");
    top->SetName("Acme Paving");
  }
  // The grid and editor of the row at the index, linked as the panes link them.
  void Open(int nRowIndex) {
    // The editor is attached before the grid is set up, so the lookup leads the grid to an editor
    // that already holds the same contract and row.
    editor.Attach(&fixture.contract, nRowIndex);
    grid.SetEditorLookup([this] { return &editor; });
    grid.SetupGrid(&fixture.contract, nRowIndex);
  }
  std::string Cell(int nCol, int nRow) {
    CUGCell cell;
    grid.GetCell(nCol, nRow, &cell);
    // The check-box column carries a truth value and no text, so it is spelled out to let whole
    // rows be compared as strings.
    return nCol == kSubColUse ? (cell.GetBool() ? "[x]" : "[ ]") : cell.GetText();
  }
  // Ticks or clears the row's "Use?" box as a click does; the data source's answer.
  int Tick(int nRow, bool bUse) {
    CUGCell cell;
    cell.SetBool(bUse);
    // Goes straight to the data source without moving the grid's current cell. The answer is 1 for
    // an accepted click and 0 for a refused one.
    return grid.DataSource().SetCell(kSubColUse, nRow, &cell);
  }
  // Types the text into the field and leaves it.
  bool Enter(int nId, const std::string& strText) {
    // The handlers read the form, so the text has to be there before the matching one is called.
    // Notes cannot be refused, hence the fixed true.
    form.SetText(nId, strText);
    switch (nId) {
      case kIdQuantity: return editor.OnQuantityKillFocus();
      case kIdUnitPrice: return editor.OnUnitPriceKillFocus();
      case kIdExtension: return editor.OnExtensionKillFocus();
      case kIdACol: return editor.OnAColKillFocus();
      default: editor.OnNotesKillFocus(); return true;
    }
  }
  bool Modified() const { return IsFlagSet(fixture.contract.m_wFlags, kContractModified); }
  void ClearModified() { SetFlag(&fixture.contract.m_wFlags, kContractModified, 0); }

  GridContract fixture;
  CSubcontract* top = nullptr;
  CSubcontract* other = nullptr;
  FakeForm form;
  ScriptedUiServices ui;
  // Declared after form and ui, which it points to, so that it is destroyed before them.
  SubItemEditor editor{form, &ui};
  CSubItemGrid grid{GridColoursFor(AppSettings{}, SystemColours{})};
};

TEST_F(SubItemTest, RowMapByTier) {
  CSubcontract* second = fixture.Row("00000003", "00000001");
  fixture.Row("00000004", "00000003");
  fixture.Assign(top, "0010", 40, 50);
  fixture.Assign(top, "0050", 5, 2);
  Open(0);
  EXPECT_EQ(grid.GetNumberRows(), 6);  // every item, the section row too
  EXPECT_EQ(Cell(3, 0), "==Section==");
  EXPECT_EQ(Cell(7, 0), "$7,500.00");
  // The row at index 2 lies below top, which holds items 0010 and 0050. Its two grid rows
  // therefore stand for items 1 and 5, and the row number can no longer serve as the item number.
  Open(2);
  EXPECT_EQ(grid.GetNumberRows(), 2);  // only what the parent holds, no section rows
  EXPECT_EQ(grid.DataSource().ItemOfRow(1), 5);
  EXPECT_EQ(grid.DataSource().RowOfItem(5), 1);
  EXPECT_EQ(second->GetParent(), top);
  Open(3);  // the parent holds nothing: no rows, and nothing reads row -1
  EXPECT_EQ(grid.GetNumberRows(), 0);
  EXPECT_EQ(grid.DataSource().ItemOfRow(-1), -1);
  // Moving the cursor in an empty grid must not select an item in the editor.
  grid.GotoCell(1, 0);
  EXPECT_EQ(editor.ItemRow(), -1);
  EXPECT_EQ(Cell(2, 0), "");
}

TEST_F(SubItemTest, ValuesByUsedParentAndRemaining) {
  // Takes 40 of the item's 100, which leaves the 60 expected in row 1.
  fixture.Assign(other, "0010", 40, 50);
  CSubItem* own = fixture.Assign(top, "0050", 4, 3);
  own->m_fDBEPayAmount = 7;
  Open(0);
  using Row = std::vector<std::string>;
  auto row = [&](int r) {
    Row texts;
    for (int c = 0; c < kSubGridColumns; ++c) texts.push_back(Cell(c, r));
    return texts;
  };
  // Unassigned: what is left of the item, its price and extension, no A Col.
  EXPECT_EQ(row(1), (Row{" ", "[ ]", "0010", "N-0010", "60.000", "EACH", "$50.00", "$5,000.00", "$0.00", "Asphalt"}));
  // Assigned but not complete: marked.
  EXPECT_EQ(row(5), (Row{"X", "[x]", "0050", "N-0050", "4.000", "EACH", "$3.00", "$12.00", "$7.00", "Signs"}));
  SetFlag(&own->m_wFlags, kSubItemComplete, 1);
  EXPECT_EQ(Cell(0, 5), " ");

  // Below a parent: its share's price and extension, and what is left of its quantity.
  CSubcontract* second = fixture.Row("00000003", "00000002");
  // The parent holds 40 of the item and this sibling takes 15, so 25 are left for the row at index
  // 2. The extension shown is the parent's 40 at 50, which is 2,000.
  fixture.Assign(fixture.Row("00000004", "00000002"), "0010", 15, 50);
  (void)second;
  Open(2);
  EXPECT_EQ(row(0), (Row{" ", "[ ]", "0010", "N-0010", "25.000", "EACH", "$50.00", "$2,000.00", "$0.00", "Asphalt"}));
}

TEST_F(SubItemTest, TickingUseAssignsThatRowsItemWhicheverRowIsCurrent) {
  fixture.Assign(other, "0010", 40, 50);
  Open(0);
  // Puts the cursor on a different row from the one ticked. If the data source used the current
  // row, item 0050 would be assigned instead.
  grid.GotoCell(2, 5);  // the current row shows item 0050
  EXPECT_EQ(Tick(1, true), 1);
  const CSubItem* subItem = top->FindSubItem("0010");
  ASSERT_NE(subItem, nullptr);
  // 100 less the other row's 40 gives 60, and 60 at the item's price of 50 gives the extension of
  // 3,000.
  EXPECT_EQ(subItem->m_fQuan, 60);
  EXPECT_EQ(subItem->m_fUP, 50);
  EXPECT_EQ(subItem->m_fExt, 3000);
  EXPECT_EQ(subItem->m_strUnitType, "EACH");
  EXPECT_EQ(top->FindSubItem("0050"), nullptr);
  EXPECT_TRUE(Modified());
  EXPECT_EQ(editor.ItemRow(), 1);
  EXPECT_TRUE(form.IsChecked(kIdSubcontractItem));
  EXPECT_EQ(form.Text(kIdQuantity), "60.000");
  EXPECT_EQ(form.redrawnItems.back(), 1);
  EXPECT_GE(form.nTreeRedraws, 1);
  EXPECT_EQ(Cell(kSubColUse, 1), "[x]");
  EXPECT_TRUE(IsFlagSet(subItem->m_wFlags, kSubItemComplete));

  EXPECT_EQ(Tick(1, false), 1);
  EXPECT_EQ(top->FindSubItem("0010"), nullptr);
}

TEST_F(SubItemTest, SetCellRefusals) {
  CSubItem* taken = fixture.Assign(top, "0010", 100, 50);
  SetFlag(&taken->m_wFlags, kSubItemFromTarnhold, 1);
  Open(0);
  CUGCell cell;
  cell.SetBool(true);
  EXPECT_EQ(grid.DataSource().SetCell(2, 5, &cell), 0);  // not the "Use?" column
  EXPECT_EQ(Tick(0, true), 0);                           // a section row
  // The protection needs both flags, the one on the sub-item and the one on the contract. Further
  // down, clearing the contract's flag alone lets the same click through.
  SetFlag(&fixture.contract.m_wFlags, kContractOnlyAmountChanges, 1);
  EXPECT_EQ(Tick(1, false), 0);  // taken over from Tarnhold
  EXPECT_NE(top->FindSubItem("0010"), nullptr);
  SetFlag(&fixture.contract.m_wFlags, kContractOnlyAmountChanges, 0);
  EXPECT_EQ(Tick(1, false), 1);
  EXPECT_EQ(top->FindSubItem("0010"), nullptr);
}

TEST_F(SubItemTest, RemovalReachesDescendantsUnlessOneIsProtected) {
  CSubcontract* second = fixture.Row("00000003", "00000001");
  CSubcontract* third = fixture.Row("00000004", "00000003");
  fixture.Assign(top, "0010", 50, 50);
  fixture.Assign(second, "0010", 50, 50);
  // Only the deepest of the three rows holds a protected sub-item, so the refusal has to come from
  // looking through the whole branch below the clicked row.
  CSubItem* deep = fixture.Assign(third, "0010", 50, 50);
  SetFlag(&deep->m_wFlags, kSubItemFromTarnhold, 1);
  SetFlag(&deep->m_wFlags, kSubItemComplete, 1);
  SetFlag(&fixture.contract.m_wFlags, kContractOnlyAmountChanges, 1);
  Open(0);
  EXPECT_EQ(Tick(1, false), 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, kProtectedBelowText);
  // The branch must be checked before anything is removed. Removing on the way down would already
  // have taken the item from the upper two rows.
  for (CSubcontract* row : {top, second, third}) EXPECT_NE(row->FindSubItem("0010"), nullptr);
  // The refused click must not leave the box cleared while the item is still assigned.
  EXPECT_TRUE(form.IsChecked(kIdSubcontractItem));

  // Without the protection the whole branch loses the item, and each touched row is recomputed.
  SetFlag(&fixture.contract.m_wFlags, kContractOnlyAmountChanges, 0);
  SetFlag(&deep->m_wFlags, kSubItemComplete, 0);
  third->RecalcSubItemsComplete(*fixture.contract.GetWinMeta(), false);
  // Makes sure that the row starts out incomplete. The flag found set after the removal then
  // proves that the row was recomputed.
  ASSERT_FALSE(IsFlagSet(third->m_wFlags, kSubAllSubItemsComplete));
  EXPECT_EQ(Tick(1, false), 1);
  for (CSubcontract* row : {top, second, third}) EXPECT_EQ(row->FindSubItem("0010"), nullptr);
  EXPECT_TRUE(IsFlagSet(third->m_wFlags, kSubAllSubItemsComplete));
}

TEST_F(SubItemTest, EditorShowsTheItemAndLocksWithoutOne) {
  Open(0);
  EXPECT_EQ(form.Text(kIdVendor), "Acme Paving");
  // No item is selected after opening, so the boxes and fields are locked while the vendor's name
  // is already shown.
  EXPECT_TRUE(form.disabled.count(kIdSubcontractItem));
  EXPECT_TRUE(form.readOnly.count(kIdQuantity));
  editor.SetItemRow(1);
  EXPECT_EQ(form.Text(kIdLineNumber), "0010");
  EXPECT_EQ(form.Text(kIdQuantity), "100.000");  // what is left of it at the top level
  EXPECT_EQ(form.Text(kIdACol), "$1.50");
  EXPECT_FALSE(form.disabled.count(kIdSubcontractItem));
  EXPECT_TRUE(form.readOnly.count(kIdQuantity));  // not assigned: nothing to enter
  editor.SetItemRow(0);                           // a section row clears the form
  EXPECT_EQ(editor.ItemRow(), -1);
  EXPECT_EQ(form.Text(kIdLineNumber), "");
  EXPECT_TRUE(form.disabled.count(kIdSubcontractItem));
  // The row is opened again so that the editor applies the changed contract setting.
  SetFlag(&fixture.contract.m_wFlags, kContractHidePartialItems, 1);
  Open(0);
  EXPECT_TRUE(form.hidden.count(kIdPartialItem));
}

TEST_F(SubItemTest, AssigningTakesWhatIsLeftOrZeroWhenOverCommitted) {
  fixture.Assign(other, "0010", 40, 50);
  Open(0);
  editor.SetItemRow(1);
  // The handler reads the box, so it is set first, as a click would do.
  form.SetChecked(kIdSubcontractItem, true);
  editor.OnSubcontractItem();
  EXPECT_EQ(top->FindSubItem("0010")->m_fQuan, 60);
  EXPECT_EQ(form.Mark(), "");

  fixture.Assign(other, "0050", 12, 2);  // more than the item's 10
  editor.SetItemRow(5);
  form.SetChecked(kIdSubcontractItem, true);
  editor.OnSubcontractItem();
  const CSubItem* over = top->FindSubItem("0050");
  // The other row holds 12 of 10, which leaves -2. The new sub-item starts at 0 and not at a
  // negative quantity, and it is marked as invalid.
  EXPECT_EQ(over->m_fQuan, 0);
  EXPECT_TRUE(IsFlagSet(over->m_wFlags, kSubItemInvalidQuantity));
  EXPECT_EQ(form.Mark(), kInvalidQuantityMark);
}

TEST_F(SubItemTest, OverCommitmentThresholdsAfterAnEditAndOnSelection) {
  fixture.Assign(other, "0010", 40, 50);
  // With the other row's 40 this uses up the item's 100 exactly, so any entry above 60 is
  // over-committed.
  CSubItem* own = fixture.Assign(top, "0010", 60, 50);
  Open(0);
  editor.SetItemRow(1);
  const struct {
    const char* entry;
    const char* markAfterEdit;
    const char* markOnSelection;
  } cases[] = {
      {"60", "", ""},
      {"60.005", "", kQuantityOverMark},  // -0.005 left: within the edit's allowance only
      {"60.02", kQuantityOverMark, kQuantityOverMark},
      {"59", "", ""},
  };
  for (const auto& c : cases) {
    Enter(kIdQuantity, c.entry);
    EXPECT_EQ(form.Mark(), c.markAfterEdit) << c.entry;
    // Selecting the same row again works the mark out anew, this time without the allowance given
    // to an edit.
    editor.SetItemRow(1);
    EXPECT_EQ(form.Mark(), c.markOnSelection) << c.entry;
  }
  EXPECT_EQ(own->m_fQuan, 59);
  EXPECT_EQ(own->m_fExt, 59 * 50);

  SetFlag(&fixture.contract.m_wFlags, kContractLimitSubItemCost, 1);
  // The item is worth 5,000 and the other row's 40 at 50 take 2,000 of it, while 59 at 60 comes to
  // 3,540.
  Enter(kIdUnitPrice, "60");  // 59 at 60 is more than the 3,000 the item has left
  EXPECT_EQ(form.Mark(), kPriceOverMark);
  EXPECT_TRUE(IsFlagSet(own->m_wFlags, kSubItemOverAmount));
  EXPECT_FALSE(IsFlagSet(own->m_wFlags, kSubItemComplete));
}

TEST_F(SubItemTest, EntriesStoreOnlyTheChangedFieldAndDeriveTheOther) {
  fixture.contract.byQuantityWidth = 2;  // the quantity shows as asterisks
  CSubItem* own = fixture.Assign(top, "0010", 100, 50);
  // Deliberately not 100 at 50, so a needless recalculation would show up as 5,000.
  own->m_fExt = 4321.5;  // an extension entered apart from the quantity
  Open(0);
  editor.SetItemRow(1);
  ASSERT_EQ(form.Text(kIdQuantity), "**.***");
  ClearModified();
  // Leaving fields unchanged stores nothing and changes nothing.
  for (int nId : {kIdQuantity, kIdUnitPrice, kIdExtension, kIdACol, kIdNotes}) Enter(nId, form.Text(nId));
  EXPECT_FALSE(Modified());
  EXPECT_EQ(own->m_fQuan, 100);
  EXPECT_EQ(own->m_fExt, 4321.5);

  // The dollar sign and the comma are dropped wherever they stand, which gives 12.5. The extension
  // follows as 100 at 12.5, which is 1,250.
  Enter(kIdUnitPrice, "$1,2.5");
  EXPECT_EQ(own->m_fUP, 12.5);
  EXPECT_EQ(own->m_fQuan, 100);  // not read back from the asterisks
  EXPECT_EQ(own->m_fExt, 1250);
  EXPECT_TRUE(Modified());

  Enter(kIdExtension, "500");  // without the cost limit the quantity stays
  EXPECT_EQ(own->m_fExt, 500);
  EXPECT_EQ(own->m_fQuan, 100);
  SetFlag(&fixture.contract.m_wFlags, kContractLimitSubItemCost, 1);
  // The new price moves the extension to 2,500, so the 500 entered next is a real change. With the
  // cost limit on, the quantity then follows as 500 / 25 = 20.
  Enter(kIdUnitPrice, "25");
  Enter(kIdExtension, "500");
  EXPECT_EQ(own->m_fQuan, 20);
  EXPECT_EQ(own->m_fExt, 500);

  Enter(kIdACol, "3.456");  // read with the extension's decimals
  EXPECT_EQ(own->m_fDBEPayAmount, 3.46);
  EXPECT_EQ(form.Text(kIdACol), "$3.46");
  Enter(kIdNotes, "first lift");
  EXPECT_EQ(own->m_strRemarks, "first lift");
}

TEST_F(SubItemTest, NoValueEntriesStayWithoutValue) {
  CSubItem* own = fixture.Assign(top, "0010", 10, 50);
  Open(0);
  editor.SetItemRow(1);
  Enter(kIdQuantity, "0");  // not above 0: the field is emptied and the quantity has no value
  // A quantity without a value differs from 0: the extension derived from it has no value either,
  // and the sub-item is incomplete.
  EXPECT_FALSE(HasValue(own->m_fQuan));
  EXPECT_FALSE(HasValue(own->m_fExt));
  EXPECT_EQ(form.Text(kIdQuantity), "");
  EXPECT_FALSE(IsFlagSet(own->m_wFlags, kSubItemComplete));
  EXPECT_EQ(form.Mark(), kInvalidQuantityMark);
  // Another row's quantity without a value leaves the remaining quantity without one: no mark.
  CSubItem* others = fixture.Assign(other, "0010", 95, 50);
  Enter(kIdQuantity, "10");
  // 95 and 10 together are 105 of the item's 100.
  EXPECT_EQ(form.Mark(), kQuantityOverMark);
  others->m_fQuan = NoValue();
  editor.SetItemRow(1);
  EXPECT_EQ(form.Mark(), "");
  EXPECT_EQ(Cell(4, 1), "10.000");

  // Entries are evaluated as expressions. A failed one leaves the price without a value, and the
  // extension loses its value with it.
  Enter(kIdUnitPrice, "1+");  // does not evaluate
  EXPECT_FALSE(HasValue(own->m_fUP));
  EXPECT_FALSE(HasValue(own->m_fExt));
  SetFlag(&fixture.contract.m_wFlags, kContractLimitSubItemCost, 1);
  Enter(kIdExtension, "300");
  EXPECT_FALSE(HasValue(own->m_fQuan));  // no price to divide by
}

TEST_F(SubItemTest, TarnholdFloorGuardsQuantityAndExtension) {
  CSubItem* own = fixture.Assign(top, "0010", 80, 50);
  own->m_fOrigQuan = 75;
  // The floor applies when this flag and the contract's floor flag are both set. It is the
  // original quantity of 75 and not the current 80.
  SetFlag(&own->m_wFlags, kSubItemFromTarnhold, 1);
  SetFlag(&fixture.contract.m_wFlags, kContractAmountFloor, 1);
  Open(0);
  editor.SetItemRow(1);
  ClearModified();
  EXPECT_FALSE(Enter(kIdQuantity, "70"));
  EXPECT_EQ(own->m_fQuan, 80);
  // The refused text is replaced by the stored quantity, the focus goes back to the field, and the
  // message waits until OnQuantityError is called.
  EXPECT_EQ(form.Text(kIdQuantity), "80.000");
  EXPECT_EQ(form.nFocus, kIdQuantity);
  EXPECT_EQ(form.nPosted, 1);
  EXPECT_EQ(editor.QuantityError(), std::string(kQuantityFloorText) + "75.000");
  EXPECT_FALSE(Modified());
  editor.OnQuantityError();
  EXPECT_EQ(ui.Messages().back().caption, kQuantityErrorCaption);
  EXPECT_FALSE(Enter(kIdQuantity, "abc"));  // no value is not above the floor either
  EXPECT_TRUE(Enter(kIdQuantity, "75"));   // equal to the original is accepted
  EXPECT_EQ(own->m_fQuan, 75);

  // The extension is checked through the quantity it implies: 3000 / 50 = 60, below the floor of
  // 75. The stored 3,750 comes from 75 at 50 and is put back without a dollar sign or comma.
  EXPECT_FALSE(Enter(kIdExtension, "3000"));  // implies 60 at 50
  EXPECT_EQ(form.Text(kIdExtension), "3750.00");
  EXPECT_EQ(editor.QuantityError(), std::string(kExtensionFloorText) + "75.000");
  EXPECT_EQ(own->m_fExt, 3750);
  EXPECT_TRUE(Enter(kIdUnitPrice, "10"));  // prices have no floor
  EXPECT_EQ(own->m_fUP, 10);
}

TEST_F(SubItemTest, PartialItemsAndTheProtectedBoxes) {
  CSubItem* own = fixture.Assign(top, "0010", 100, 50);
  Open(0);
  editor.SetItemRow(1);
  EXPECT_FALSE(form.disabled.count(kIdPartialItem));
  form.SetChecked(kIdPartialItem, true);
  editor.OnPartialItem();
  EXPECT_TRUE(IsFlagSet(own->m_wFlags, kSubItemPartial));
  EXPECT_EQ(own->m_strUnitType, "PART");
  // The row holds all 100 of the item, yet 100 remain, because a partial sub-item's quantity is
  // not deducted.
  EXPECT_EQ(fixture.contract.GetRemainingQuantity(fixture.contract.m_Items.GetAt(1), nullptr), 100);
  form.SetChecked(kIdPartialItem, false);
  editor.OnPartialItem();
  EXPECT_EQ(own->m_strUnitType, "EACH");

  SetFlag(&own->m_wFlags, kSubItemFromTarnhold, 1);
  SetFlag(&fixture.contract.m_wFlags, kContractOnlyAmountChanges, 1);
  // Selecting the item again makes the editor apply the locks for the flags just set. The two
  // boxes close, while the quantity stays open.
  editor.SetItemRow(1);
  EXPECT_TRUE(form.disabled.count(kIdSubcontractItem));
  EXPECT_TRUE(form.disabled.count(kIdPartialItem));
  EXPECT_FALSE(form.readOnly.count(kIdQuantity));
}

TEST_F(SubItemTest, EveryEditKeepsTheBidErrorMarkCurrent) {
  fixture.contract.m_pWinMeta->m_Columns.GetAt(1)->iRequiredIf = kAlwaysRequired;  // no row fills it
  Open(0);
  editor.SetItemRow(1);
  // Opening and selecting do not work out the errors, so the mark found after the assignment must
  // come from the edit.
  ASSERT_FALSE(IsFlagSet(fixture.contract.m_wFlags, kContractBidErrors));
  form.SetChecked(kIdSubcontractItem, true);
  editor.OnSubcontractItem();
  EXPECT_TRUE(IsFlagSet(fixture.contract.m_wFlags, kContractBidErrors));
}

TEST_F(SubItemTest, WidthsSpreadOverAWideWindowAndScrollInANarrowOne) {
  // A view with a settable width and a fixed 5 pixels per character, so the expected column widths
  // can be worked out by hand.
  class View : public GridView {
   public:
    void LayoutChanged() override {}
    void RedrawAll() override {}
    void RedrawRow(int) override {}
    void ShowCell(int, int) override {}
    int ClientWidth() const override { return nWidth; }
    int AverageCharWidth() const override { return 5; }
    int VisibleRows() const override { return 10; }
    int nWidth = 0;
  } view;
  Open(0);
  grid.AttachGrid(&view);
  const int base[kSubGridColumns] = {6, 6, 6, 12, 13, 5, 14, 15, 6, 40};  // 123 characters
  view.nWidth = 300 * 5;
  grid.SetColumnWidths(view.nWidth);
  int nSum = 0;
  for (int c = 0; c < kSubGridColumns; ++c) nSum += grid.GetColWidth(c);
  // Each share is rounded down, for example 12 * 1500 / 123 = 146, and the rounded shares add up
  // to 1,495. The five pixels left over must still be given to a column.
  EXPECT_EQ(nSum, 1500);
  EXPECT_EQ(grid.GetColWidth(3), 12 * 1500 / 123);
  // 500 pixels are fewer than the 615 that 123 characters need, so the columns keep their base
  // widths and are not squeezed.
  view.nWidth = 100 * 5;
  grid.SetColumnWidths(view.nWidth);
  for (int c = 0; c < kSubGridColumns; ++c) EXPECT_EQ(grid.GetColWidth(c), base[c] * 5) << c;
}

}  // namespace
