/*
 * Checks DecodeEscapes with a table of texts, flags and expected results, and with a buffer too
 * small for the result.
 */
#include "generator/readers/decode_escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts are C++ literals, so "\\x41" reaches the function as four characters. The expected
// "\x1b" stands in a literal of its own because a following 'a' would count as another hex digit.
TEST(DecodeEscapes, Table) {
  const struct {
    const char* text;
    int flags;
    std::string decoded;
  } cases[] = {
      {"a\\tb", 0, "a\tb"},
      {"\\b\\f\\n\\r\\t", 0, "\b\f\n\r\t"},
      {"\\x41\\x4a\\x4A", 0, "AJJ"},
      {"\\xg1-", 0, "\x01-"},  // a character that is no hex digit counts 0
      {"ab\\x4", 0, "ab"},     // fewer than two characters left end the text
      {"ab\\x", 0, "ab"},
      {"ab\\x00cd", 0, "ab"},  // so does a byte 0
      {"\\q\\\\\\\"", 0, "q\\\""},
      {"ab\\", 0, "ab"},
      {"~a~", 0, "~a~"},
      {"~a\\~", kEscapesTildeIsEsc,
       "\x1b"
       "a~"},
      {"ab", kEscapesAddNewline, "ab\n"},
      {"ab\\", kEscapesAddNewline, "ab\n"},
      {"~", kEscapesAddNewline | kEscapesTildeIsEsc, "\x1b\n"},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    // Old contents make the empty text's row prove that a terminator is written.
    char buffer[32] = "stale";
    EXPECT_EQ(DecodeEscapes(buffer, c.text, c.flags), buffer);
    EXPECT_EQ(std::string(buffer), c.decoded) << '"' << c.text << "\" flags " << c.flags;
  }
}

TEST(DecodeEscapes, TheResultIsCutToTheBuffer) {
  char buffer[4];
  // The full result would be "Abcdef" and a newline; four bytes hold three characters and the NUL,
  // so the added newline is lost too.
  EXPECT_STREQ(DecodeEscapes(buffer, "\\x41bcdef", kEscapesAddNewline), "Abc");
}

}  // namespace
