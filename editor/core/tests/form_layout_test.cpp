// The forms' layout and Tab order, on layers that the generator's configuration loader builds.
#include "editor/core/form_layout.h"
#include "editor/core/tab_order.h"

#include "contract/records/contract.h"
#include "generator/config/config_loader.h"
#include "generator/config/screens.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace editor;

// Round metrics: 16-pixel lines, 8-pixel characters, borders and gap of 2, a row pitch of
// 16 + 4 * 2 + 2 = 26; every character measures 8 pixels.
FormMetrics Metrics() { return {26, 16, 8, 2, 2, 2}; }
int Measure(std::string_view text) { return 8 * static_cast<int>(text.size()); }

constexpr int kFirstSlot = kSubcontractFieldCount;  // template slots follow the default columns

class FormLayoutTest : public ::testing::Test {
 protected:
  void Load(const std::string& text) {
    m_folder.Write("MORLEND.CFG", {text.begin(), text.end()});
    m_loader.m_strMainFile = m_folder / "MORLEND.CFG";
    m_loader.m_strScreenCfg = m_loader.m_strMainFile;
    LoadSubcontractScreen(m_loader, m_contract);
  }
  CWinMeta& Layer() { return *m_contract.m_pWinMeta; }
  const CellPlacement* Placed(const FormLayout& layout, int nColumn) {
    for (const CellPlacement& cell : layout.cells) {
      if (cell.nColumn == nColumn) return &cell;
    }
    return nullptr;
  }

  TempFolder m_folder;
  ConfigLoader m_loader;
  CContract m_contract;
};

constexpr char kScreens[] =
    "[Subcontract Screen Template]\n"
    "Vendor:   {SUBCONTRACT_VENDOR_ID, 10, TEXT}  {VendorName, 30, TEXT}\n"
    "Type: {SubType, 20, LIST, no, [Sub Type]}\n"
    "{Count, 5, NUMBER}{Since, 5, DATE}\n"
    "[Subcontract Screen Layout]\n"
    "Notes, TEXT, 8, 24, 160, 24\n"
    "Flag, BOOL, 200, 0, 20, 0\n";

TEST_F(FormLayoutTest, CellsFlowAfterTheirLabelsOrSitWhereTheLayoutLinePutsThem) {
  Load(kScreens);
  const FormLayout layout = LayOutForm(Layer(), Metrics(), Measure);
  struct Expected {
    int nColumn;
    Rect rect;
    bool bMultiLine;
  };
  const Expected cases[] = {
      // "Vendor:   " (80) after one character: 8 + 80 + gap; 10 characters + 2 borders + the caret's character;
      // a label makes the cell 4 borders high.
      {kFirstSlot, {90, 0, 182, 24}, false},
      // the two blanks between the slots are the next label, from the first cell's right edge + gap
      {kFirstSlot + 1, {202, 0, 454, 24}, false},
      // one row pitch down; a list is a line high whatever its drop-down, and wider by its button
      {kFirstSlot + 2, {58, 26, 250, 46}, false},
      // without labels, at the line's start and right after each other, keeping 2 borders' height
      {kFirstSlot + 3, {8, 52, 60, 72}, false},
      {kFirstSlot + 4, {62, 52, 114, 72}, false},
      // quarter characters across and eighth lines down; three lines high is several lines
      {kFirstSlot + 5, {16, 48, 336, 96}, true},
      // no height: 10 eighths, then only a line high as every list
      {kFirstSlot + 6, {400, 0, 440, 20}, false},
      // a default column sits, empty, at the top left
      {17, {0, 0, 0, 20}, false},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.nColumn);
    const CellPlacement* placed = Placed(layout, c.nColumn);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->rect, c.rect);
    EXPECT_EQ(placed->bMultiLine, c.bMultiLine);
  }
  EXPECT_EQ(Layer().m_Columns.GetAt(kFirstSlot + 6)->iHeight, 10);
  // Empty rectangles do not widen the bounds; the scroll size holds every cell and every line.
  EXPECT_EQ(layout.layoutBounds, (Rect{0, 0, 454, 96}));
  EXPECT_EQ(layout.nScrollWidth, 454);
  EXPECT_EQ(layout.nScrollHeight, 96);
}

