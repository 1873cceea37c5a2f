#include "contract/helpers/tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
  int result;
  const char* token;
};

struct TokenCase {
  const char* text;
  const char* skip;
  const char* stop;
  bool quote;
  bool consume;
  std::vector<Step> steps;  // successive calls; the last call of each case returns -1
};

TEST(GetToken, Table) {
  const TokenCase cases[] = {
      {"a,\"b,c\"\"d\",e", nullptr, ",", true, true, {{',', "a"}, {',', "b,c\"d"}, {0, "e"}, {-1, ""}}},
      {"   ", nullptr, ",", false, true, {{0, ""}, {-1, ""}}},
      {"", nullptr, ",", false, true, {{-1, ""}}},
      {" a b ;c", nullptr, ";", false, true, {{';', "a b "}, {0, "c"}, {-1, ""}}},
      {"\ta\tb", nullptr, "\t", false, true, {{'\t', ""}, {'\t', "a"}, {0, "b"}, {-1, ""}}},
      {"\t a", nullptr, nullptr, false, true, {{0, "a"}, {-1, ""}}},
      {"xxa;b", "x", ";", false, true, {{';', "a"}, {0, "b"}, {-1, ""}}},
      {"\"a\"b", nullptr, nullptr, false, true, {{0, "\"a\"b"}, {-1, ""}}},  // no quote flag
      {"\"a;b\";c", nullptr, ";", true, true, {{';', "a;b"}, {0, "c"}, {-1, ""}}},
      {"\"\";x", nullptr, ";", true, true, {{';', ""}, {0, "x"}, {-1, ""}}},
      {"a;;b", nullptr, ";", false, true, {{';', "a"}, {';', ""}, {0, "b"}, {-1, ""}}},
      {"a;", nullptr, ";", false, true, {{';', "a"}, {-1, ""}}},
  };
  // With a tab in the stop set only blanks are skipped, so the leading tab ends an empty token.
  for (const TokenCase& c : cases) {
    const char* cursor = c.text;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      char token[80] = "garbage";
      const int result = GetToken(&cursor, token, c.skip, c.stop, c.quote, c.consume);
      EXPECT_EQ(result, c.steps[i].result) << '"' << c.text << "\" call " << i;
      EXPECT_STREQ(token, c.steps[i].token) << '"' << c.text << "\" call " << i;
    }
  }
}

TEST(GetToken, WithoutConsumeStaysOnTheStopCharacter) {
  const char* text = "ab,cd";
  const char* cursor = text;
  char token[8];
  EXPECT_EQ(GetToken(&cursor, token, nullptr, ",", false, false), ',');
  EXPECT_STREQ(token, "ab");
  EXPECT_EQ(cursor, text + 2);
  EXPECT_EQ(GetToken(&cursor, token, nullptr, ",", false, false), ',');
  EXPECT_STREQ(token, "");
  EXPECT_EQ(cursor, text + 2);
}

TEST(GetToken, OnlyBlanksLeaveTheCursorAtTheEnd) {
  const char* text = "   ";
  const char* cursor = text;
  char token[8];
  EXPECT_EQ(GetToken(&cursor, token, nullptr, ",", false, true), 0);
  EXPECT_EQ(cursor, text + 3);
  EXPECT_EQ(GetToken(&cursor, token, nullptr, ",", false, true), -1);
}

TEST(GetToken, NullArgumentsAndBuffers) {
  char token[8] = "x";
  EXPECT_EQ(GetToken(static_cast<const char**>(nullptr), token, nullptr, ",", false, true), -1);
  EXPECT_STREQ(token, "");
  const char* null_text = nullptr;
  EXPECT_EQ(GetToken(&null_text, token, nullptr, ",", false, true), -1);
  const char* cursor = "ab,c";
  EXPECT_EQ(GetToken(&cursor, nullptr, 0, nullptr, ",", false, true), ',');
  EXPECT_STREQ(cursor, "c");
  char text[] = "one two";
  char* mutable_cursor = text;
  EXPECT_EQ(GetToken(&mutable_cursor, token, nullptr, " ", false, true), ' ');
  EXPECT_STREQ(token, "one");
  EXPECT_EQ(mutable_cursor, text + 4);
}

TEST(GetToken, LongTokensAreCutToTheBuffer) {
  const char* cursor = "abcdefghij;k";
  char token[4];
  EXPECT_EQ(GetToken(&cursor, token, nullptr, ";", false, true), ';');
  EXPECT_STREQ(token, "abc");
  EXPECT_STREQ(cursor, "k");
}

TEST(ExpectChar, TestsTheCharacterAtTheCursor) {
  const char* text = " =x";
  const char* cursor = text;
  EXPECT_EQ(ExpectChar(&cursor, "=", nullptr), 0);  // a blank at the cursor is not skipped
  EXPECT_EQ(cursor, text);
  ++cursor;
  EXPECT_EQ(ExpectChar(&cursor, "=", nullptr), '=');
  EXPECT_EQ(cursor, text + 2);
  EXPECT_EQ(ExpectChar(&cursor, "=", nullptr), 0);
  EXPECT_EQ(cursor, text + 2);

  const char* blanks = "   ";
  cursor = blanks;
  EXPECT_EQ(ExpectChar(&cursor, " ", nullptr), 0);  // only skip characters remain
  EXPECT_EQ(ExpectChar(&cursor, " ", "x"), ' ');     // with another skip set the blank counts
  EXPECT_EQ(cursor, blanks + 1);

  const char* null_text = nullptr;
  EXPECT_EQ(ExpectChar(&null_text, "=", nullptr), 0);
  EXPECT_EQ(ExpectChar(static_cast<const char**>(nullptr), "=", nullptr), 0);
  cursor = "=";
  EXPECT_EQ(ExpectChar(&cursor, nullptr, nullptr), 0);
}

struct IdentifierCase {
  const char* text;
  bool any_start;
  bool consume;
  int result;
  const char* identifier;
  const char* rest;
};

TEST(GetIdentifier, Table) {
  const IdentifierCase cases[] = {
      {"  _ab1+c", false, false, '+', "_ab1", "+c"},
      {"  _ab1+c", false, true, '+', "_ab1", "c"},
      {"9abc", false, true, '9', "", "abc"},
      {"9abc x", true, true, ' ', "9abc", "x"},
      {"name", false, true, 0, "name", ""},
      {"   ", false, true, 0, "", ""},
      {"", false, true, -1, "", ""},
      {"+x", true, false, '+', "", "+x"},
      {"a\xE9", false, false, 0xE9, "a", "\xE9"},
  };
  for (const IdentifierCase& c : cases) {
    const char* cursor = c.text;
    char identifier[32] = "garbage";
    EXPECT_EQ(GetIdentifier(&cursor, identifier, c.any_start, c.consume), c.result) << c.text;
    EXPECT_STREQ(identifier, c.identifier) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

TEST(GetIdentifier, LongIdentifiersAreCutButPassed) {
  const char* cursor = "abcdefgh=1";
  char identifier[4];
  EXPECT_EQ(GetIdentifier(&cursor, identifier, false, true), '=');
  EXPECT_STREQ(identifier, "abc");
  EXPECT_STREQ(cursor, "1");
  EXPECT_EQ(GetIdentifier(static_cast<const char**>(nullptr), identifier, false, true), -1);
}

}  // namespace
