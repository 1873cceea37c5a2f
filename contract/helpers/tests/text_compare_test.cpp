/*
 * Checks case-blind equality, prefix tests and ordering, which must agree on folding ASCII letters
 * alone. Each table includes a null text, which is unequal to "" and has no prefix, yet orders
 * level with "". Hashing is tied to equality, as unordered containers need.
 */
#include "contract/helpers/text_compare.h"

#include <gtest/gtest.h>

namespace {

// '[' and '{' differ by 0x20, just like 'A' and 'a', as do '@' and '`'. Folding by that bit
// without checking for a letter would make them equal.
TEST(TextCompare, EqualsNoCaseFoldsAsciiLettersOnly) {
  const struct {
    const char* text;
    const char* other;
    bool equal;
  } cases[] = {
      {"a10", "A10", true},   {"", "", true},         {"A10", "A1", false}, {"A1", "A10", false},
      {"\xC9", "\xE9", false},  // accented letters are not folded
      {"[", "{", false},      {"@", "`", false},      {nullptr, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsNoCase(c.text, c.other), c.equal) << c.other;
    if (c.text == nullptr) continue;
    // The unordered containers' pair agrees with it, and equal texts hash alike.
    EXPECT_EQ(NoCaseEqual{}(c.text, c.other), c.equal) << c.other;
    if (c.equal) {
      EXPECT_EQ(HashNoCase(c.text), HashNoCase(c.other)) << c.other;
    }
  }
}

TEST(TextCompare, StartsWithNoCaseStopsAtTheTextsEnd) {
  const struct {
    const char* text;
    const char* prefix;
    bool starts;
  } cases[] = {
      {"ITEM_UNIT", "item_u", true}, {"ITEM", "ITEM_U", false}, {"abc", "", true},
      {"", "", true},                {"[x", "{", false},        {nullptr, "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsWithNoCase(c.text, c.prefix), c.starts) << c.prefix;
}

TEST(TextCompare, CompareNoCaseOrdersByLowerCaseBytes) {
  // Only the sign of the result is compared, not its size. Digits order as bytes, so "10" comes
  // before "9".
  const auto sign = [](int n) { return (n > 0) - (n < 0); };
  const struct {
    const char* text;
    const char* other;
    int order;
  } cases[] = {
      {"abc", "ABC", 0},   {"10", "9", -1},     {"b", "A", 1},  {"AB", "abc", -1},
      {"_", "a", -1},      // '_' lies below the lower-case letters, above the upper-case ones
      {"\xE9", "z", 1},    // bytes above 127 count as unsigned
      {nullptr, "", 0},    {nullptr, "a", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(sign(CompareNoCase(c.text, c.other)), c.order) << c.text << " " << c.other;
}

}  // namespace
