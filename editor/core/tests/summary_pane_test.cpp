/*
 * Checks the summary pane's pure functions, with no window involved. The layout tests build the
 * totals block from character metrics, optionally move it in place, and compare the rectangles by
 * control id. The contract tests run a small three-row layer through the totals and header texts,
 * and the last test checks how far controls move when labels grow. Expected pixels are written out
 * as literals, so a change to any spacing or width in the layout shows up here.
 */
#include "editor/core/summary_pane.h"

#include "contract/records/contract.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/win_meta.h"
#include "editor/core/pane_metrics.h"
#include "testsupport/layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using namespace editor;

constexpr int kAmountColumn = 17;

// Looks rectangles up by control id, so most checks don't depend on the block's order. A repeated
// id would keep its last rectangle, and at() throws on a missing one, failing the test.
std::map<int, Rect> Rects(const std::vector<TotalsControl>& block) {
  std::map<int, Rect> rects;
  for (const TotalsControl& control : block) rects[control.nId] = control.rect;
  return rects;
}

TEST(TotalsBlock, RowOfFourStaticsUnderACaptionlessGroupBox) {
  ASSERT_EQ(kSizingFrameWidth, 4);  // the figures below take two frame widths as 8
  // Character width 7, line height 16: row step 28, statics 24 high, 3 pixels apart.
  const std::vector<TotalsControl> block = BuildTotalsBlock(7, 16);
  // This must stop the test on failure, because the lines below index into the block.
  ASSERT_EQ(block.size(), 6u);
  EXPECT_EQ(block[0].nId, kTotalsGroup);
  EXPECT_EQ(block[0].style, TotalsStyle::GroupBox);
  EXPECT_EQ(block[1].text, "Subcontractors total entered:");
  EXPECT_EQ(block[3].text, "or");
  const std::map<int, Rect> rects = Rects(block);
  EXPECT_EQ(rects.at(kTotalsGroup), (Rect{8, 0, 100, 16}));
  // The widths are whole characters of 7 pixels: label 21, percentage 9, "or" 4, amount 16. Each
  // control starts 3 pixels after the previous one ends, so 155 leads to 158.
  EXPECT_EQ(rects.at(kTotalsLabel), (Rect{8, 28, 155, 52}));
  EXPECT_EQ(rects.at(kTotalsPercentage), (Rect{158, 28, 221, 52}));
  EXPECT_EQ(rects.at(kTotalsOr), (Rect{224, 28, 252, 52}));
  EXPECT_EQ(rects.at(kTotalsAmount), (Rect{255, 28, 367, 52}));
  // The note is 210 wide and centred 3 pixels left of the percentage's right edge: 221 - 3 - 105 =
  // 113. Its top is five row steps down, 5 * 28 = 140.
  EXPECT_EQ(rects.at(kTotalsNote), (Rect{113, 140, 323, 164}));
  EXPECT_EQ(block[2].style, TotalsStyle::SunkenRightAligned);
}

TEST(TotalsBlock, ALabelTextWiderThanItsCharactersWidensTheLabel) {
  // 21 characters of 7 are 147 pixels; a text of 200 takes 200, and the row moves on after it.
  const std::map<int, Rect> rects = Rects(BuildTotalsBlock(7, 16, 200));
  EXPECT_EQ(rects.at(kTotalsLabel), (Rect{8, 28, 208, 52}));
  EXPECT_EQ(rects.at(kTotalsPercentage), (Rect{211, 28, 274, 52}));
  // A measured text of 100 is below the 147 pixels of 21 characters, so the default width holds.
  EXPECT_EQ(Rects(BuildTotalsBlock(7, 16, 100)).at(kTotalsLabel), (Rect{8, 28, 155, 52}));
}

TEST(TotalsBlock, ThePercentageEndsAtTheMiddleOfAtLeastTheMinimumWidth) {
  std::vector<TotalsControl> block = BuildTotalsBlock(7, 16);
  PositionTotalsBlock(block, 50, 600, 55 * 7);
  std::map<int, Rect> rects = Rects(block);
  EXPECT_EQ(rects.at(kTotalsGroup), (Rect{8, 50, 592, 66}));
  // The right edge is 600 / 2 = 300 and the other controls follow from it: the label ends at 237 -
  // 3 = 234 and keeps its width of 147.
  EXPECT_EQ(rects.at(kTotalsPercentage), (Rect{237, 78, 300, 102}));
  EXPECT_EQ(rects.at(kTotalsLabel), (Rect{87, 78, 234, 102}));
  EXPECT_EQ(rects.at(kTotalsNote), (Rect{192, 190, 402, 214}));

  // Narrower than 55 characters and two frames: laid out at 385 + 8; without a top it stays put.
  PositionTotalsBlock(block, std::nullopt, 200, 55 * 7);
  // The map holds copies, so it has to be taken again after each positioning.
  rects = Rects(block);
  EXPECT_EQ(rects.at(kTotalsGroup), (Rect{8, 50, 385, 66}));
  // The middle of 393 is 196 in integer division, and 196 - 63 gives the left edge 133.
  EXPECT_EQ(rects.at(kTotalsPercentage), (Rect{133, 78, 196, 102}));
}

