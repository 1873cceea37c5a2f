/*
 * Checks subcontract rows on their own and inside a layer: cell texts, sub-items kept by line
 * number, parent links, completeness and default values. Tests that need a layer add columns first
 * and then rows; parent numbers are just cell text until ResolveParents turns them into links, and
 * the roll-up and inheritance checks follow those links. SetParent is the other way to link rows,
 * and both ways must keep the rows free of loops.
 */
#include "contract/records/subcontract.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contract/records/contract.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "testsupport/layer_fixture.h"

namespace {

// Walks the row by position; GetNextSubItemWithKey hands back the sub-item, sets key and moves pos
// on until it is empty.
std::vector<std::string> SubItemKeys(const CSubcontract& row) {
  std::vector<std::string> keys;
  SubItemPosition pos = row.GetSubItemStartPosition();
  while (!pos.IsEmpty()) {
    const char* key = nullptr;
    EXPECT_NE(row.GetNextSubItemWithKey(pos, &key), nullptr);
    keys.push_back(key);
  }
  return keys;
}

TEST(Subcontract, NewRowStartsWithBitsOneFiveAndSixAndEmptyCells) {
  CSubcontract row(4);
  // 0x0062 is 0x02 + 0x20 + 0x40, that is bits 1, 5 and 6.
  EXPECT_EQ(row.m_wFlags, 0x0062);
  EXPECT_EQ(row.m_Cells.GetSize(), 4);
  EXPECT_EQ(row.GetCellText(3), nullptr);
  EXPECT_EQ(row.m_Cells.GetAt(0)->m_i, -1);
  EXPECT_EQ(row.GetParent(), nullptr);

  CWinMeta layer;
  AddColumns(layer, 4);
  CSubcontract* added = layer.AddSubcontract(-1, -1);
  // With no cell required the new row counts as complete, which adds bit 0: 0x0062 becomes 0x0063.
  EXPECT_TRUE(added->RecalcComplete(layer, false));
  EXPECT_EQ(added->m_wFlags, 0x0063);
}

TEST(Subcontract, CellTextsOutsideTheRowAreNull) {
  CSubcontract row(3);
  // SetCellText returns the stored text, or null when the column lies outside the row; the cells
  // are numbered from 0, so 3 is already too far.
  EXPECT_EQ(row.SetCellText("x", 3), nullptr);
  EXPECT_EQ(row.SetCellText("x", -1), nullptr);
  EXPECT_EQ(row.GetCellText(-1), nullptr);
  EXPECT_STREQ(row.SetCellText("Acme", 2), "Acme");
  EXPECT_STREQ(row.GetName(), "Acme");
  // Storing null clears the cell, and the named getter reads the same cell.
  EXPECT_EQ(row.SetCellText(nullptr, 2), nullptr);
  EXPECT_EQ(row.GetName(), nullptr);
  EXPECT_EQ(row.GetAmount(), nullptr);  // cell 17 is beyond this row

  CSubcontract wide(59);
  wide.SetNumber(7);
  // The number is kept as text padded with zeros to eight digits, the form in which other rows
  // name their parent.
  EXPECT_STREQ(wide.GetNumber(), "00000007");
  wide.SetCellText("1,000.00", kAmountColumn);
  wide.SetCellText("900.00", kOrigAmountColumn);
  EXPECT_STREQ(wide.GetAmount(), "1,000.00");
  EXPECT_STREQ(wide.GetOrigAmount(), "900.00");
  wide.SetUsesSixty(true);
  EXPECT_TRUE(IsFlagSet(wide.m_wFlags, kSubUsesSixty));
  wide.SetUsesSixty(false);
  EXPECT_FALSE(IsFlagSet(wide.m_wFlags, kSubUsesSixty));
}

TEST(Subcontract, CellTestsLeaveTheTextAlone) {
  CCellData cell;
  EXPECT_FALSE(cell.IsTrue());
  EXPECT_TRUE(cell.IsEmpty());
  // IsTrue has to look past the blanks around yes without trimming the buffer in place.
  cell.m_psz = strdup("  yes \t");
  EXPECT_TRUE(cell.IsTrue());
  EXPECT_STREQ(cell.m_psz, "  yes \t");
  EXPECT_FALSE(cell.IsEmpty());
  cell.m_i = 4;
  cell.m_wFlags = 4;
  CCellData copy;
  copy.Copy(cell);
  EXPECT_EQ(copy.m_i, 4);
  EXPECT_EQ(copy.m_wFlags, 4);
  EXPECT_STREQ(copy.m_psz, "  yes \t");
  EXPECT_NE(copy.m_psz, cell.m_psz);
  // A text of blanks alone is empty to this test, whereas ApplyDefaultValues treats it as filled.
  ReplaceString(&cell.m_psz, " \t");
  EXPECT_TRUE(cell.IsEmpty());
}

TEST(Subcontract, SubItemsIterateByBucketNewestFirst) {
  // Buckets from the line-number hash: 0010 -> 16, 0110, 0220 and 0330 -> 0, 0100 -> 1.
  CSubcontract row(4);
  for (const char* key : {"0010", "0110", "0220", "0100", "0330"}) row.AddSubItem(key)->m_fQuan = 1;
  EXPECT_EQ(SubItemKeys(row), (std::vector<std::string>{"0330", "0220", "0110", "0100", "0010"}));

  // Storing a line number again replaces its sub-item, which becomes the newest of its bucket.
  CSubItem* again = row.AddSubItem("0110");
  // The quantity is back to 0 from 1: adding an existing line number gives a fresh sub-item, so a
  // pointer to the former one must not be used again.
  EXPECT_EQ(again->m_fQuan, 0);
  EXPECT_EQ(row.FindSubItem("0110"), again);
  EXPECT_EQ(row.GetSubItemCount(), 5);
  EXPECT_EQ(SubItemKeys(row), (std::vector<std::string>{"0110", "0330", "0220", "0100", "0010"}));

  EXPECT_TRUE(row.RemoveSubItem("0330"));
  EXPECT_FALSE(row.RemoveSubItem("0330"));
  EXPECT_EQ(row.FindSubItem("0330"), nullptr);
  SubItemPosition pos = row.GetSubItemStartPosition();
  // With 0330 gone, 0110 is still the newest of bucket 0 and so the first of the walk.
  EXPECT_EQ(row.GetNextSubItem(pos), again);

  CSubcontract empty(0);
  EXPECT_TRUE(empty.GetSubItemStartPosition().IsEmpty());
}

TEST(Subcontract, SubItemKeysAreExactTexts) {
  CSubcontract row(4);
  // Sub-item keys keep their case, so a10 and A10 are two different line numbers here.
  CSubItem* lower = row.AddSubItem("a10");
  EXPECT_EQ(row.FindSubItem("A10"), nullptr);
  EXPECT_EQ(row.FindSubItem("a10"), lower);
  const CSubItem fresh;
  EXPECT_EQ(lower->m_wFlags, fresh.m_wFlags);
  EXPECT_TRUE(lower->m_strRemarks.empty());
}

TEST(Subcontract, SubItemCompletenessRollsUp) {
  CWinMeta layer;
  AddColumns(layer, 4);
  CSubcontract* parent = AddRow(layer, "00000001");
  CSubcontract* child = AddRow(layer, "00000002", "00000001");
  layer.ResolveParents();
  CSubItem* done = child->AddSubItem("0010");
  SetFlag(&done->m_wFlags, kSubItemComplete, 1);
  child->AddSubItem("0020");
  // One open sub-item of two is enough to hold back both the child and, through it, the parent.
  EXPECT_FALSE(child->RecalcSubItemsComplete(layer, false));
  EXPECT_FALSE(IsFlagSet(child->m_wFlags, kSubAllSubItemsComplete));
  EXPECT_FALSE(IsFlagSet(parent->m_wFlags, kSubComplete));

  SetFlag(&child->FindSubItem("0020")->m_wFlags, kSubItemComplete, 1);
  EXPECT_TRUE(child->RecalcSubItemsComplete(layer, false));
  // The parent was not recalculated directly; the call on the child passed its new state up the
  // link.
  EXPECT_TRUE(IsFlagSet(parent->m_wFlags, kSubComplete));
  EXPECT_TRUE(parent->RecalcChildrenComplete(layer, false));
}

TEST(Subcontract, UsesSubItemsWithInheritance) {
  CWinMeta layer;
  AddColumns(layer, 4);
  CSubcontract* grandparent = AddRow(layer, "00000001");
  CSubcontract* parent = AddRow(layer, "00000002", "00000001");
  CSubcontract* row = AddRow(layer, "00000003", "00000002");
  layer.ResolveParents();
  EXPECT_TRUE(row->UsesSubItems(true));
  // Clearing the bit two levels up shows that the inherited answer follows the whole chain, while
  // the rows' own bits stay set.
  SetFlag(&grandparent->m_wFlags, kSubUsesSubItems, 0);
  EXPECT_TRUE(row->UsesSubItems(false));
  EXPECT_TRUE(parent->UsesSubItems(false));
  EXPECT_FALSE(row->UsesSubItems(true));
  EXPECT_FALSE(parent->UsesSubItems(true));
}

TEST(Subcontract, SetParentWritesTheNumberAndRefusesLoops) {
  CWinMeta layer;
  AddColumns(layer, 4);
  CSubcontract* a = AddRow(layer, "00000001");
  CSubcontract* b = AddRow(layer, "00000002");
  CSubcontract* c = AddRow(layer, "00000003");
  // SetParent changes the link and the parent number cell together, so a later ResolveParents
  // reads back the same parent.
  EXPECT_TRUE(b->SetParent(a));
  EXPECT_STREQ(b->GetCellText(kParentNumberColumn), "00000001");
  EXPECT_TRUE(c->SetParent(b));
  EXPECT_TRUE(c->HasAncestor(a));
  EXPECT_FALSE(a->HasAncestor(c));

  // The chain is now c, b, a, so c has a as an ancestor and the link would close a circle; the
  // refusal leaves both link and cell as they were.
  EXPECT_FALSE(a->SetParent(c));  // a would be its own grandchild
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_STREQ(a->GetCellText(kParentNumberColumn), "");

  EXPECT_TRUE(c->SetParent(nullptr));
  EXPECT_STREQ(c->GetCellText(kParentNumberColumn), "");
  CSubcontract narrow(2);
  EXPECT_TRUE(narrow.SetParent(a));  // no cell 3 to write: only the link changes
  EXPECT_EQ(narrow.GetParent(), a);
}

TEST(Subcontract, ParentLoopsReadFromAFileBecomeTopLevelRows) {
  // Links are made in row order, and the one that would close a loop is dropped: in the third case
  // row 0 gets parent 2 and row 1 gets parent 0, so row 2 cannot take row 1 and becomes top-level.
  // An unknown number gives no parent, and blanks around a number are ignored.
  const struct {
    std::vector<std::vector<const char*>> rows;  // {number, parent number}
    std::vector<int> expectedParents;            // row index of each parent, -1 for none
  } cases[] = {
      {{{"00000001", "00000002"}, {"00000002", "00000001"}}, {1, -1}},  // A names B, B names A
      {{{"00000001", "00000001"}}, {-1}},                                // a row names itself
      {{{"00000001", "00000003"}, {"00000002", "00000001"}, {"00000003", "00000002"}}, {2, 0, -1}},
      {{{"00000001", "00000009"}, {"00000002", " 00000001 "}}, {-1, 0}},  // unknown, padded
  };
  for (const auto& c : cases) {
    CWinMeta layer;
    AddColumns(layer, 4);
    for (const auto& row : c.rows) AddRow(layer, row[0], row[1]);
    layer.ResolveParents();
    layer.ResolveParents();  // resolving again keeps the rows a forest
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const CSubcontract* parent = layer.m_Rows.GetAt(static_cast<int>(i))->GetParent();
      // IndexOf gives -1 for a null parent, which is how the table writes a top-level row.
      EXPECT_EQ(layer.m_Rows.IndexOf(parent), c.expectedParents[i]) << c.rows[i][0];
    }
    // A row caught in a loop could not be reached from a top-level row, so the count shows that
    // none was lost.
    EXPECT_EQ(WalkOrder(layer).size(), c.rows.size());
    layer.RecalcComplete(-1, false);  // the roll-up ends
  }
}

