/*
 * Checks that the index answers a look-up with the first item stored under a line number, whatever
 * the case of its letters, and that this still holds after Clear and after the table has grown.
 */
#include "contract/records/line_number_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/records/item.h"

namespace {

TEST(LineNumberIndex, KeepsTheFirstItemOfEachLineNumberInAnyCase) {
  CItem a, b, c;
  CLineNumberIndex index;
  EXPECT_EQ(index.Find("x1"), nullptr);
  index.StoreFirst("x1", &a);
  index.StoreFirst("X1", &b);  // the same line number: a stays
  index.StoreFirst("x10", &c);
  // The empty text is a key like the others here, distinct from a miss.
  index.StoreFirst("", &b);
  EXPECT_EQ(index.Find("X1"), &a);
  EXPECT_EQ(index.Find("x10"), &c);
  EXPECT_EQ(index.Find(""), &b);
  EXPECT_EQ(index.Find("x"), nullptr);
  index.Clear();
  EXPECT_EQ(index.Find("x1"), nullptr);
  index.StoreFirst("X1", &b);
  EXPECT_EQ(index.Find("x1"), &b);
}

// Enough line numbers for the table to double several times, stored twice each.
TEST(LineNumberIndex, FindsEveryLineNumberAfterTheTableGrew) {
  std::vector<CItem> items(2000);
  CLineNumberIndex index;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < 1000; ++i) {
      // Round 1 offers items 1000 to 1999 under the numbers already taken, so L5 must keep
      // items[5], not items[1005].
      index.StoreFirst("L" + std::to_string(i), &items[round * 1000 + i]);
    }
  }
  for (std::size_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(index.Find("l" + std::to_string(i)), &items[i]) << i;
  }
  EXPECT_EQ(index.Find("L1000"), nullptr);
}

}  // namespace
