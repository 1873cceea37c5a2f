#include "generator/passfile/field_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "contract/helpers/string_helpers.h"

namespace {

TEST(AppendField, SetsOrAppendsTheValueWithoutItsOuterTabs) {
  const struct {
    const char* field;  // null: no text yet
    const char* value;
    const char* separator;
    const char* expected;
  } cases[] = {
      {nullptr, "", "\n", ""},        {nullptr, "", nullptr, ""},      {"old", "", nullptr, "old"},
      {"old", "new", nullptr, "new"}, {"A", "B", "\n", "A\nB"},         {"", "B", " ", "B"},
      {"A", "\t B\t\t", " ", "A  B"}, {nullptr, "\t\t", " ", ""},       {"A", "\t", "\n", "A"},
  };
  for (const auto& c : cases) {
    char* field = c.field != nullptr ? strdup(c.field) : nullptr;
    AppendField(&field, c.value, c.separator);
    EXPECT_STREQ(field, c.expected) << c.value;
    SafeFree(field);
  }
}

TEST(ParseIntField, TakesTheLeadingDigits) {
  EXPECT_EQ(ParseIntField(" \t42 days"), 42);
  EXPECT_EQ(ParseIntField("-5"), 0);
  EXPECT_EQ(ParseIntField(""), 0);
  EXPECT_EQ(ParseIntField("99999999999999"), INT_MAX);
}

}  // namespace