TEST_F(FormLayoutTest, TheScrollHeightHoldsEveryTemplateLine) {
  Load("[Subcontract Screen Template]\nOnly text\n\n\n\n\n");
  const FormLayout layout = LayOutForm(Layer(), Metrics(), Measure);
  EXPECT_EQ(layout.nScrollHeight, 5 * 26);
  EXPECT_EQ(layout.nScrollWidth, 1);
}

TEST_F(FormLayoutTest, LabelsAreTheTextBeforeEachSlotStartingRightOfTheControlBefore) {
  Load(kScreens);
  const FormLayout layout = LayOutForm(Layer(), Metrics(), Measure);
  const std::vector<LabelRun> runs = LayOutLabels(Layer(), layout, Metrics());
  // Top of line L: L * 26 + (26 - 16) / 2 - 2; a label reaches 100 characters across.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Vendor:   ");
  EXPECT_EQ(runs[0].rect, (Rect{8, 3, 808, 19}));
  EXPECT_EQ(runs[1].text, "  ");
  EXPECT_EQ(runs[1].rect, (Rect{184, 3, 984, 19}));
  EXPECT_EQ(runs[2].text, "Type: ");
  EXPECT_EQ(runs[2].rect, (Rect{8, 29, 808, 45}));
}

TEST_F(FormLayoutTest, TheRestOfALineAfterItsLastSlotIsDrawnToo) {
  Load("[Subcontract Screen Template]\nAmount {Amount, 10, MONEY} dollars\n");
  const FormLayout layout = LayOutForm(Layer(), Metrics(), Measure);
  const std::vector<LabelRun> runs = LayOutLabels(Layer(), layout, Metrics());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].text, " dollars");
  EXPECT_EQ(runs[1].rect.left, Placed(layout, kFirstSlot)->rect.right + 2);
}

TEST_F(FormLayoutTest, TabRunsForwardByLineAndPositionAndWraps) {
  Load(kScreens);
  LayOutForm(Layer(), Metrics(), Measure);
  std::vector<char> hasControl(Layer().GetColumnCount(), 1);
  const bool* pbHasControl = reinterpret_cast<const bool*>(hasControl.data());
  // Keys (line, position): vendor (0, 10), name (0, 22), type (1, 6), flag (0, 200), notes (24, 8);
  // the cells at position 0 (Count and every default column) are never visited.
  struct Step {
    int nFrom;
    int nTo;
  };
  const Step steps[] = {
      {kFirstSlot, kFirstSlot + 1},     {kFirstSlot + 1, kFirstSlot + 6}, {kFirstSlot + 6, kFirstSlot + 2},
      {kFirstSlot + 2, kFirstSlot + 4}, {kFirstSlot + 4, kFirstSlot + 5}, {kFirstSlot + 5, kFirstSlot},
      {kFirstSlot + 3, kFirstSlot + 4}, {-7, kFirstSlot},                 {5000, kFirstSlot},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(NextTabColumn(Layer(), pbHasControl, step.nFrom), step.nTo) << "from " << step.nFrom;
  }
}

TEST_F(FormLayoutTest, TabSkipsLabelsAndColumnsWithoutControls) {
  Load("[Subcontract Screen Layout]\nTitle, LABEL, 4, 1, 20, 1\nA, TEXT, 4, 2, 20, 1\nB, TEXT, 4, 3, 20, 1\n");
  std::vector<char> hasControl(Layer().GetColumnCount(), 1);
  hasControl[kFirstSlot + 2] = 0;
  const bool* pbHasControl = reinterpret_cast<const bool*>(hasControl.data());
  EXPECT_EQ(NextTabColumn(Layer(), pbHasControl, kFirstSlot + 1), kFirstSlot + 1);
  EXPECT_EQ(NextTabColumn(Layer(), pbHasControl, kFirstSlot), kFirstSlot + 1);
  std::fill(hasControl.begin(), hasControl.end(), 0);
  EXPECT_EQ(NextTabColumn(Layer(), pbHasControl, kFirstSlot), -1);
}

}  // namespace
