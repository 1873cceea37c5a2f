/*
 * Checks reading a number from the start of a text, writing one with six decimals and removing
 * money characters.
 */
#include "contract/helpers/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ReadLeadingNumber, Table) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},   {" \t-3.25xyz", -3.25}, {"+7", 7},  {"1e3", 1000}, {".5", 0.5},
      {"", 0},          {"   ", 0},             {"abc", 0}, {"+-1", 0},    {"1e999", 0},
      {"1,234", 1},     {nullptr, 0},
      // the hexadecimal form: 0x1p3 is 1 * 2^3, 0x.8 is 8/16; "0x" alone reads as the 0
      {"0x10", 16},     {" -0X1p3z", -8},       {"0x.8", 0.5}, {"0x", 0},  {"0xg", 0},
  };
  // Reading stops at the first character that doesn't fit, so "1,234" gives 1. Text without a
  // number gives 0, and so does 1e999, which is too large for a double.
  for (const Case& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(FixedText, SixRoundedDecimals) {
  EXPECT_EQ(FixedText(13), "13.000000");
  EXPECT_EQ(FixedText(-1.25), "-1.250000");
  EXPECT_EQ(FixedText(2.0 / 3), "0.666667");
  EXPECT_EQ(FixedText(1e20), "100000000000000000000.000000");
  // The sign, 309 digits, then the point and six decimals make 317 characters.
  EXPECT_EQ(FixedText(-1.7976931348623157e308).size(), 1 + 309 + 7u);
}

TEST(StripMoneyChars, RemovesDollarsAndCommasIntoANewText) {
  const char* original = "($1,234.50)";
  char* stripped = StripMoneyChars(original);
  EXPECT_STREQ(stripped, "(1234.50)");
  EXPECT_STREQ(original, "($1,234.50)");
  // The stripped copy belongs to the caller.
  std::free(stripped);
  EXPECT_EQ(StripMoneyChars(nullptr), nullptr);
}

}  // namespace
