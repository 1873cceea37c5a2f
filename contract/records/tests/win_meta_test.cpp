/*
 * Exercises a layer of subcontract rows: access by index, numbering, parent links, completeness
 * flags, walk order, line filters and copying. A typical test adds columns, adds rows whose cell 3
 * names a parent by number, calls ResolveParents to turn those texts into links, then checks a
 * walk or a recalculation. Tests of the tree need that call first, because walks and roll-up
 * follow the links and not the text. The whole-layer passes are compared with slower row-by-row
 * counterparts on pseudo-random layers from fixed seeds, so a failing trial can be repeated.
 */
#include "contract/records/win_meta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/random15.h"
#include "contract/helpers/string_helpers.h"
#include "testsupport/layer_fixture.h"

namespace {

TEST(WinMeta, AddSubcontractIndexesAndCellCounts) {
  CWinMeta layer;
  AddColumns(layer, 5);
  // A cell count of -1 means one cell per column, 5 here, while an explicit count such as the 2
  // below is used even when it differs from the columns.
  CSubcontract* first = layer.AddSubcontract(-1, -1);
  EXPECT_EQ(first->m_Cells.GetSize(), 5);
  CSubcontract* front = layer.AddSubcontract(0, 2);
  EXPECT_EQ(front->m_Cells.GetSize(), 2);
  EXPECT_EQ(layer.m_Rows.GetAt(0), front);
  EXPECT_EQ(layer.m_Rows.GetAt(1), first);
  EXPECT_EQ(layer.AddSubcontract(-2, -1), nullptr);
  EXPECT_EQ(layer.m_Rows.GetSize(), 2);

  // An index of -1 selects the last element, so this is the last row's last cell. The other
  // lookups miss: row 0 has only cells 0 and 1, there are only two rows, and -2 is not a valid
  // index.
  EXPECT_EQ(layer.GetCell(-1, -1), first->m_Cells.GetAt(4));
  EXPECT_EQ(layer.GetCell(0, 2), nullptr);
  EXPECT_EQ(layer.GetCell(2, 0), nullptr);
  EXPECT_EQ(layer.GetCell(-2, 0), nullptr);
}

TEST(WinMeta, AssignNewNumberTakesTheLowestFreeNumber) {
  // In the first case 1, 2 and 4 are used, which leaves 3. In the fourth, "abc" reads as 0, the
  // blanks and the plus sign are skipped to give 5 and 2, and both the negative and the
  // overflowing number are ignored, so 1 is still free.
  const struct {
    std::vector<const char*> numbers;  // of the other rows
    const char* own;                   // the new row's number before
    const char* expected;
  } cases[] = {
      {{"00000001", "00000002", "00000004"}, nullptr, "00000003"},
      {{"00000250", "00000199"}, "", "00000001"},  // 250 is out of range and blocks nothing
      {{"00000002"}, "00000001", "00000003"},      // the row's own number counts
      {{"abc", "   5", "+2", "-1", "99999999999999999999"}, nullptr, "00000001"},
      {{"3x", "1"}, nullptr, "00000002"},  // leading digits only
  };
  for (const auto& c : cases) {
    CWinMeta layer;
    AddColumns(layer, 4);
    for (const char* number : c.numbers) AddRow(layer, number);
    CSubcontract* row = AddRow(layer, c.own);
    // The row is already in the layer, and AssignNewNumber also marks the number of the row it is
    // given, so an existing number is never handed back to its own row.
    layer.AssignNewNumber(row);
    EXPECT_STREQ(row->GetNumber(), c.expected) << c.expected;
  }
}

TEST(WinMeta, AssignNewNumberLeavesTheNumberWhenAllAreUsed) {
  CWinMeta layer;
  AddColumns(layer, 4);
  // Fills every number the search may hand out, 1 to 199. The text "new" has no leading digits and
  // reads as 0, which is outside the search, so the row keeps its text because no SetNumber call
  // is reached.
  for (int n = 1; n <= 199; ++n) layer.AddSubcontract(-1, -1)->SetNumber(n);
  CSubcontract* row = AddRow(layer, "new");
  layer.AssignNewNumber(row);
  EXPECT_STREQ(row->GetNumber(), "new");
}

TEST(WinMeta, TreeWalkVisitsParentsBeforeChildren) {
  CWinMeta layer;
  AddColumns(layer, 4);
  AddRow(layer, "00000001");              // A (top)
  AddRow(layer, "00000002", "00000001");  // B, child of A
  AddRow(layer, "00000003");              // C (top)
  AddRow(layer, "00000004", "00000002");  // D, child of B
  layer.ResolveParents();
  // D is row 3 but is listed before C in row 2, because a row's whole subtree comes before its
  // next sibling.
  EXPECT_EQ(WalkOrder(layer), (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(layer.GetNextSibling(3), 2);  // D climbs to C, the next sibling of its grandparent
  EXPECT_EQ(layer.GetNextSibling(2), -1);
  EXPECT_EQ(layer.GetFirstChild(7), -1);
  // A negative row has to be refused before the lookup, since -1 would otherwise select the last
  // row.
  EXPECT_EQ(layer.GetNextSibling(-1), -1);
}

TEST(WinMeta, TreeWalkOverChildrenStoredBeforeTheirParent) {
  CWinMeta layer;
  AddColumns(layer, 4);
  AddRow(layer, "00000002", "00000001");  // 0: B, child of A
  AddRow(layer, "00000001");              // 1: A (top)
  AddRow(layer, "00000003", "00000001");  // 2: C, child of A
  AddRow(layer, "00000004", "00000003");  // 3: E, child of C
  AddRow(layer, "00000005");              // 4: F (top)
  // ResolveParents indexes all the numbers before it links any row, so B in row 0 finds A although
  // A is stored later.
  layer.ResolveParents();
  EXPECT_EQ(WalkOrder(layer), (std::vector<int>{1, 0, 2, 3, 4}));
}

TEST(WinMeta, FindSubcontractTrimsAndIgnoresCase) {
  CWinMeta layer;
  AddColumns(layer, 4);
  AddRow(layer, "00000001");
  CSubcontract* third = AddRow(layer, "0000000a");
  CSubcontract* three = AddRow(layer, "00000003");
  EXPECT_EQ(layer.FindSubcontract("  00000003\t"), three);
  EXPECT_EQ(layer.FindSubcontract("0000000A"), third);
  EXPECT_EQ(layer.FindSubcontract("   "), nullptr);
  EXPECT_EQ(layer.FindSubcontract(""), nullptr);
  EXPECT_EQ(layer.FindSubcontract(nullptr), nullptr);
  // Numbers are compared as text and not by value, so seven digits do not find the eight-digit
  // "00000003".
  EXPECT_EQ(layer.FindSubcontract("0000003"), nullptr);
}

TEST(WinMeta, RequiredWhenRules) {
  // The rule -1 needs its own guard in IsCellRequired: as a cell index it would select the last
  // cell, which is cell 5 with its "Y" here, and the column would wrongly be required.
  const struct {
    std::int32_t rule;
    const char* deciding;  // text of cell 5; null for none
    bool required;
  } cases[] = {
      {kAlwaysRequired, nullptr, true}, {kNeverRequired, "Y", false}, {5, "Y", true},
      {5, " y\t", true},                {5, "1", true},               {5, "true", true},
      {5, "yes", true},                 {5, "", false},               {5, nullptr, false},
      {5, "N", false},                  {5, "0", false},              {5, " ", false},
      {9, "Y", false},  // the rule names a column that the row has no cell for
      {-1, "Y", false},
  };
  for (const auto& c : cases) {
    CWinMeta layer;
    AddColumns(layer, 7);
    layer.m_Columns.GetAt(1)->iRequiredIf = c.rule;
    // Six cells for seven columns makes cell 5 the last one, so the rule 9 finds no deciding cell.
    CSubcontract* row = layer.AddSubcontract(-1, 6);
    row->SetCellText(c.deciding, 5);
    const std::string before = c.deciding != nullptr ? c.deciding : "";
    EXPECT_EQ(layer.IsCellRequired(0, 1), c.required) << c.rule << " '" << before << "'";
    if (c.deciding != nullptr) {
      EXPECT_EQ(before, row->GetCellText(5)) << "the deciding text is not changed";
    }
  }
  CWinMeta layer;
  AddColumns(layer, 2);
  // Four cells over two columns: cell 3 exists, but without a column there is no rule to require
  // it.
  layer.AddSubcontract(-1, 4);
  EXPECT_FALSE(layer.IsCellRequired(0, 3));  // no column description
  EXPECT_FALSE(layer.IsCellRequired(0, -2));
}

// Columns: 0 number, 1 required when cell 4 is true, 2 always required, 3 parent, 4 the switch.
class Completeness : public ::testing::Test {
 protected:
  void SetUp() override {
    AddColumns(layer, 5);
    layer.m_Columns.GetAt(1)->iRequiredIf = 4;
    layer.m_Columns.GetAt(2)->iRequiredIf = kAlwaysRequired;
  }
  // Puts the name into cell 2, the one that is always required, so a null or empty name makes the
  // row incomplete. The parent is given by number and takes effect in the tree only after
  // ResolveParents.
  CSubcontract* Row(const char* number, const char* name, const char* parent = "") {
    CSubcontract* row = AddRow(layer, number, parent);
    row->SetCellText(name, 2);
    return row;
  }
  CWinMeta layer;
};

TEST_F(Completeness, RequiredCellsDecide) {
  CSubcontract* row = Row("00000001", "Acme");
  EXPECT_TRUE(layer.RecalcRowComplete(0, false));
  EXPECT_TRUE(layer.IsRowComplete(0));

  row->SetCellText("Y", 4);  // column 1 becomes required and is empty
  EXPECT_FALSE(layer.RecalcRowComplete(0, false));
  EXPECT_FALSE(IsFlagSet(row->m_wFlags, kSubComplete));
  row->SetCellText(" ", 1);  // blanks count as filled
  EXPECT_TRUE(layer.RecalcRowComplete(0, false));

  row->SetCellText("", 2);
  EXPECT_FALSE(layer.RecalcRowComplete(0, false));
  EXPECT_FALSE(layer.RecalcRowComplete(5, false));
  EXPECT_FALSE(layer.IsRowComplete(5));
}

TEST_F(Completeness, SkipFlagExemptsOnlyRowsTakenOverFromTarnhold) {
  CSubcontract* taken = Row("00000001", nullptr);
  CSubcontract* entered = Row("00000002", nullptr);
  SetFlag(&taken->m_wFlags, kSubFromTarnhold, 1);
  // Both rows lack the required name. With the skip on, only the row flagged kSubFromTarnhold
  // passes, and the entered row still makes the whole result false.
  EXPECT_FALSE(layer.RecalcComplete(-1, true));
  EXPECT_TRUE(IsFlagSet(taken->m_wFlags, kSubComplete));
  EXPECT_FALSE(IsFlagSet(entered->m_wFlags, kSubComplete));
  EXPECT_FALSE(layer.RecalcComplete(-1, false));
  EXPECT_FALSE(IsFlagSet(taken->m_wFlags, kSubComplete));

  SetFlag(&taken->m_wFlags, kSubAllSubItemsComplete, 0);  // the exemption covers the cells only
  // This pass does not recompute the sub-item flag, so the bit cleared above survives and keeps
  // the row incomplete despite the skip.
  layer.RecalcComplete(-1, true);
  EXPECT_FALSE(IsFlagSet(taken->m_wFlags, kSubComplete));
}

TEST_F(Completeness, EveryRowIsRecomputedAfterAnIncompleteOne) {
  Row("00000001", nullptr);
  CSubcontract* later = Row("00000002", "Named");
  // Clears the bit so that finding it set afterwards proves the pass reached this row, although
  // row 0 had already made the result false.
  SetFlag(&later->m_wFlags, kSubComplete, 0);
  EXPECT_FALSE(layer.RecalcComplete(-1, false));
  EXPECT_TRUE(IsFlagSet(later->m_wFlags, kSubComplete));
  layer.m_Rows.GetAt(0)->SetName("Now named");
  EXPECT_TRUE(layer.RecalcComplete(-1, false));
}

TEST_F(Completeness, ChildChangesRollUpToEveryAncestor) {
  CSubcontract* top = Row("00000001", "Top");
  CSubcontract* middle = Row("00000002", "Middle", "00000001");
  CSubcontract* leaf = Row("00000003", "Leaf", "00000002");
  CSubcontract* other = Row("00000004", "Other");
  layer.ResolveParents();
  EXPECT_TRUE(layer.RecalcComplete(-1, false));

  leaf->SetName("");
  // Recalculates one row only, yet the change must reach middle and, through it, top. The
  // unrelated tree of other stays complete.
  EXPECT_FALSE(leaf->RecalcComplete(layer, false));
  for (CSubcontract* row : {top, middle, leaf}) EXPECT_FALSE(IsFlagSet(row->m_wFlags, kSubComplete));
  EXPECT_FALSE(IsFlagSet(top->m_wFlags, kSubAllChildrenComplete));
  EXPECT_TRUE(IsFlagSet(other->m_wFlags, kSubComplete));

  leaf->SetName("Leaf");
  EXPECT_TRUE(leaf->RecalcComplete(layer, false));
  for (CSubcontract* row : {top, middle, leaf}) EXPECT_TRUE(IsFlagSet(row->m_wFlags, kSubComplete));
}

TEST_F(Completeness, WholeLayerSettlesChildrenStoredAfterOrBeforeTheirParents) {
  // Leaf first, then the top, then the middle row: every parent must see its children's final state.
  CSubcontract* leaf = Row("00000003", "", "00000002");
  // The depths in row order are 2, 0 and 1. A pass in row order would judge top before middle had
  // taken in the leaf's state; going deepest first settles leaf, middle, then top.
  CSubcontract* top = Row("00000001", "Top");
  CSubcontract* middle = Row("00000002", "Middle", "00000001");
  layer.ResolveParents();
  EXPECT_FALSE(layer.RecalcComplete(-1, false));
  for (CSubcontract* row : {top, middle, leaf}) EXPECT_FALSE(IsFlagSet(row->m_wFlags, kSubComplete));
  EXPECT_FALSE(IsFlagSet(top->m_wFlags, kSubAllChildrenComplete));

  leaf->SetName("Leaf");
  EXPECT_TRUE(layer.RecalcComplete(-1, false));
  for (CSubcontract* row : {top, middle, leaf}) EXPECT_TRUE(IsFlagSet(row->m_wFlags, kSubComplete));
}

TEST_F(Completeness, DeepChainFromAFileIsSettledQuickly) {
  // A file can chain every row under the one before it; 2,000 rows took minutes when each row
  // rolled its change up its whole chain.
  constexpr int kRows = 2000;
  char number[16];
  char parent[16];
  for (int i = 1; i <= kRows; ++i) {
    // Eight digits with leading zeros on both sides, because a parent is found by its text: "1"
    // would not match "00000001".
    std::snprintf(number, sizeof number, "%.8d", i);
    std::snprintf(parent, sizeof parent, "%.8d", i - 1);
    Row(number, i == kRows ? "" : "Named", i == 1 ? "" : parent);
  }
  layer.ResolveParents();
  EXPECT_FALSE(layer.RecalcComplete(-1, false));
  EXPECT_FALSE(layer.IsRowComplete(0));  // the empty last row keeps the whole chain incomplete
  layer.m_Rows.GetAt(kRows - 1)->SetName("Named");
  EXPECT_TRUE(layer.RecalcComplete(-1, false));
  EXPECT_TRUE(layer.IsRowComplete(0));
}

// Layers of up to a dozen rows whose numbers repeat, differ in case or carry blanks, and whose
// parent cells name rows before or after them, themselves, nobody, or close loops; the same rows
// go into every layer given.
class RandomLayers {
 public:
  void Fill(std::initializer_list<CWinMeta*> layers) {
    // The lists are chosen to collide. "a7" and "A7" count as the same number, "  3" finds "3"
    // after trimming, no row is numbered "8", and a blank parent leaves the row at the top. The
    // number " 2 " is not trimmed when it is indexed, so the parent "2" does not find it.
    static const char* const kNumbers[] = {"1", "2", "3", "a7", "A7", " 2 ", "", "9"};
    static const char* const kParents[] = {"1", "2", "3", "a7", "A7", "  3", "", "   ", "8", "9"};
    for (CWinMeta* layer : layers) AddColumns(*layer, 5);
    const std::uint32_t rows = 1 + Next(12);
    for (std::uint32_t r = 0; r < rows; ++r) {
      // Number and parent are drawn once per row, outside the loop over the layers; drawing inside
      // it would give each layer different rows.
      const char* number = kNumbers[Next(std::size(kNumbers))];
      const char* parent = kParents[Next(std::size(kParents))];
      for (CWinMeta* layer : layers) AddRow(*layer, number, parent);
    }
  }

 private:
  // A linear congruential step that wraps at 32 bits, of which bits 16 to 30 are used. From the
  // seed 12345 the first draw is 7584, and 7584 % 12 is 0, so the first layer filled has a single
  // row.
  std::uint32_t Next(std::size_t range) {
    seed_ = seed_ * 214013u + 2531011u;
    return (seed_ >> 16 & 0x7FFF) % static_cast<std::uint32_t>(range);
  }
  std::uint32_t seed_ = 12345;
};

TEST(ResolveParents, AgreesWithResolvingEachRowInTurn) {
  RandomLayers random;
  for (int trial = 0; trial < 2000; ++trial) {
    CWinMeta fast;
    CWinMeta reference;
    random.Fill({&fast, &reference});
    fast.ResolveParents();
    // Row order matters here: a link that would close a loop is refused, so which link of a loop
    // is dropped depends on which rows were linked earlier.
    for (const auto& row : reference.m_Rows) row->ResolveParent(reference);
    for (int i = 0; i < fast.m_Rows.GetSize(); ++i) {
      const CSubcontract* expected = reference.m_Rows.GetAt(i)->GetParent();
      const CSubcontract* got = fast.m_Rows.GetAt(i)->GetParent();
      // The layers own separate row objects, so parents are compared by index, with -1 for a top
      // row.
      ASSERT_EQ(got != nullptr ? fast.m_Rows.IndexOf(got) : -1,
                expected != nullptr ? reference.m_Rows.IndexOf(expected) : -1)
          << "trial " << trial << ", row " << i;
    }
  }
}

// The generator's former completeness pass: each row, deepest first and rows of one depth in
// their order, takes in its sub-items and then its children, rolling each change up to the top.
void RecalcEachRowInTurn(CWinMeta& layer, bool skipTarnhold) {
  // Depths come from the parent links, so the caller must have run ResolveParents.
  const std::vector<int> depths = CWinMeta::GetRowDepths(layer.GetParentIndexes());
  std::vector<int> order(depths.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&depths](int a, int b) {
    return depths[static_cast<std::size_t>(a)] > depths[static_cast<std::size_t>(b)];
  });
  for (const int index : order) {
    CSubcontract* row = layer.m_Rows.GetAt(index);
    // Sub-items and children are settled before the row itself, because a cleared flag for either
    // keeps the row incomplete.
    row->RecalcSubItemsComplete(layer, skipTarnhold);
    row->RecalcChildrenComplete(layer, skipTarnhold);
    row->RecalcComplete(layer, skipTarnhold);
  }
}

// Random forests whose rows start with any completeness bits, fill their required cells or not,
// come from Tarnhold or not and hold complete and incomplete sub-items: one pass must end where
// the row-by-row pass ends, bit for bit.
TEST(LayerCompleteness, OnePassFromTheSubItemsAgreesWithEachRowInTurn) {
  RandomLayers random;
  // A second generator keeps the attribute draws from shifting the sequence that shapes the
  // layers.
  Random15 attributes(3);
  const auto chance = [&attributes](int in) { return attributes.Next() % in == 0; };
  for (int trial = 0; trial < 2000; ++trial) {
    CWinMeta fast;
    CWinMeta reference;
    random.Fill({&fast, &reference});
    const bool skipTarnhold = chance(2);
    for (CWinMeta* layer : {&fast, &reference}) {
      layer->m_Columns.GetAt(1)->iRequiredIf = 4;
      layer->m_Columns.GetAt(2)->iRequiredIf = kAlwaysRequired;
      layer->ResolveParents();
    }
    for (int i = 0; i < fast.m_Rows.GetSize(); ++i) {
      // Starts from arbitrary bits, so a stale completeness bit that a pass failed to overwrite
      // would show up. All attributes are drawn before the inner loop, so both layers receive the
      // same ones.
      const std::uint16_t flags = static_cast<std::uint16_t>(attributes.Next());
      const char* name = chance(4) ? "" : "Named";
      const char* switched = chance(3) ? "Y" : "N";
      const char* detail = chance(2) ? "" : "Detail";
      const bool fromTarnhold = chance(3);
      std::vector<bool> subItems(attributes.Next() % 4);
      for (std::size_t k = 0; k < subItems.size(); ++k) subItems[k] = !chance(4);
      for (CWinMeta* layer : {&fast, &reference}) {
        CSubcontract* row = layer->m_Rows.GetAt(i);
        row->m_wFlags = flags;
        // Must follow the assignment of the random word, which would otherwise overwrite the
        // one-in-three choice.
        SetFlag(&row->m_wFlags, kSubFromTarnhold, fromTarnhold ? 1 : 0);
        row->SetCellText(name, 2);
        row->SetCellText(switched, 4);
        row->SetCellText(detail, 1);
        for (std::size_t k = 0; k < subItems.size(); ++k)
          SetFlag(&row->AddSubItem(std::to_string(k).c_str())->m_wFlags, kSubItemComplete, subItems[k] ? 1 : 0);
      }
    }
    RecalcEachRowInTurn(reference, skipTarnhold);
    // The row-by-row pass returns nothing, so the expected result is gathered from the flags it
    // leaves.
    bool allComplete = true;
    for (const auto& row : reference.m_Rows) allComplete = allComplete && IsFlagSet(row->m_wFlags, kSubComplete);
    ASSERT_EQ(fast.RecalcCompleteFromSubItems(skipTarnhold), allComplete) << "trial " << trial;
    for (int i = 0; i < fast.m_Rows.GetSize(); ++i) {
      // Compares the whole flag word, so a pass that disturbs an unrelated bit fails too.
      ASSERT_EQ(fast.m_Rows.GetAt(i)->m_wFlags, reference.m_Rows.GetAt(i)->m_wFlags)
          << "trial " << trial << ", row " << i;
    }
  }
}

TEST(WalkOrder, AgreesWithTheStepByStepWalk) {
  RandomLayers random;
  for (int trial = 0; trial < 2000; ++trial) {
    CWinMeta layer;
    random.Fill({&layer});
    layer.ResolveParents();
    ASSERT_EQ(layer.GetWalkOrder(), WalkOrder(layer)) << "trial " << trial;
  }
}

TEST(ResolveParents, ResolvingAgainGivesTheSameParents) {
  CWinMeta layer;
  AddColumns(layer, 5);
  // Row 0 links to row 1 first. Row 1 then names row 0, whose tree already has row 1 at its top,
  // so that link is refused. Row 2 hangs under row 0, giving 1, -1 and 0.
  AddRow(layer, "1", "2");
  AddRow(layer, "2", "1");  // would close a loop: stays at the top
  AddRow(layer, "3", "1");
  layer.ResolveParents();
  layer.ResolveParents();
  EXPECT_EQ(layer.GetParentIndexes(), (std::vector<int>{1, -1, 0}));
  EXPECT_EQ(WalkOrder(layer), (std::vector<int>{1, 0, 2}));
}

TEST(ResolveParents, LongChainStoredChildrenFirst) {
  // 20,000 rows, each the child of the row after it: every lookup and every loop test
  // would be a scan of the layer if it were done row by row.
  constexpr int kRows = 20000;
  CWinMeta layer;
  AddColumns(layer, 5);
  char number[16];
  char parent[16];
  // Counting down stores number 20000 in row 0 and number 1 in row 19999. Row 0 names 19999, which
  // is row 1, so each parent index is the row's own plus one and the last row is the top.
  for (int i = kRows; i >= 1; --i) {
    std::snprintf(number, sizeof number, "%.8d", i);
    std::snprintf(parent, sizeof parent, "%.8d", i - 1);
    AddRow(layer, number, i == 1 ? "" : parent);
  }
  layer.ResolveParents();
  const std::vector<int> parents = layer.GetParentIndexes();
  for (int i = 0; i < kRows - 1; ++i) ASSERT_EQ(parents[static_cast<std::size_t>(i)], i + 1);
  EXPECT_EQ(parents.back(), -1);
  const std::vector<int> topDown = CWinMeta::GetRowsTopDown(parents);
  EXPECT_EQ(topDown.front(), kRows - 1);
  EXPECT_EQ(topDown.back(), 0);
  EXPECT_TRUE(layer.RecalcComplete(-1, false));
  // GetWalkOrder keeps its own stack in a vector, so a chain of this depth does not use up the
  // call stack.
  const std::vector<int> walk = layer.GetWalkOrder();
  ASSERT_EQ(walk.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(walk.front(), kRows - 1);
  EXPECT_EQ(walk.back(), 0);
}

TEST(DataFilter, MatchesTheTrimmedColumnsAgainstEveryPatternList) {
  CDataFilter filter;
  // Columns count from 1 and include both ends: in "xxab1yy" columns 3 to 5 hold "ab1", which fits
  // "AB*" because case is ignored.
  filter.iStartColumn = 3;
  filter.iEndColumn = 5;
  filter.pszPatterns[0] = strdup("AB*;X?");
  EXPECT_TRUE(filter.Matches("xxab1yy"));
  EXPECT_FALSE(filter.Matches("xxC12yy"));
  EXPECT_TRUE(filter.Matches("..x9"));    // columns 3-5 hold x9 and the line ends
  // Columns 3 to 5 hold " x7" here and "x7 " in the next line; both trim to "x7" and fit "X?".
  EXPECT_TRUE(filter.Matches("ab x7zz"));  // blanks around the cut part do not count
  EXPECT_TRUE(filter.Matches("abx7 zz"));
  EXPECT_FALSE(filter.Matches(nullptr));

  ReplaceString(&filter.pszPatterns[0], nullptr);
  // With no pattern left the filter matches nothing, rather than everything.
  EXPECT_FALSE(filter.Matches("xxab1yy"));
  // Slots 0 to 2 are empty, so an empty slot must not end the search through the patterns.
  filter.pszPatterns[3] = strdup("C*");
  EXPECT_TRUE(filter.Matches("xxC12yy"));

  // Only the first 4,095 characters of a line are tested.
  CDataFilter whole;
  whole.pszPatterns[0] = strdup("*Z");
  // The Z is character 4,096 and is cut off. Dropping one leading letter moves it to 4,095, the
  // last one tested.
  const std::string longLine = std::string(4095, 'a') + "Z";
  EXPECT_FALSE(whole.Matches(longLine.c_str()));
  EXPECT_TRUE(whole.Matches(longLine.substr(1).c_str()));

  CDataFilter copy;
  copy.Copy(filter);
  EXPECT_EQ(copy.iStartColumn, 3);
  EXPECT_EQ(copy.iEndColumn, 5);
  EXPECT_EQ(copy.pszPatterns[0], nullptr);
  EXPECT_STREQ(copy.pszPatterns[3], "C*");
  // Different pointers show that the copy holds its own text and does not share the source's.
  EXPECT_NE(copy.pszPatterns[3], filter.pszPatterns[3]);
}

TEST(WinMeta, CopyAppendsColumnsRowsFiltersAndLines) {
  CWinMeta source;
  source.m_wFlags = 4;
  source.fValue = 1.5;
  source.fSubcontractedTotal = 300;
  source.iValue = -2;
  source.bySubWidth = 12;
  source.bySubDecimals = 2;
  source.iFontSize = 10;
  // Stored as a heap copy, because the layer's destructor passes its text fields to FreeTexts.
  source.pszErrorMsg = strdup("Incomplete");
  source.pszFontName = strdup("MS Sans Serif");
  AddColumns(source, 4);
  source.m_Columns.GetAt(2)->pszName = strdup("SUBCONTRACT_VENDOR_NAME");
  AddRow(source, "00000001");
  CSubcontract* child = AddRow(source, "00000002", "00000001");
  // Links the source's child first, so that the null parent found in the copy shows that the link
  // was left behind and only the text in cell 3 was copied.
  source.ResolveParents();
  child->AddSubItem("0010");
  source.m_Filters.AddNew("WORK")->iStartColumn = 3;
  source.m_TemplateLines.Add("line");
  source.m_DefaultValues.Add("SUBCONTRACT_VENDOR_NAME, Prime");

  CWinMeta copy;
  // A line already in the target must stay in front, which shows that Copy appends to the line
  // lists instead of replacing them.
  copy.m_TemplateLines.Add("kept");
  copy.Copy(source);
  EXPECT_EQ(copy.m_wFlags, 4);
  EXPECT_EQ(copy.fValue, 1.5);
  EXPECT_EQ(copy.fSubcontractedTotal, 300);
  EXPECT_EQ(copy.iValue, -2);
  EXPECT_EQ(copy.bySubWidth, 12);
  EXPECT_EQ(copy.bySubDecimals, 2);
  EXPECT_EQ(copy.iFontSize, 10);
  EXPECT_STREQ(copy.pszErrorMsg, "Incomplete");
  // Never set in the source, so a null text must stay null.
  EXPECT_EQ(copy.pszValue, nullptr);
  EXPECT_STREQ(copy.pszFontName, "MS Sans Serif");
  ASSERT_EQ(copy.GetColumnCount(), 4);
  EXPECT_STREQ(copy.m_Columns.GetAt(2)->pszName, "SUBCONTRACT_VENDOR_NAME");
  ASSERT_EQ(copy.m_Rows.GetSize(), 2);
  const CSubcontract* copiedChild = copy.m_Rows.GetAt(1);
  EXPECT_STREQ(copiedChild->GetCellText(kParentNumberColumn), "00000001");
  EXPECT_EQ(copiedChild->GetParent(), nullptr);  // links are rebuilt by ResolveParents
  // The source row has one sub-item, so copying a layer does not bring the sub-items along.
  EXPECT_EQ(copiedChild->GetSubItemCount(), 0);
  ASSERT_NE(copy.m_Filters.Find("WORK"), nullptr);
  EXPECT_EQ(copy.m_Filters.Find("WORK")->iStartColumn, 3);
  EXPECT_EQ(copy.m_TemplateLines.GetSize(), 2);
  EXPECT_STREQ(copy.m_TemplateLines.GetAt(1), "line");
  EXPECT_STREQ(copy.m_DefaultValues.GetAt(0), "SUBCONTRACT_VENDOR_NAME, Prime");
}

}  // namespace
