/*
 * Checks the cutting of text into tokens, the test for one expected character and the reading of
 * identifiers. Tables of worked cases fix the results, and a slow model written out below is
 * compared with the token reader over thousands of short texts. The calls of a case share one
 * cursor, so each result depends on where the call before it stopped. Token results follow one
 * scheme: the stop character met, 0 when the token ran to the end of the text, -1 when the text
 * was already used up.
 */
#include "contract/helpers/tokens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What one call must give. A result of -1 goes with an empty token, as the call must clear the
// buffer even when nothing is left.
struct Step {
  int result;
  const char* token;
};

struct TokenCase {
  const char* text;
  // Null selects the default set: blank and tab, or blank alone when the stop set holds a tab.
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
    // Set once per case, so a step that leaves the cursor in the wrong place makes the later steps
    // fail too.
    const char* cursor = c.text;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // Refilled before each call: a call that forgets to write the token is caught by the
      // leftover text.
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
  // Offset 2 is the comma itself. The next call meets it at once and gives an empty token, so a
  // caller that does not consume has to step over the stop character or it will get no further.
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
  // Skipping the blanks used up the text, yet the result was 0 because there was text when the
  // call began. Only a call that starts on the terminator gives -1.
  EXPECT_EQ(cursor, text + 3);
  EXPECT_EQ(GetToken(&cursor, token, nullptr, ",", false, true), -1);
}

TEST(GetToken, NullArgumentsAndBuffers) {
  char token[8] = "x";
  // The cast gives the null a cursor type, since cursors into both const and mutable text are
  // accepted.
  EXPECT_EQ(GetToken(static_cast<const char**>(nullptr), token, nullptr, ",", false, true), -1);
  EXPECT_STREQ(token, "");
  const char* null_text = nullptr;
  EXPECT_EQ(GetToken(&null_text, token, nullptr, ",", false, true), -1);
  const char* cursor = "ab,c";
  // With no buffer the token is still scanned and its comma consumed, which makes this a way to
  // pass over a token.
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
  // Room for 4 means three characters and the terminator. The other seven letters are dropped but
  // still passed, so the cursor ends behind the ';' and not inside the token.
  EXPECT_STREQ(token, "abc");
  EXPECT_STREQ(cursor, "k");
}

// GetToken read one character at a time, each looked for in the sets: the reference for the
// table-driven reading.
int ReferenceToken(const char** cursor, std::string& token, std::size_t token_size,
                   const char* skip, const char* stop, bool quote, bool consume) {
  token.clear();
  const auto put = [&](char c) {
    // Keeps one place for the terminator: a size of 3 stores two characters, a size of 1 none.
    // Characters that do not fit are dropped while the scan goes on.
    if (token.size() + 1 < token_size) token += c;
  };
  const auto in = [](char c, const char* set) {
    // strchr also finds the terminator of the set, so a NUL would count as a member; the loops
    // below therefore test for the end of the text first.
    return set != nullptr && std::strchr(set, c) != nullptr;
  };
  if (*cursor == nullptr || **cursor == '\0') return -1;
  // A tab that separates fields must not be skipped, or a leading empty field would be lost: "\ta"
  // cut at tabs has to give "" before "a".
  if (skip == nullptr) skip = in('\t', stop) ? " " : " \t";
  const char* p = *cursor;
  while (*p != '\0' && in(*p, skip)) ++p;
  bool quoted = false;
  while (*p != '\0') {
    // Tested before the stop set, so with the quote flag a '"' listed among the stop characters
    // never ends a token.
    if (quote && *p == '"') {
      // Only inside quotes does a doubled quote stand for one: "a""b" with its outer quotes gives
      // a"b, while "" on its own opens and closes and adds nothing. p[1] is at worst the
      // terminator.
      if (quoted && p[1] == '"') {
        put('"');
        p += 2;
      } else {
        quoted = !quoted;
        ++p;
      }
      continue;
    }
    // Inside quotes a stop character is plain text, so a quote left open runs to the end of the
    // text.
    if (!quoted && in(*p, stop)) break;
    put(*p++);
  }
  // Taken as unsigned so that a byte above 127 cannot come out negative and be confused with -1.
  const int met = static_cast<unsigned char>(*p);
  // The terminator is never passed; the next call finds it and returns -1.
  if (consume && met != 0) ++p;
  *cursor = p;
  return met;
}

