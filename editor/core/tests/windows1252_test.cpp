/*
 * Checks the conversions between Windows-1252 bytes, UTF-16 and UTF-8. Decoding must lose nothing,
 * even for bytes the code page leaves undefined, while encoding replaces what the code page can't
 * hold.
 */
#include "editor/core/windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using editor::DecodeWindows1252;
using editor::EncodeWindows1252;
using editor::Windows1252ToUtf8;

TEST(Windows1252, DecodesTheCodePage) {
  struct Case {
    unsigned char byte;
    char16_t expected;
  };
  // The cases centre on 0x80 to 0x9F, where the code page departs from Latin-1. Its undefined
  // bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D decode to the control of the same value.
  const Case cases[] = {{'A', u'A'},       {0x00, 0x0000},   {0x7F, 0x007F},  {0x80, 0x20AC},
                        {0x81, 0x0081},    {0x85, 0x2026},   {0x8A, 0x0160},  {0x8D, 0x008D},
                        {0x8F, 0x008F},    {0x90, 0x0090},   {0x92, 0x2019},  {0x99, 0x2122},
                        {0x9D, 0x009D},    {0x9F, 0x0178},   {0xA0, 0x00A0},  {0xE9, 0x00E9},
                        {0xFF, 0x00FF}};
  for (const Case& c : cases) {
    // The explicit length of 1 keeps the zero byte from ending the string.
    const std::u16string text = DecodeWindows1252(std::string(1, static_cast<char>(c.byte)));
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0], c.expected) << "byte " << static_cast<int>(c.byte);
  }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap before reaching 256.
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(bytes)), bytes);
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // U+0080 and U+009F are C1 controls the code page replaced by other characters.
  EXPECT_EQ(EncodeWindows1252(u"a\u4E2Db\u0080\u009F\u20AC"), "a?b??\x80");
}

TEST(Windows1252, ToUtf8ForMessages) {
  EXPECT_EQ(Windows1252ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
  EXPECT_EQ(Windows1252ToUtf8("\x80 5"), "\xE2\x82\xAC 5");  // the euro sign, U+20AC
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");            // an undefined byte as its control
  EXPECT_EQ(Windows1252ToUtf8("plain"), "plain");
}

}  // namespace
