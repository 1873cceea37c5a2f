/*
 * Checks the arithmetic behind the pane backgrounds without drawing anything: gradient colours and
 * bands, the origins of bitmap tiles, and the replacing of window-coloured pixels by the
 * background. The gradient is laid over the height of the content, not of the visible part, so the
 * scroll position decides which bands show. The painter holds one kind of background at a time,
 * set before it is asked for colours, bands or origins.
 */
#include "editor/core/background_painter.h"
#include "editor/core/masked_background.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

ColorRef Rgb(int r, int g, int b) { return static_cast<ColorRef>(r | (g << 8) | (b << 16)); }

class GradientTest : public ::testing::Test {
 protected:
  void SetUp() override { m_painter.SetGradient(Rgb(241, 236, 231), Rgb(192, 174, 126)); }
  BackgroundPainter m_painter;
};

TEST_F(GradientTest, BandColoursRunFromTopToBottom) {
  EXPECT_EQ(m_painter.BandColour(0), Rgb(241, 236, 231));
  EXPECT_EQ(m_painter.BandColour(128), Rgb(192, 174, 126));
  // Band numbers past the last one, 128, keep the bottom colour.
  EXPECT_EQ(m_painter.BandColour(500), Rgb(192, 174, 126));
  // 241 - 49 * 64 / 128 = 241 - 24 (toward zero), 236 - 31, 231 - 52.
  EXPECT_EQ(m_painter.BandColour(64), Rgb(217, 205, 179));
  // At a content height of 256 a band step is 2 pixels, so position 128 falls in band 64.
  EXPECT_EQ(m_painter.ColourAt(256, 128), Rgb(217, 205, 179));
}

// The bands start 2 pixels apart but are 3 high, so neighbours share a row. The last one starts at
// 256, exactly on the rectangle's lower edge, and still counts.
TEST_F(GradientTest, OneHundredTwentyNineOverlappingBands) {
  const auto bands = m_painter.GradientBands({0, 0, 100, 256}, 256, 0);
  ASSERT_EQ(bands.size(), 129u);
  EXPECT_EQ(bands[0].rect, (Rect{0, 0, 100, 3}));
  EXPECT_EQ(bands[1].rect, (Rect{0, 2, 100, 5}));
  EXPECT_EQ(bands[0].colour, Rgb(241, 236, 231));
  EXPECT_EQ(bands[128].rect, (Rect{0, 256, 100, 259}));
  EXPECT_EQ(bands[128].colour, Rgb(192, 174, 126));
}

TEST_F(GradientTest, TheGradientSpansTheContentAndMovesWithTheScrollPosition) {
  // Band i spans 2i - 100 .. 2i - 97: bands 49 to 75 touch the 50 visible rows.
  const auto bands = m_painter.GradientBands({0, 0, 100, 50}, 256, 100);
  // 75 - 49 + 1 = 27. Band 48 would end at -1, above the view, while band 75 starts at 50 and
  // touches its lower edge.
  ASSERT_EQ(bands.size(), 27u);
  EXPECT_EQ(bands.front().rect, (Rect{0, -2, 100, 1}));
  EXPECT_EQ(bands.front().colour, m_painter.BandColour(49));
  EXPECT_EQ(bands.back().colour, m_painter.BandColour(75));
}

// A content height of 0 leaves no band step to divide by; the colour is then the top one.
TEST_F(GradientTest, APaneWithoutHeightPaintsNothing) {
  EXPECT_TRUE(m_painter.GradientBands({0, 0, 100, 0}, 0, 0).empty());
  EXPECT_EQ(m_painter.ColourAt(0, 5), Rgb(241, 236, 231));
}

TEST(BackgroundPainter, NoColourMeansTheButtonFaceColour) {
  BackgroundPainter painter;
  painter.SetGradient(kNoColour, Rgb(1, 2, 3));
  EXPECT_EQ(painter.TopColour(), kSystemButtonFaceColor);
  EXPECT_EQ(painter.BottomColour(), Rgb(1, 2, 3));
  painter.SetNone();
  EXPECT_EQ(painter.ColourAt(100, 5), 0u);
}

// The offsets wrap at the tile size: 35 % 30 and 5 % 20 are both 5. Columns at -5, 25, 55 and rows
// at -5, 15, 35 make nine tiles, listed row by row.
TEST(BackgroundPainter, TilesStartAtTheScrollOffsetAndCoverTheRectangle) {
  BackgroundPainter painter;
  ASSERT_TRUE(painter.SetBitmap(true, 30, 20));
  const auto origins = painter.TileOrigins({0, 0, 70, 45}, 35, 5);
  ASSERT_EQ(origins.size(), 9u);
  EXPECT_EQ(origins.front(), (Point{-5, -5}));
  EXPECT_EQ(origins[1], (Point{25, -5}));
  EXPECT_EQ(origins.back(), (Point{55, 35}));
}

TEST(BackgroundPainter, AFailedOrEmptyBitmapLeavesNoBackground) {
  BackgroundPainter painter;
  EXPECT_FALSE(painter.SetBitmap(false, 30, 20));
  EXPECT_FALSE(painter.SetBitmap(true, 0, 20));
  EXPECT_FALSE(painter.SetBitmap(true, 30, 0));
  EXPECT_EQ(painter.Type(), kPainterNone);
  EXPECT_TRUE(painter.TileOrigins({0, 0, 70, 45}, 0, 0).empty());
}

// The top byte is ignored in the comparison: 0x00FFFFFF is replaced just like 0xFFFFFFFF.
TEST(MaskedBackground, OnlyTheWindowColourLetsTheBackgroundThrough) {
  std::vector<std::uint32_t> image = {0xFFFFFFFF, 0xFF000000, 0x00FFFFFF, 0xFF3366CC};
  const std::vector<std::uint32_t> background = {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444};
  ShowBackgroundThroughWindowColour(image, background, 0xFFFFFF);
  EXPECT_EQ(image, (std::vector<std::uint32_t>{0xFF111111, 0xFF000000, 0xFF333333, 0xFF3366CC}));
}

}  // namespace
