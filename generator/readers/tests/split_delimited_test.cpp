#include "generator/readers/split_delimited.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contract/helpers/string_helpers.h"

namespace {

struct SplitCase {
  const char* text;
  const char* delimiters;
  bool quote;
  bool trim;
  std::vector<std::string> fields;
};

// The fields of the split, checked to end with a null entry and freed.
std::vector<std::string> Split(const SplitCase& c, int& count) {
  char** array = SplitDelimited(c.text, c.delimiters, c.quote, c.trim, &count);
  std::vector<std::string> fields;
  if (array == nullptr) return fields;
  for (int i = 0; i < count; ++i) fields.emplace_back(array[i]);
  EXPECT_EQ(array[count], nullptr);
  FreeStringArray(array, 0);
  return fields;
}

TEST(SplitDelimited, Table) {
  const SplitCase cases[] = {
      {"a,b,", ",", false, false, {"a", "b", ""}},
      {"a;b;", ";", false, false, {"a", "b"}},
      {"a,,b", ",", false, false, {"a", "", "b"}},
      {"\"x,y\",\"say \"\"hi\"\"\"", ",", true, false, {"x,y", "say \"hi\""}},
      {"\"x,y\"", ",", false, false, {"\"x", "y\""}},
      {"  a , b\t,c  ", ",", false, false, {"a ", "b\t", "c  "}},
      {"  a , b\t,c  ", ",", false, true, {"a", "b", "c"}},
      {"a \t\tb", "\t", false, true, {"a", "", "b"}},
      {" a\t ;b", ";", false, true, {"a", "b"}},
      {"L,1, \"Main St, North\" ,", ",", true, false, {"L", "1", "Main St, North ", ""}},
      {"   ", ",", false, false, {""}},
      {"a,b;c", ",;", false, false, {"a", "b", "c"}},
  };
  for (const SplitCase& c : cases) {
    int count = -1;
    EXPECT_EQ(Split(c, count), c.fields) << '"' << c.text << '"';
    EXPECT_EQ(count, static_cast<int>(c.fields.size())) << '"' << c.text << '"';
  }
}

TEST(SplitDelimited, NothingToSplitGivesNull) {
  int count = -1;
  EXPECT_EQ(SplitDelimited("", ",", false, false, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(SplitDelimited(nullptr, ",", false, false, nullptr), nullptr);
}

TEST(SplitDelimited, ManyFieldsAndLongFields) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += std::to_string(i) + ",";
  text += std::string(3000, 'z');
  int count = 0;
  const std::vector<std::string> fields = Split({text.c_str(), ",", false, false, {}}, count);
  ASSERT_EQ(count, 21);
  EXPECT_EQ(fields[19], "19");
  EXPECT_EQ(fields[20], std::string(kMaxDelimitedField, 'z'));
}

}  // namespace

// One holder for line after line: each split gives its own fields only, also lines that are all
// delimiters (the most fields for their length) after longer ones.
TEST(DelimitedFields, EachLineReplacesTheOneBefore) {
  const std::string long_line = std::string(100, 'x') + ",\"q,r\"," + std::string(100, 'y');
  const struct {
    const char* text;
    std::vector<std::string> fields;
  } lines[] = {
      {long_line.c_str(), {std::string(100, 'x'), "q,r", std::string(100, 'y')}},
      {",,,", {"", "", "", ""}},
      {"a", {"a"}},
      {"", {}},
      {",", {"", ""}},
  };
  DelimitedFields split(",", true, false);
  for (const auto& line : lines) {
    split.Split(line.text, std::strlen(line.text));
    const std::vector<std::string> fields(split.Fields(), split.Fields() + split.Count());
    EXPECT_EQ(fields, line.fields) << '"' << line.text << '"';
  }
}

// Each field starts right after the one before it as stored: after a field cut to its limit and
// after quoted ones that are shorter than their text.
TEST(DelimitedFields, FieldsAfterCutAndQuotedFields) {
  const std::string line = std::string(3000, 'z') + ",\"a\"\"b\",\"\"\"\"\"\",c,\"\",d";
  DelimitedFields split(",", true, false);
  split.Split(line.c_str(), line.size());
  const std::vector<std::string> fields(split.Fields(), split.Fields() + split.Count());
  const std::vector<std::string> expected = {std::string(kMaxDelimitedField, 'z'), "a\"b", "\"\"",
                                             "c", "", "d"};
  EXPECT_EQ(fields, expected);
}