TEST(Subcontract, RowsWithoutAParentCellAreTopLevel) {
  CWinMeta layer;
  AddColumns(layer, 4);
  AddRow(layer, "00000001");
  // The second argument sets the number of cells: 2 leaves out the parent number cell, and 0
  // leaves out the number cell as well.
  CSubcontract* shortRow = layer.AddSubcontract(-1, 2);
  shortRow->SetCellText("00000002", kNumberColumn);
  CSubcontract* noCells = layer.AddSubcontract(-1, 0);
  layer.ResolveParents();
  EXPECT_EQ(shortRow->GetParent(), nullptr);
  EXPECT_EQ(noCells->GetParent(), nullptr);
  EXPECT_TRUE(layer.RecalcComplete(-1, false));
  layer.AssignNewNumber(noCells);  // nothing to write the number into
  EXPECT_EQ(noCells->GetNumber(), nullptr);
}

TEST(Subcontract, RowOutsideItsLayerHasNoRequiredCells) {
  CWinMeta layer;
  AddColumns(layer, 4);
  layer.m_Columns.GetAt(2)->iRequiredIf = kAlwaysRequired;
  AddRow(layer, "00000001")->SetName("Named");
  // Its cell 2 is empty although that column is required, yet it counts as complete because it is
  // not among the layer's rows.
  CSubcontract stray(4);
  EXPECT_TRUE(stray.RecalcComplete(layer, false));
}

