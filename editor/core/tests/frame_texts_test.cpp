/*
 * Checks the window title, the width of the total pane and the contract total as text, by direct
 * calls that need no window.
 */
#include "editor/core/frame_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(FrameTitle, ShowsOnlyTheFilesNameAndExtension) {
  EXPECT_EQ(FrameTitle(true, "/home/u/bids/C-100.con"), "Pelquist Tessaly - C-100.con");
  EXPECT_EQ(FrameTitle(true, "C:\\bids\\x.zvt"), "Pelquist Tessaly - x.zvt");
  EXPECT_EQ(FrameTitle(false, "/home/u/bids/C-100.con"), "Pelquist Tessaly");
}

TEST(TotalPaneWidth, ZeroMeansTheDefaultAndOthersAreClamped) {
  // An asked width of 0 gives 120 and not the lower limit of 66, so it is handled apart from the
  // clamp: 30 rises to 66 and 500 falls to 240.
  const std::pair<int, int> cases[] = {{0, 120}, {30, 66}, {66, 66}, {100, 100}, {240, 240}, {500, 240}};
  for (const auto& [nAsked, nGiven] : cases) EXPECT_EQ(TotalPaneWidth(nAsked), nGiven) << nAsked;
}

TEST(ContractTotalText, MoneyWithCommasInTheExtensionFormat) {
  CContract contract;
  contract.byExtensionWidth = 12;
  contract.byExtensionDecimals = 2;
  contract.fContractTotal = 1234567.891;
  EXPECT_EQ(ContractTotalText(contract), "$1,234,567.89 ");
  contract.fContractTotal = -5;
  EXPECT_EQ(ContractTotalText(contract), "($5.00) ");
}

}  // namespace
