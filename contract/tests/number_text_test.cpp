/*
 * Checks the number and money text helpers on ordinary, malformed, extreme and null input.
 */
#include "contract/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Reading stops at the first character that does not fit, so "1,234" gives 1; text without a
// leading number gives 0, and so does the overflowing "1e999".
TEST(ReadLeadingNumber, Table) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},   {" \t-3.25xyz", -3.25}, {"+7", 7},  {"1e3", 1000}, {".5", 0.5},
      {"", 0},          {"   ", 0},             {"abc", 0}, {"+-1", 0},    {"1e999", 0},
      {"1,234", 1},     {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(FixedText, SixRoundedDecimals) {
  EXPECT_EQ(FixedText(13), "13.000000");
  EXPECT_EQ(FixedText(-1.25), "-1.250000");
  EXPECT_EQ(FixedText(2.0 / 3), "0.666667");
  EXPECT_EQ(FixedText(1e20), "100000000000000000000.000000");
  // A sign, 309 digits, then the point and six decimals: 317 characters.
  EXPECT_EQ(FixedText(-1.7976931348623157e308).size(), 1 + 309 + 7u);
}

TEST(StripMoneyChars, RemovesDollarsAndCommasIntoANewText) {
  const char* original = "($1,234.50)";
  char* stripped = StripMoneyChars(original);
  EXPECT_STREQ(stripped, "(1234.50)");
  EXPECT_STREQ(original, "($1,234.50)");
  // The caller owns the new text and releases it with free.
  std::free(stripped);
  EXPECT_EQ(StripMoneyChars(nullptr), nullptr);
}

}  // namespace