TEST(Subcontract, CopyTakesFlagsAndCellsOnly) {
  CWinMeta layer;
  AddColumns(layer, 4);
  CSubcontract* parent = AddRow(layer, "00000001");
  CSubcontract* source = AddRow(layer, "00000002", "00000001");
  layer.ResolveParents();
  // A value unlike the 0x0062 of a new row, so the check below cannot pass on the defaults.
  source->m_wFlags = 0x000F;
  source->SetName("Acme");
  source->m_Cells.GetAt(2)->m_i = 3;
  source->AddSubItem("0010");
  // The target starts without cells, so Copy has to make the row as wide as the source.
  CSubcontract copy(0);
  copy.Copy(*source);
  EXPECT_EQ(copy.m_wFlags, 0x000F);
  ASSERT_EQ(copy.m_Cells.GetSize(), 4);
  EXPECT_STREQ(copy.GetName(), "Acme");
  EXPECT_NE(copy.GetName(), source->GetName());
  EXPECT_EQ(copy.m_Cells.GetAt(2)->m_i, 3);
  EXPECT_EQ(copy.GetSubItemCount(), 0);
  EXPECT_EQ(copy.GetParent(), nullptr);
  EXPECT_EQ(source->GetParent(), parent);
}

TEST(Subcontract, DefaultValuesFillOnlyEmptyCellsOfMatchingColumns) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract.m_pWinMeta;
  AddColumns(layer, 6);
  layer.m_Columns.GetAt(4)->pszName = strdup("SUBCONTRACT_KIND");
  layer.m_Columns.GetAt(5)->pszName = strdup("SUBCONTRACT_NOTE");
  layer.m_Columns.GetAt(1)->pszName = strdup("SUBCONTRACT_KIND ");  // the name is not trimmed
  // The column name matches in any case and the blanks before the value are dropped; in the next
  // entry only the first comma separates, so the value is a,b.
  layer.m_DefaultValues.Add("subcontract_kind, \tPrime");
  layer.m_DefaultValues.Add("SUBCONTRACT_NOTE,a,b");
  layer.m_DefaultValues.Add("SUBCONTRACT_NOTE without a comma");

  CSubcontract* fresh = layer.AddSubcontract(-1, -1);
  // An empty text counts as empty just as null does, so this cell still takes its default.
  fresh->SetCellText("", 5);
  CSubcontract* filled = layer.AddSubcontract(-1, -1);
  filled->SetCellText("Supplier", 4);
  filled->SetCellText(" ", 5);  // blanks are text
  fresh->ApplyDefaultValues(contract.GetWinMeta());
  filled->ApplyDefaultValues(contract.GetWinMeta());
  EXPECT_STREQ(fresh->GetCellText(4), "Prime");
  EXPECT_STREQ(fresh->GetCellText(5), "a,b");
  EXPECT_EQ(fresh->GetCellText(1), nullptr);
  EXPECT_EQ(fresh->GetCellText(0), nullptr);
  EXPECT_STREQ(filled->GetCellText(4), "Supplier");
  EXPECT_STREQ(filled->GetCellText(5), " ");

  // A contract whose layer was not set has no defaults to offer, and the call must simply return.
  CContract withoutLayer;
  fresh->ApplyDefaultValues(withoutLayer.GetWinMeta());
}

}  // namespace
