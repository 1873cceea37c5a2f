/*
 * Checks how field texts are joined to record texts and turned into numbers. The joining functions
 * work on heap texts through a pointer to the pointer, so each test hands in a strdup copy or null
 * and frees what is there at the end. The number tests rely on the evaluator's quantity variable,
 * which is shared state.
 */
#include "generator/passfile/field_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
#include "report/evaluator/evaluator.h"

namespace {

// Without a separator a non-empty value replaces the text, and an empty one leaves it. With one,
// the separator is added only between two non-empty texts. Only tabs are stripped, so "\t B\t\t"
// keeps its blank and gives "A  B".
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

TEST(AppendText, KeepsTheTabsAndTakesTheFieldsOwnText) {
  char* field = strdup("A");
  AppendText(&field, "\tB", " ");
  EXPECT_STREQ(field, "A \tB");
  // The value is the field's own text, so it must still be readable while the field is being
  // replaced.
  AppendText(&field, field, nullptr);
  EXPECT_STREQ(field, "A \tB");
  AppendText(&field, field, "+");
  EXPECT_STREQ(field, "A \tB+A \tB");
  AppendText(&field, nullptr, "+");
  EXPECT_STREQ(field, "A \tB+A \tB");
  SafeFree(field);
}

TEST(ParseNumberField, EvaluatesTheTextWithoutOuterBlanksAndTabs) {
  // Set before the cases because "@QUAN*2 " needs it: 4 * 2 = 8.
  EvalSetVariable(kQuantityVariable, 4);
  const struct {
    const char* text;
    double expected;  // NoValue: none
  } cases[] = {
      {"2.5", 2.5},        {" \t2.5", 2.5},   {"2.5 \t", 2.5},      {" 1+2\t ", 3},
      {"@QUAN*2 ", 8},     {"", NoValue()},   {" \t ", NoValue()},  {"2*(3 ", NoValue()},
      {nullptr, NoValue()},
  };
  for (const auto& c : cases) {
    double stored = 0;
    const double value = ParseNumberField(c.text, &stored);
    const char* shown = c.text != nullptr ? c.text : "(null)";
    if (HasValue(c.expected)) {
      EXPECT_EQ(value, c.expected) << '"' << shown << '"';
    } else {
      EXPECT_FALSE(HasValue(value)) << '"' << shown << '"';
    }
    // Comparing the bytes covers NoValue as well, without relying on how it compares with ==.
    EXPECT_EQ(std::memcmp(&stored, &value, sizeof value), 0) << "stored as returned";
  }
  EXPECT_EQ(ParseNumberField("7", nullptr), 7);
}

// A sign is not a digit, so "-5" gives 0, and a number too large for an int stops at INT_MAX.
TEST(ParseIntField, TakesTheLeadingDigits) {
  EXPECT_EQ(ParseIntField(" \t42 days"), 42);
  EXPECT_EQ(ParseIntField("-5"), 0);
  EXPECT_EQ(ParseIntField(""), 0);
  EXPECT_EQ(ParseIntField("99999999999999"), INT_MAX);
}

}  // namespace
