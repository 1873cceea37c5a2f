// The grid kit: cell values, the grid's own cells, widths fitted to the window, joins, the current
// cell and check boxes handed to the data source.
#include "editor/core/grid_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace editor;

// Stands in for the window: it has a fixed character width and five visible rows, a client width
// the test can change, and it records what the grid asks to have redrawn.
class FakeView : public GridView {
 public:
  void LayoutChanged() override { ++nLayouts; }
  void RedrawAll() override { ++nRedrawAll; }
  void RedrawRow(int nRow) override { redrawnRows.push_back(nRow); }
  void ShowCell(int, int) override {}
  int ClientWidth() const override { return nWidth; }
  int AverageCharWidth() const override { return 7; }
  int VisibleRows() const override { return 5; }
  int nWidth = 600;
  int nLayouts = 0;
  int nRedrawAll = 0;
  std::vector<int> redrawnRows;
};

// Text is true when it is "T" or "true" or reads as a number other than zero, so "-2.5" is true
// and "0.0" is not. Text that is neither, such as "x", is false, as is an empty one.
TEST(GridCell, BoolFromTextOrNumber) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"T", true}, {"true", true}, {"1", true}, {"-2.5", true}, {"0", false},
               {"", false}, {"F", false},   {"x", false}, {"0.0", false}};
  for (const auto& c : cases) {
    CUGCell cell;
    cell.SetText(c.text);
    EXPECT_EQ(cell.GetBool(), c.expected) << c.text;
  }
  CUGCell cell;
  cell.SetBool(true);
  EXPECT_TRUE(cell.GetBool());
  cell.SetBool(false);
  EXPECT_FALSE(cell.GetBool());
}

// Three columns with an origin in column 0 of row 1 spanning the other two.
class JoinSource : public CUGDataSource {
 public:
  int GetNumRows() override { return 3000; }
  int GetNumCols() override { return 3; }
  // A joined cell tells how far the other end is: the origin says two columns to the right, and
  // the others give the negative distance back, so column 2 answers -2. Even rows set nothing and
  // stay unjoined.
  void GetCell(int nCol, int nRow, CUGCell* pCell) override {
    ++nCalls;
    if (nRow % 2 == 0) return;
    if (nCol == 0) pCell->SetJoinInfo(true, 2, 0);
    else pCell->SetJoinInfo(false, -nCol, 0);
  }
  // Records the call before answering, so a refused change is seen by the test as well.
  int SetCell(int nCol, int nRow, CUGCell* pCell) override {
    set.push_back({nCol, nRow, pCell->GetBool()});
    return bAccept ? 1 : 0;
  }
  struct Set {
    int nCol, nRow;
    bool bValue;
  };
  std::vector<Set> set;
  bool bAccept = true;
  long nCalls = 0;
};

TEST(GridCtrl, JoinsAreFoundFromEitherEndAndTakeOnlyTheCellsAsked) {
  CUGCtrl grid;
  JoinSource source;
  grid.SetGridUsingDataSource(grid.AddDataSource(&source));
  EXPECT_EQ(grid.GetJoinRange(0, 1), (std::pair{0, 2}));
  EXPECT_EQ(grid.GetJoinRange(2, 1), (std::pair{0, 2}));
  EXPECT_EQ(grid.GetJoinRange(1, 0), (std::pair{1, 1}));
  // A join costs at most two cells whatever the number of rows: nothing is collected up front.
  source.nCalls = 0;
  // Column 2 is the dearer end to ask from: on odd rows the grid reads that cell and then the
  // origin it points to, on even rows the one cell is enough.
  for (int r = 0; r < 3000; ++r) grid.GetJoinRange(2, r);
  EXPECT_LE(source.nCalls, 2 * 3000);
}

