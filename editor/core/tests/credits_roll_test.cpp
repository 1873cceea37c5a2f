// The credits roll: its list, its background and how it scrolls and ends.
#include "editor/core/credits_roll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editor;

TEST(CreditLines, EachRoleHasItsNamesAndAnEmptyLineAndTheListEndsWithoutText) {
  const std::vector<CreditLine>& lines = CreditLines();
  ASSERT_EQ(lines.size(), 39u);
  EXPECT_EQ(lines.back().pszText, nullptr);
  std::vector<std::string> headings;
  for (std::size_t i = 0; i + 1 < lines.size();) {
    ASSERT_EQ(lines[i].nStyle, kCreditHeading) << i;
    headings.push_back(lines[i].pszText);
    std::size_t nNames = 0;
    for (++i; lines[i].nStyle == kCreditName && lines[i].pszText != nullptr && *lines[i].pszText != '\0'; ++i) ++nNames;
    EXPECT_GE(nNames, 1u) << headings.back();
    EXPECT_LE(nNames, 8u) << headings.back();
    EXPECT_STREQ(lines[i].pszText, "") << headings.back();
    ++i;
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Designers", "Programmers", "Project Managers", "Project Assistants",
                                                 "Documenters", "Testers", "Customer Support"}));
}

TEST(CreditBands, SixtyFiveBandsFromBlackToBlue) {
  const std::vector<CreditBand> bands = CreditBands(640);
  ASSERT_EQ(bands.size(), 65u);
  EXPECT_EQ(bands[0].nTop, 0);
  EXPECT_EQ(bands[0].nHeight, 11);
  EXPECT_EQ(bands[0].colour, 0x000000u);
  EXPECT_EQ(bands[32].nTop, 320);
  EXPECT_EQ(bands[32].colour, 0x7F0000u);  // blue 255 * 32 / 64
  EXPECT_EQ(bands[64].nTop, 640);
  EXPECT_EQ(bands[64].colour, 0xFF0000u);
}

TEST(CreditsRoll, ItScrollsOneSixthOfALineATickAndClosesAfterThreePasses) {
  // Lines 18 high: a step of 3; the cycle is 40 lines and the 100-pixel area, 820 pixels.
  CreditsRoll roll(39, 18, 100);
  EXPECT_EQ(roll.Step(), 3);
  EXPECT_EQ(roll.CycleLength(), 820);
  EXPECT_EQ(roll.LineTop(0), 100);  // just out of sight
  EXPECT_EQ(roll.VisibleLines(), std::vector<int>{0});
  int nTicks = 1;
  while (!roll.Tick()) ++nTicks;
  EXPECT_EQ(nTicks, 820);  // three whole cycles of 820 / 3 ticks
}

TEST(CreditsRoll, OnlyTheLinesInTheAreaAreDrawn) {
  CreditsRoll roll(39, 18, 100);
  for (int i = 0; i < 100; ++i) roll.Tick();  // offset 300
  EXPECT_EQ(roll.Offset(), 300);
  // Line n's top is 18n - 200: lines 0 to 10 end above the area, line 17 (top 106) is below it.
  const std::vector<int> visible = roll.VisibleLines();
  EXPECT_EQ(visible, (std::vector<int>{11, 12, 13, 14, 15, 16}));
}

}  // namespace