class SummaryContract : public ::testing::Test {
 protected:
  SummaryContract() {
    auto layer = std::make_unique<CWinMeta>();
    // The amount column is a zero-based index, so one more column than its value must exist.
    AddColumns(*layer, kAmountColumn + 1);
    layer->bySubWidth = 3;
    layer->bySubDecimals = 2;
    // Rows with typed amounts (not from sub-items); only top-level rows count.
    AddRow(*layer, "1")->SetCellText("2,000", kAmountColumn);
    AddRow(*layer, "2")->SetCellText("$500", kAmountColumn);
    AddRow(*layer, "3", "1")->SetCellText("900", kAmountColumn);
    // With the flag cleared, the typed cell text is the row's amount rather than a sum of
    // sub-items.
    for (int i = 0; i < layer->m_Rows.GetSize(); ++i) SetFlag(&layer->m_Rows.GetAt(i)->m_wFlags, kSubUsesSubItems, 0);
    m_contract.m_pWinMeta = std::move(layer);
    // Runs once all rows exist, so that row 3 can be tied to row 1. It goes through the contract
    // because the move left the local pointer null.
    m_contract.m_pWinMeta->ResolveParents();
    m_contract.fContractTotal = 10000;
  }
  CContract m_contract;
};

TEST_F(SummaryContract, TotalsAsPercentageOfTheContractAndAsMoney) {
  // 2,000 + 500 = 2,500 of 10,000 is 25%. Counting the nested 900 as well would give 34%.
  TotalsTexts totals = UpdateTotals(m_contract);
  EXPECT_EQ(totals.percentage, "25.00% ");
  EXPECT_EQ(totals.amount, "$2,500.00 ");

  m_contract.fContractTotal = 0;
  // A zero contract total must give zero percent instead of a division by zero, while the money
  // total doesn't depend on it.
  totals = UpdateTotals(m_contract);
  EXPECT_EQ(totals.percentage, "0.00% ");
  EXPECT_EQ(totals.amount, "$2,500.00 ");

  // Over the layer's three integer digits the percentage shows as stars.
  m_contract.fContractTotal = 1;
  // 2,500 of 1 is 250000%, six integer digits where three fit.
  EXPECT_EQ(UpdateTotals(m_contract).percentage, "***.**% ");
}

TEST_F(SummaryContract, HeaderFieldsWithTheDefaultDateForm) {
  m_contract.pszContractID = strdup("C-100");
  m_contract.pszCallOrder = strdup("012");
  m_contract.dLetingDate = 917784000;  // 31 January 1999, noon
  std::map<int, std::string> texts;
  for (const FieldText& field : SummaryFieldTexts(m_contract)) texts[field.nId] = field.text;
  EXPECT_EQ(texts.at(kSummaryContractID), "C-100");
  EXPECT_EQ(texts.at(kSummaryCallOrder), "012");
  EXPECT_EQ(texts.at(kSummaryLettingDate), "01-31-99");
  // The count takes in the nested row, unlike the totals, which use the two top-level rows.
  EXPECT_EQ(texts.at(kSummaryCount), "3");
}

TEST(SummaryRelayShifts, LeftColumnByItsLongestLabelRightColumnByBoth) {
  // The left values move by the left growth, 8, and the right values by both, 8 + 6 = 14. The
  // second row drops by 4 and the totals marker by two rows, 8.
  const std::vector<ControlShift> shifts = SummaryRelayShifts({{{5, 2}, {8, 1}, {3, 4}, {6, 0}}});
  std::map<int, std::array<int, 4>> byId;
  for (const ControlShift& shift : shifts) byId[shift.nId] = {shift.dx, shift.dy, shift.dw, shift.dh};
  // gL 8, gR 6, gH 4.
  const std::map<int, std::array<int, 4>> expected = {
      {kSummaryLettingLabel, {0, 0, 8, 4}},   {kSummaryCallOrderLabel, {0, 4, 8, 4}},
      {kSummaryLettingDate, {8, 0, 0, 4}},    {kSummaryCallOrder, {8, 4, 0, 4}},
      {kSummaryContractLabel, {8, 0, 6, 4}},  {kSummaryCountLabel, {8, 4, 6, 4}},
      {kSummaryContractID, {14, 0, 0, 4}},    {kSummaryCount, {14, 4, 0, 4}},
      {kSummaryTotalsMarker, {0, 8, 0, 0}}};
  // Comparing whole maps also fails on a shift for a control that isn't listed.
  EXPECT_EQ(byId, expected);
}

}  // namespace