// Every text of up to five characters from blanks, tabs, delimiters, quotes and letters, cut into
// tokens with each kind of set, small token buffers included.
TEST(GetToken, AgreesWithTheCharacterByCharacterReading) {
  const char alphabet[] = {'a', ' ', '\t', ',', ';', '"', 'x'};
  // A size of 80 holds any token of these texts, while 3 and 1 force cutting. A null skip set
  // means the default one, an empty set skips nothing.
  const struct {
    const char* skip;
    const char* stop;
    bool quote;
    bool consume;
    std::size_t token_size;
  } settings[] = {
      {nullptr, ",", true, true, 80},     {nullptr, ",", false, true, 80},
      {nullptr, ";\t", true, true, 80},   {nullptr, nullptr, true, true, 80},
      {"x", ";", true, false, 80},        {"", ",;", false, true, 80},
      {nullptr, ",\"", true, true, 80},   {"\"", ",", true, true, 80},
      {nullptr, ",", true, true, 3},      {nullptr, ";", false, true, 1},
  };
  std::vector<std::string> texts = {""};
  for (std::size_t begin = 0, length = 0; length < 5; ++length) {
    const std::size_t end = texts.size();
    // Only the texts added by the round before are extended, each by the seven characters: 1 + 7 +
    // 49 + 343 + 2401 + 16807 = 19608 texts. Indices are used because push_back may move the
    // elements.
    for (std::size_t i = begin; i < end; ++i) {
      for (const char c : alphabet) texts.push_back(texts[i] + c);
    }
    begin = end;
  }
  for (const auto& s : settings) {
    const TokenSets sets(s.skip, s.stop);
    for (const std::string& text : texts) {
      const char* cursor = text.c_str();
      const char* expected_cursor = text.c_str();
      // Five characters need at most six calls when stops are consumed (";;;;;" gives five stops,
      // then -1). Without consuming, the same stop would be met for ever, so the count ends the
      // loop.
      for (int call = 0; call < 8; ++call) {
        std::string expected;
        const int expected_result = ReferenceToken(&expected_cursor, expected, s.token_size, s.skip,
                                                   s.stop, s.quote, s.consume);
        char token[80] = "garbage";
        // Preset to a value no call can give, so that a call returning -1 must set it to 0 as
        // well.
        std::size_t length = 99;
        const int result =
            GetToken(&cursor, token, s.token_size, sets, s.quote, s.consume, &length);
        ASSERT_EQ(result, expected_result) << '"' << text << "\" call " << call;
        ASSERT_EQ(std::string(token), expected) << '"' << text << "\" call " << call;
        ASSERT_EQ(length, expected.size()) << '"' << text << "\" call " << call;
        ASSERT_EQ(cursor, expected_cursor) << '"' << text << "\" call " << call;
        if (result <= 0) break;
      }
    }
  }
}

TEST(GetToken, PreparedSetsGiveTheTokenLength) {
  const TokenSets sets(nullptr, ",");
  const char* cursor = "  \"a,\"\"b\"c,d";
  char token[4];
  std::size_t length = 0;
  EXPECT_EQ(GetToken(&cursor, token, sizeof token, sets, true, true, &length), ',');
  EXPECT_STREQ(token, "a,\"");  // "a,\"b" and c, cut to three characters
  // Counts the characters stored, not the five of the whole token.
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(GetToken(&cursor, token, sizeof token, sets, true, true, &length), 0);
  EXPECT_STREQ(token, "d");
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(GetToken(&cursor, token, sizeof token, sets, true, true, &length), -1);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(GetToken(&cursor, nullptr, 0, sets, true, true, &length), -1);
  cursor = "xyz";
  EXPECT_EQ(GetToken(&cursor, nullptr, 0, sets, true, true, &length), 0);
  EXPECT_EQ(length, 0u);  // nothing was put anywhere
}

TEST(ExpectChar, TestsTheCharacterAtTheCursor) {
  const char* text = " =x";
  const char* cursor = text;
  EXPECT_EQ(ExpectChar(&cursor, "=", nullptr), 0);  // a blank at the cursor is not skipped
  EXPECT_EQ(cursor, text);
  ++cursor;
  EXPECT_EQ(ExpectChar(&cursor, "=", nullptr), '=');
  // A match moves the cursor past the character; the miss that follows leaves it where it is.
  EXPECT_EQ(cursor, text + 2);
  EXPECT_EQ(ExpectChar(&cursor, "=", nullptr), 0);
  EXPECT_EQ(cursor, text + 2);

  const char* blanks = "   ";
  cursor = blanks;
  EXPECT_EQ(ExpectChar(&cursor, " ", nullptr), 0);  // only skip characters remain
  EXPECT_EQ(ExpectChar(&cursor, " ", "x"), ' ');     // with another skip set the blank counts
  // One past the first blank, which also shows that the refused call before it did not move the
  // cursor.
  EXPECT_EQ(cursor, blanks + 1);

  const char* null_text = nullptr;
  EXPECT_EQ(ExpectChar(&null_text, "=", nullptr), 0);
  EXPECT_EQ(ExpectChar(static_cast<const char**>(nullptr), "=", nullptr), 0);
  cursor = "=";
  EXPECT_EQ(ExpectChar(&cursor, nullptr, nullptr), 0);
}

// The result is the character that ended the identifier, 0 at the end of the text or -1 for an
// empty text; rest is what the cursor must point at afterwards. Without any_start a leading digit
// cannot begin a name: "9abc" gives an empty identifier with '9' as the result, and consuming
// passes that digit.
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
  // The five letters that did not fit are passed along with the '=', so no tail of the name is
  // left to be read as another one.
  EXPECT_STREQ(cursor, "1");
  EXPECT_EQ(GetIdentifier(static_cast<const char**>(nullptr), identifier, false, true), -1);
}

}  // namespace
