/*
 * Checks the bit pattern that marks a double as holding no value.
 */
#include "contract/helpers/no_value.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(NoValue, BothHalvesHoldTheMarker) {
  double value = 1.0;
  EXPECT_FALSE(HasValue(SetNoValue(&value)));
  std::uint32_t halves[2];
  std::memcpy(halves, &value, sizeof value);
  EXPECT_EQ(halves[0], 0x12345678u);
  EXPECT_EQ(halves[1], 0x12345678u);
  EXPECT_FALSE(HasValue(value));
}

TEST(NoValue, OrdinaryNumbersHaveValues) {
  // The last number lies very close to the marker's own value but differs in its bits.
  for (double value : {0.0, -0.0, 1.5, -1e300, 5.6263e-221}) EXPECT_TRUE(HasValue(value)) << value;
}
