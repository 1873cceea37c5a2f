/*
 * Checks setting, clearing, toggling and testing single bits of a 16-bit word, including bit
 * numbers outside it.
 */
#include "contract/helpers/flag_word.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagWord, SetClearToggle) {
  std::uint16_t w = 0;
  SetFlag(&w, 3, 1);
  EXPECT_EQ(w, 0x0008);
  EXPECT_TRUE(IsFlagSet(w, 3));
  SetFlag(&w, 15, 7);  // any mode other than 0 and 2 sets
  EXPECT_EQ(w, 0x8008);
  SetFlag(&w, 3, 0);
  EXPECT_EQ(w, 0x8000);
  SetFlag(&w, 3, 2);
  // The second toggle undoes the first, so the word stays at 0x8000.
  SetFlag(&w, 3, 2);
  EXPECT_EQ(w, 0x8000);
  SetFlag(&w, 0, 2);
  EXPECT_EQ(w, 0x8001);
}

TEST(FlagWord, BitNumbersOutsideTheWord) {
  std::uint16_t w = 0x0101;
  SetFlag(&w, -1, 0);  // every bit, whatever the mode
  EXPECT_EQ(w, 0xFFFF);
  w = 0x0101;
  for (int bit : {16, 31, 1000, -2, -16}) {
    SetFlag(&w, bit, 1);
    SetFlag(&w, bit, 0);
    EXPECT_EQ(w, 0x0101) << bit;
    EXPECT_FALSE(IsFlagSet(0xFFFF, bit)) << bit;
  }
  // A null word has to be accepted and left alone.
  SetFlag(nullptr, 2, 1);
}

}  // namespace
