// The contract item grid: its cells by item kind, column moves of first rows only, navigation over
// enterable items, widths by window size and the status-bar total.
#include "editor/core/item_grid.h"

#include "contract/helpers/no_value.h"
#include "editor/core/tests/grid_contract_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace editor;
using grid_fixture::GridContract;

// Has room for 200 characters of 7 pixels at first, and notes the rows redrawn so that a test can
// look for both rows of an item.
class FakeView : public GridView {
 public:
  void LayoutChanged() override {}
  void RedrawAll() override {}
  void RedrawRow(int nRow) override { redrawn.push_back(nRow); }
  void ShowCell(int, int) override {}
  int ClientWidth() const override { return nWidth; }
  int AverageCharWidth() const override { return 7; }
  int VisibleRows() const override { return 4; }
  int nWidth = 1400;
  std::vector<int> redrawn;
};

// The two colours the tests compare get values of their own, so a highlighted cell cannot be
// mistaken for a plain one whatever the settings give.
GridColours Colours() {
  GridColours colours = GridColoursFor(AppSettings{}, SystemColours{});
  colours.crBackground = 0x111111;
  colours.crHighlight = 0x222222;
  return colours;
}

class ItemGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.DataSource().SetContract(&fixture.contract);
    grid.AttachGrid(&view);
  }
  // Reads through the grid and not from the data source, so nCol is a position on the screen and
  // column moves show in the result.
  std::string Text(int nCol, int nRow) {
    CUGCell cell;
    grid.GetCell(nCol, nRow, &cell);
    return cell.GetText();
  }
  // Takes any row, second rows and the heading row -1 included, and lists its texts in screen
  // order.
  std::vector<std::string> FirstRow(int nRow) {
    std::vector<std::string> texts;
    for (int c = 0; c < kItemGridColumns; ++c) texts.push_back(Text(c, nRow));
    return texts;
  }
  GridContract fixture;
  int nTotals = 0;
  // The callback counts into nTotals, which is declared above so that it is ready before the grid
  // can call it.
  CItemGrid grid{Colours(), [this] { ++nTotals; }};
  FakeView view;
};

TEST_F(ItemGridTest, CellsOfSectionsItemsAndHeadings) {
  // Each item takes two rows, item n being at rows 2n and 2n + 1, so the six items make 12 rows
  // and item 5 begins at row 10.
  EXPECT_EQ(grid.GetNumberRows(), 12);
  EXPECT_EQ(nTotals, 1);
  using Row = std::vector<std::string>;
  EXPECT_EQ(FirstRow(-1), (Row{"Line", "Item", "Quantity", "Unit", "Unit Price", "Extension"}));
  EXPECT_EQ(FirstRow(0), (Row{"  Section S1", "", "", "", "", "$7,500.00"}));
  EXPECT_EQ(FirstRow(1), (Row{"AA1", "long Roadway", "", "", "", ""}));
  EXPECT_EQ(FirstRow(2), (Row{"0010", "N-0010", "100.000", "EACH", "$50.00", "$5,000.00"}));
  EXPECT_EQ(FirstRow(3), (Row{"AA1", "Asphalt", "", "", "", ""}));
  EXPECT_EQ(Text(kItemColQuantity, 4), "LUMP");
  // The price is changed in the contract after the grid was set up and shows at once, so the cells
  // are read from the contract when asked for. A missing price gives an empty text, not a zero.
  fixture.contract.m_Items.GetAt(5)->fUnitPrice = NoValue();
  EXPECT_EQ(Text(kItemColUnitPrice, 10), "");

  CUGCell section;
  grid.GetCell(3, 0, &section);
  EXPECT_EQ(section.GetBackColor(), kSectionBackColour);
  EXPECT_EQ(grid.GetJoinRange(3, 0), (std::pair{0, 4}));  // the section number spans five columns
  EXPECT_EQ(grid.GetJoinRange(5, 0), (std::pair{5, 5}));
  EXPECT_EQ(grid.GetJoinRange(4, 3), (std::pair{1, 5}));  // the description from column 1
  CUGCell quantity;
  grid.GetCell(kItemColQuantity, 2, &quantity);
  EXPECT_EQ(quantity.GetAlignment(), kAlignRight);
  CUGCell description;
  grid.GetCell(1, 3, &description);
  EXPECT_EQ(description.GetBorder(), kBorderThinBottom);
}

