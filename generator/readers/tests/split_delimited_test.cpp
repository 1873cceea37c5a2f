#include "generator/readers/split_delimited.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/tokens.h"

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

namespace {

// The fields as GetToken cuts them one call at a time, each into a buffer of its own.
std::vector<std::string> FieldsByGetToken(const std::string& text, const char* delimiters,
                                          bool quote) {
  std::vector<std::string> fields;
  std::vector<char> token(kMaxDelimitedField + 1);
  const char* cursor = text.c_str();
  int met;
  while ((met = GetToken(&cursor, token.data(), token.size(), nullptr, delimiters, quote, true)) !=
         -1) {
    fields.emplace_back(token.data());
    if (met == ',' && *cursor == '\0') fields.emplace_back();
  }
  return fields;
}

void ExpectFieldsOfGetToken(DelimitedFields& split, const std::string& text,
                            const char* delimiters, bool quote) {
  split.Split(text.c_str(), text.size());
  const std::vector<std::string> fields(split.Fields(), split.Fields() + split.Count());
  EXPECT_EQ(fields, FieldsByGetToken(text, delimiters, quote))
      << '"' << text.substr(0, 60) << "\" (" << text.size() << " characters)";
}

}  // namespace

// Lines up to the longest field kept are cut without checking each field's room, longer ones with
// it: both give GetToken's fields, also at the limit and for quotes left open.
TEST(DelimitedFields, CutsAsGetTokenDoes) {
  const std::string at_limit(kMaxDelimitedField, 'a');
  const std::string texts[] = {
      "a,b,",  "a,,b",         "\"x,y\",\"say \"\"hi\"\"\"", "\"open,b", "\"\"\"", "a\"b\"c,d",
      " \t a", "\t,\t",        "a;b;",                       ",",        "\"",     "\"\",",
      at_limit, at_limit + "b", at_limit.substr(1) + ",",    "b," + at_limit,
      "\"" + at_limit + "\"",   " " + at_limit,              std::string(3000, ','),
      // Bytes next to the delimiters' and the quote's values, and with the high bit set, in words
      // of eight: none may be taken for the end of a stretch.
      "\x01\x2d\x80\xff\xac\xa2\x2b\x21,\x01\x01\x01\x01\x01\x01\x01\x01\"\x23\x3a;x",
      "abcdefg,\xac\xbb\x80\"\xa2\x01\x01\x01\x01\x01\x01\x01\x01\x01\",\x09\x08",
  };
  for (const char* delimiters : {",", ",;", "\t", ",;:"}) {
    for (const bool quote : {false, true}) {
      DelimitedFields split(delimiters, quote, false);
      for (const std::string& text : texts) ExpectFieldsOfGetToken(split, text, delimiters, quote);
    }
  }

  std::mt19937 random(20261219);
  constexpr char kAlphabet[] = "ab,;\" \t";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::uniform_int_distribution<std::size_t> short_length(1, 40);
  for (const bool quote : {false, true}) {
    DelimitedFields split(",;", quote, false);
    for (int i = 0; i < 5000; ++i) {
      // Now and then a line past the limit, so that its fields are cut.
      const std::size_t length = i % 50 == 0 ? kMaxDelimitedField + short_length(random)
                                             : short_length(random);
      std::string text(length, ' ');
      for (char& c : text) c = kAlphabet[pick(random)];
      ExpectFieldsOfGetToken(split, text, ",;", quote);
    }
  }
}