TEST(GridCtrl, FitToWindowSpreadsInProportionAndFillsTheWidth) {
  CUGCtrl grid;
  FakeView view;
  grid.AttachGrid(&view);
  grid.SetNumberCols(3);
  grid.SetColWidth(0, 10);
  grid.SetColWidth(1, 20);
  grid.SetColWidth(2, 30);
  view.nWidth = 600;
  // The old widths serve as weights: 10, 20 and 30 add up to 60, so a window of 600 makes each ten
  // times as wide.
  grid.FitToWindow(0, 2);
  EXPECT_EQ(grid.GetColWidth(0), 100);
  EXPECT_EQ(grid.GetColWidth(1), 200);
  EXPECT_EQ(grid.GetColWidth(2), 300);
  grid.SetColWidth(0, 50);  // fixed; the other two share what is left
  grid.SetColWidth(1, 1);
  grid.SetColWidth(2, 2);
  view.nWidth = 351;
  // Columns outside the given range keep their width and are taken off first: 351 - 50 leaves 301.
  // Shares of 1 and 2 would be 100.33 and 200.67; they become 100 and 201, which add up to 301
  // with no pixel left over.
  grid.FitToWindow(1, 2);
  EXPECT_EQ(grid.GetColWidth(0), 50);
  EXPECT_EQ(grid.GetColWidth(1), 100);
  EXPECT_EQ(grid.GetColWidth(2), 201);
}

TEST(GridCtrl, OwnCellsHeadingRowsAndRefusedHeadingCount) {
  CUGCtrl grid;
  grid.SetNumberRows(2);
  grid.SetNumberCols(2);
  // Row -1 is the heading row, and cells set there come back centred although no alignment was
  // given.
  grid.QuickSetText(1, -1, "Head");
  grid.QuickSetText(0, 1, "x");
  CUGCell heading;
  grid.GetCell(1, -1, &heading);
  EXPECT_EQ(heading.GetText(), "Head");
  EXPECT_EQ(heading.GetAlignment(), kAlignCentre);
  CUGCell empty;
  grid.GetCell(1, 1, &empty);
  EXPECT_EQ(empty.GetText(), "");
  // A grid keeps at least its one heading row: a count of 0 is answered with false and changes
  // nothing.
  EXPECT_FALSE(grid.SetTH_NumberRows(0));
  EXPECT_EQ(grid.TopHeadingRows(), 1);
}

// Collects the old and new row of each change through the grid's overridable hook.
class RowWatcher : public CUGCtrl {
 public:
  void OnRowChange(int nOld, int nNew) override { changes.push_back({nOld, nNew}); }
  std::vector<std::pair<int, int>> changes;
};

// The result of OnKeyPressed tells whether the grid used the key. With five visible rows a page is
// four, so the row goes from -1 to 0, 4 and 19, and the second Down adds no change. Home returns
// to row 0 but keeps the column that Right chose.
TEST(GridCtrl, NavigationClipsAndReportsRowChanges) {
  RowWatcher grid;
  FakeView view;
  grid.AttachGrid(&view);
  grid.SetNumberCols(3);
  grid.SetNumberRows(20);
  EXPECT_EQ(grid.GetCurrentRow(), -1);
  grid.OnKeyPressed({kGridKeyDown, false});
  grid.OnKeyPressed({kGridKeyPageDown, false});  // a page is the visible rows less one
  grid.OnKeyPressed({kGridKeyEnd, false});
  grid.OnKeyPressed({kGridKeyDown, false});  // at the bottom: no change
  EXPECT_TRUE(grid.OnKeyPressed({kGridKeyRight, false}));
  grid.OnKeyPressed({kGridKeyHome, false});
  EXPECT_FALSE(grid.OnKeyPressed({'a', false}));
  EXPECT_EQ(grid.changes, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 4}, {4, 19}, {19, 0}}));
  EXPECT_EQ(grid.GetCurrentCol(), 1);
}

TEST(GridCtrl, ClickOnACheckBoxHandsTheToggledStateToTheSource) {
  // Column 1 is a ticked box on every row, so a click must hand over false. The inherited SetCell
  // still does the recording.
  class Boxes : public JoinSource {
    void GetCell(int nCol, int, CUGCell* pCell) override {
      if (nCol == 1) {
        pCell->SetCellType(kCellTypeCheckBox);
        pCell->SetBool(true);
      }
    }
  } source;
  RowWatcher grid;
  FakeView view;
  grid.AttachGrid(&view);
  grid.SetGridUsingDataSource(grid.AddDataSource(&source));
  // The click moves the current row to 4 but reaches no SetCell, which is why just one entry is
  // expected below.
  grid.OnClickCell(0, 4);  // not a box
  grid.OnClickCell(1, 7);
  ASSERT_EQ(source.set.size(), 1u);
  EXPECT_EQ(source.set[0].nRow, 7);
  EXPECT_FALSE(source.set[0].bValue);
  EXPECT_EQ(grid.GetCurrentRow(), 7);
  EXPECT_EQ(grid.changes, (std::vector<std::pair<int, int>>{{-1, 4}, {4, 7}}));
}

}  // namespace