TEST_F(ItemGridTest, TheCurrentItemIsHighlightedOnBothRows) {
  EXPECT_EQ(grid.CurrentItem(), -1);
  grid.GotoCell(1, 0);
  // Drops the redraws of the first move, so the rows looked for below come from the second one.
  view.redrawn.clear();
  // Row 5 belongs to item 5 / 2 = 2, and the highlight has to cover rows 4 and 5 whichever of them
  // is current.
  grid.GotoCell(1, 5);  // item 2's second row
  EXPECT_EQ(grid.CurrentItem(), 2);
  for (int nRow : {4, 5}) {
    CUGCell cell;
    grid.GetCell(0, nRow, &cell);
    EXPECT_EQ(cell.GetBackColor(), 0x222222u) << nRow;
  }
  CUGCell other;
  grid.GetCell(0, 2, &other);
  EXPECT_EQ(other.GetBackColor(), 0x111111u);
  // Both rows of the old item (0) and of the new one are redrawn.
  for (int nRow : {0, 1, 4, 5}) EXPECT_NE(std::find(view.redrawn.begin(), view.redrawn.end(), nRow), view.redrawn.end());
}

TEST_F(ItemGridTest, ColumnMovesFollowTheMapRules) {
  // map[p] is the logical column shown at position p. The target is a gap between columns: moving
  // 1 to 4 takes the column out and puts it before the old position 4, so it ends at 3, and moving
  // 2 to 3 changes nothing. The source may be 0 to 5 and the target 0 to 6; anything else answers
  // 1 and leaves the map alone.
  const struct {
    int nFrom, nTo, nAnswer;
    std::array<int, 6> map;
  } cases[] = {
      {5, 2, 0, {0, 1, 5, 2, 3, 4}},  // Extension onto Quantity
      {1, 4, 0, {0, 2, 3, 1, 4, 5}},  // moving right lands before the target
      {0, 6, 0, {1, 2, 3, 4, 5, 0}},  // past the last column
      {2, 2, 0, {0, 1, 2, 3, 4, 5}},
      {2, 3, 0, {0, 1, 2, 3, 4, 5}},
      {6, 0, 1, {0, 1, 2, 3, 4, 5}},
      {0, 7, 1, {0, 1, 2, 3, 4, 5}},
      {-1, 0, 1, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    // A new grid for each case, since a move changes the map and the next case expects to start
    // from the plain order.
    CItemGrid moved(Colours(), nullptr);
    moved.DataSource().SetContract(&fixture.contract);
    moved.AttachGrid(&view);
    EXPECT_EQ(moved.MoveColPosition(c.nFrom, c.nTo, true), c.nAnswer) << c.nFrom << "->" << c.nTo;
    for (int p = 0; p < 6; ++p) EXPECT_EQ(moved.LogicalColumn(p), c.map[p]) << c.nFrom << "->" << c.nTo << " at " << p;
  }
  // A position outside the grid gives column 0, so callers get a valid column even then.
  EXPECT_EQ(grid.LogicalColumn(7), 0);
  EXPECT_EQ(grid.LogicalColumn(-1), 0);

  grid.OnHeadingDropped(5, 2, true);
  EXPECT_EQ(Text(2, 2), "$5,000.00");
  EXPECT_EQ(Text(2, -1), "Extension");
  EXPECT_EQ(Text(5, 0), "$7,500.00");  // section rows and second rows keep their places
  EXPECT_EQ(Text(1, 3), "Asphalt");
}

TEST_F(ItemGridTest, KeysMoveBetweenEnterableItemsAndAreAlwaysConsumed) {
  const int nPrice = kItemColUnitPrice;
  // The grid marks a key it has used by setting it to kGridKeyNone, so the returned value shows
  // whether the key was consumed.
  auto press = [&](int nKey, bool bShift = false) {
    GridKey key{nKey, bShift};
    grid.OnKeyDown(&key, false);
    return key.nKey;
  };
  grid.GotoCell(0, 2);
  EXPECT_EQ(press(kGridKeyTab), kGridKeyNone);
  EXPECT_EQ(grid.GetCurrentRow(), 4);  // the lump-sum item
  EXPECT_EQ(grid.GetCurrentCol(), nPrice);
  press(kGridKeyEnter);
  // Item 3 would be at rows 6 and 7. Item 4 is fixed-price too, but as an option it can be
  // entered, and the move lands on its second row, 8 + 1 = 9.
  EXPECT_EQ(grid.GetCurrentRow(), 9);  // the fixed-price one is skipped; the option's second row
  press(kGridKeyDown);
  EXPECT_EQ(grid.GetCurrentRow(), 10);
  EXPECT_EQ(press(kGridKeyTab), kGridKeyNone);  // the last enterable item stays put
  EXPECT_EQ(grid.GetCurrentRow(), 10);
  press(kGridKeyUp);
  EXPECT_EQ(grid.GetCurrentRow(), 9);
  // The first step back goes from item 4 over the fixed-price item 3 to item 2, the second on to
  // item 1, whose first row is 2.
  press(kGridKeyTab, true);
  press(kGridKeyTab, true);
  EXPECT_EQ(grid.GetCurrentRow(), 2);
  press(kGridKeyTab, true);  // the first item (rows 0 and 1) is never a target
  EXPECT_EQ(grid.GetCurrentRow(), 2);
  EXPECT_EQ(press(kGridKeyEnd), kGridKeyNone);
  // End goes to the very last row, the second one of item 5, and not to that item's first row as
  // Tab does.
  EXPECT_EQ(grid.GetCurrentRow(), 11);
  EXPECT_EQ(press('7'), '7');  // typing goes on to the kit, which edits nothing

  grid.MoveColPosition(4, 0, true);  // the unit price now shows at position 0
  grid.GotoCell(3, 2);
  // The move must look up where the unit price is shown now; going to its logical number 4 would
  // land on another column.
  press(kGridKeyTab);
  EXPECT_EQ(grid.GetCurrentCol(), 0);
}

TEST_F(ItemGridTest, WidthsScrollInCharactersOrShareTheWindow) {
  view.nWidth = 200 * 7;
  grid.SetColumnWidths(view.nWidth);
  // The shares add up to 68 characters. At 1400 pixels the first five are cut to whole pixels,
  // such as 6 * 1400 / 68 = 123, and come to 1089, so the last column takes the remaining 311 to
  // fill the window.
  const int shares[] = {6, 12, 13, 5, 17, 15};
  int nSum = 0;
  for (int p = 0; p < 6; ++p) nSum += grid.GetColWidth(p);
  EXPECT_EQ(nSum, 1400);
  for (int p = 0; p < 5; ++p) EXPECT_EQ(grid.GetColWidth(p), shares[p] * 1400 / 68) << p;
  // 40 characters are fewer than the 68 needed, so each column gets its full share at 7 pixels a
  // character and the grid becomes wider than the window, 476 against 280.
  view.nWidth = 40 * 7;
  grid.SetColumnWidths(view.nWidth);
  for (int p = 0; p < 6; ++p) EXPECT_EQ(grid.GetColWidth(p), shares[p] * 7) << p;
}

TEST_F(ItemGridTest, StatusTotalIsTheContractTotalAsMoney) {
  EXPECT_EQ(StatusTotalText(fixture.contract), "$1,234,567.89 ");
}

// Asks for the join of every cell in 10,000 rows, 60,000 calls in all. The limit of five seconds
// is wide enough for a slow machine but not for a search through all items on each call.
TEST(ItemGridLarge, ThousandsOfItemsPaintInTimeWithTheirJoins) {
  CContract contract;
  for (int i = 0; i < 5000; ++i) grid_fixture::AddItem(contract, std::to_string(i).c_str(), i % 50 == 0 ? 1 : 0, i, 2);
  CItemGrid grid(Colours(), nullptr);
  FakeView view;
  grid.DataSource().SetContract(&contract);
  grid.AttachGrid(&view);
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < grid.GetNumberRows(); ++r) {
    for (int c = 0; c < kItemGridColumns; ++c) grid.GetJoinRange(c, r);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Row 9999 is the second row of the last item, 4999, so its description still spans columns 1 to
  // 5 at the far end.
  EXPECT_EQ(grid.GetJoinRange(3, 9999), (std::pair{1, 5}));
}

}  // namespace
