/*
 * Tests the helpers between a stored section text, which uses single line feeds, and the edit
 * field, which uses two characters for a line break. TextToEdit expands the breaks and
 * StripCarriageReturns undoes that, while SectionDisplayText and FitsSectionField apply the
 * field's length limit. FindMisreadLines reports line numbers counted from 1.
 */
#include "editor/core/section_text.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(TextToEdit, LineFeedsBecomeTwoCharactersAndABreakThatNoLongerFitsIsLeftOut) {
  struct Case {
    const char* pszText;
    std::size_t nMax;
    const char* pszEdit;
    bool bCut;
  };
  const Case cases[] = {
      {"ab\ncd", 100, "ab\r\ncd", false},
      {"ab\ncd", 6, "ab\r\ncd", false},
      {"ab\ncd", 5, "ab\r\nc", true},
      {"ab\ncd", 3, "ab", true},  // the break would need two
      {"ab\n", 4, "ab\r\n", false},
      {"", 10, "", false},
      {nullptr, 10, "", false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a call that never sets the flag fails.
    bool bCut = !c.bCut;
    EXPECT_EQ(TextToEdit(c.pszText, c.nMax, &bCut), c.pszEdit) << c.pszEdit;
    EXPECT_EQ(bCut, c.bCut) << c.pszEdit;
  }
}

TEST(StripCarriageReturns, RemovesOnlyThoseBeforeALineFeed) {
  std::string text = "a\r\nb\rc\r\r\n\r";
  StripCarriageReturns(text);
  // Of the two carriage returns before the second line feed only the nearer one goes. Those before
  // "c" and at the end stay.
  EXPECT_EQ(text, "a\nb\rc\r\n\r");
}

TEST(SectionDisplayText, The35999CharacterFieldCountsEachLineBreakTwice) {
  // 11,999 lines of "x\n" take 35,997 characters in the field; "xy" fits after them, a break not.
  std::string text;
  for (int i = 0; i < 11999; ++i) text += "x\n";
  const SectionDisplay whole = SectionDisplayText((text + "xy").c_str());
  EXPECT_FALSE(whole.bCut);
  EXPECT_TRUE(whole.text == text + "xy");
  EXPECT_TRUE(FitsSectionField(whole.text));

  // A break after "xy" would bring the 35,999 characters to 36,001, so the text is cut before it.
  const SectionDisplay cut = SectionDisplayText((text + "xy\nz").c_str());
  EXPECT_TRUE(cut.bCut);
  EXPECT_TRUE(cut.text == text + "xy");
  EXPECT_FALSE(FitsSectionField(text + "xy\n"));
  EXPECT_TRUE(FitsSectionField(std::string(35999, 'z')));
  EXPECT_FALSE(FitsSectionField(std::string(36000, 'z')));
}

TEST(FindMisreadLines, HeadersAndCommentsAsTheGeneratorReadsThem) {
  const MisreadLines misread = FindMisreadLines("ok\n[Other]\n  ; note\n;x\n  [indented]\nkey = a;b\n\n[");
  EXPECT_EQ(misread.headers, (std::vector<int>{2, 8}));
  EXPECT_EQ(misread.comments, (std::vector<int>{3, 4}));
  EXPECT_FALSE(FindMisreadLines("plain\n  [indented is text]\n").Any());
  EXPECT_FALSE(FindMisreadLines("").Any());
}

}  // namespace
