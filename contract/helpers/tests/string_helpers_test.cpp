/*
 * Checks character-set scanning, in-place editing, trimming, column copies and the helpers that
 * own heap memory. The scanning and editing tests feed tables of text, set and expected remainder
 * through the functions, then try null arguments separately. The heap tests take blocks from
 * strdup, malloc or calloc and hand them over, so what a helper does not release the test frees
 * itself. Several of them prove their point only under a sanitizer build, because a leak or a bad
 * free does not show in the returned value.
 */
#include "contract/helpers/string_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A null expected text stands for a null result in the scanning tests; the trimming test expects
// "" even for a null text.
struct SetCase {
  const char* text;
  const char* set;
  const char* expected;  // text left after the operation
};

// When the whole text lies in the set the result is null, not a pointer to the closing NUL, so
// callers must check before reading through it.
TEST(SkipChars, ReturnsFirstCharacterOutsideTheSet) {
  const SetCase cases[] = {
      {"  \tabc", " \t", "abc"}, {"abc", " ", "abc"}, {"xxy", "x", "y"}, {"", " ", nullptr},
      {"   ", " ", nullptr},     {"abc", "", "abc"},
  };
  for (const SetCase& c : cases) {
    const char* result = SkipChars(c.text, c.set);
    if (c.expected == nullptr) {
      EXPECT_EQ(result, nullptr) << '"' << c.text << '"';
    } else {
      ASSERT_NE(result, nullptr) << '"' << c.text << '"';
      EXPECT_STREQ(result, c.expected);
    }
  }
  EXPECT_EQ(SkipChars(static_cast<const char*>(nullptr), " "), nullptr);
  EXPECT_EQ(SkipChars("abc", nullptr), nullptr);
  char text[] = "  x";
  EXPECT_EQ(SkipChars(text, " "), text + 2);
}

// An empty set matches nothing, so the search ends in null, whereas SkipChars stops at once on the
// first character.
TEST(FindChars, ReturnsFirstCharacterInTheSet) {
  const SetCase cases[] = {
      {"abc,def", ",;", ",def"}, {"a;b,c", ",;", ";b,c"}, {"abc", ",", nullptr}, {"", ",", nullptr},
      {"abc", "", nullptr},
  };
  for (const SetCase& c : cases) {
    const char* result = FindChars(c.text, c.set);
    if (c.expected == nullptr) {
      EXPECT_EQ(result, nullptr) << c.text;
    } else {
      ASSERT_NE(result, nullptr) << c.text;
      EXPECT_STREQ(result, c.expected);
    }
  }
  EXPECT_EQ(FindChars(static_cast<const char*>(nullptr), ","), nullptr);
  EXPECT_EQ(FindChars("a,b", nullptr), nullptr);
}

using EditFunction = char* (*)(char*, const char*);

// The three editors share one signature, which lets a single loop run them all; the name is there
// for the failure message.
struct EditCase {
  EditFunction function;
  const char* name;
  const char* text;
  const char* set;
  const char* expected;
};

TEST(EditInPlace, TrimsAndRemoves) {
  const EditCase cases[] = {
      {TrimTrailing, "TrimTrailing", "abc \t ", " \t", "abc"},
      {TrimTrailing, "TrimTrailing", "  abc", " ", "  abc"},
      {TrimTrailing, "TrimTrailing", "   ", " ", ""},
      {TrimTrailing, "TrimTrailing", "", " ", ""},
      {TrimLeading, "TrimLeading", " \t abc ", " \t", "abc "},
      {TrimLeading, "TrimLeading", "abc", " ", "abc"},
      {TrimLeading, "TrimLeading", "xxx", "x", ""},
      {RemoveChars, "RemoveChars", "a-b-c--d", "-", "abcd"},
      {RemoveChars, "RemoveChars", "1,234,567.89", ",", "1234567.89"},
      {RemoveChars, "RemoveChars", "abc", "", "abc"},
  };
  for (const EditCase& c : cases) {
    // The editors write into their argument, so they get a writable copy instead of the literal.
    // Editing only shortens the text, so the copy's size is enough.
    std::string buffer(c.text);
    char* result = c.function(buffer.data(), c.set);
    // Even TrimLeading returns the start of the buffer: the remaining text is moved down, which
    // keeps a heap pointer valid for free.
    EXPECT_EQ(result, buffer.data()) << c.name;
    EXPECT_STREQ(result, c.expected) << c.name << " \"" << c.text << '"';
  }
}

TEST(EditInPlace, NullArgumentsAreReturnedUnchanged) {
  for (EditFunction function : {TrimTrailing, TrimLeading, RemoveChars}) {
    EXPECT_EQ(function(nullptr, " "), nullptr);
    char text[] = " a ";
    EXPECT_EQ(function(text, nullptr), text);
    EXPECT_STREQ(text, " a ");
  }
}

// A null or empty set trims nothing, and a null text gives an empty view.
TEST(TrimmedView, IsThePartOfTheTextThatTrimmedCopyCopies) {
  const SetCase cases[] = {
      {" \t a b \t ", " \t", "a b"}, {"abc", " ", "abc"}, {"xxaxx", "x", "a"}, {"   ", " ", ""},
      {"", " ", ""},                  {" a ", "", " a "}, {" a ", nullptr, " a "}, {nullptr, " ", ""},
  };
  for (const SetCase& c : cases) {
    const std::string_view view = TrimmedView(c.text, c.set);
    EXPECT_EQ(view, c.expected) << '"' << TextOrEmpty(c.text) << '"';
    EXPECT_EQ(TrimmedCopy(c.text, c.set), c.expected) << '"' << TextOrEmpty(c.text) << '"';
    // A null or fully trimmed text has no characters whose place could be checked.
    if (c.text != nullptr && !view.empty()) {
      EXPECT_GE(view.data(), c.text) << "a view into the text itself";
      EXPECT_LE(view.data() + view.size(), c.text + std::strlen(c.text));
    }
  }
}

TEST(IsBlank, OnlyBlanksAndTabs) {
  EXPECT_TRUE(IsBlank(nullptr));
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t "));
  EXPECT_FALSE(IsBlank(" x "));
  EXPECT_FALSE(IsBlank("\n"));
}

// Only the first character left after trimming counts: y, t or 1 in either case means true, and an
// empty text is false.
TEST(IsTrueText, FirstCharacterAfterTrimming) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"  yes  ", true}, {"Y", true}, {"true", true}, {"T", true}, {"1", true}, {"\t1\t", true},
      {"0", false},      {"No", false}, {"n", false}, {"", false}, {"   ", false}, {"x", false},
  };
  for (const auto& c : cases) {
    std::string text(c.text);
    EXPECT_EQ(IsTrueText(text.c_str()), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(text, c.text) << "the text is not modified";
  }
  EXPECT_FALSE(IsTrueText(nullptr));
}

// Columns start at 1, and a first column below 1 is taken as 1. A last column of 0 copies the
// whole text and ignores first, so 2..0 gives "ABCDEF". Reversed ranges and ranges past the end
// give "".
TEST(CopyColumns, CopiesOneBasedInclusiveColumns) {
  const struct {
    int first;
    int last;
    const char* expected;
  } cases[] = {
      {2, 4, "BCD"}, {2, 99, "BCDEF"}, {5, 3, ""}, {2, 0, "ABCDEF"}, {1, 1, "A"},
      {6, 6, "F"},   {7, 9, ""},       {0, 2, "AB"}, {-3, 2, "AB"},
  };
  for (const auto& c : cases) {
    char destination[16] = "garbage";
    EXPECT_EQ(CopyColumns(destination, "ABCDEF", c.first, c.last), destination);
    EXPECT_STREQ(destination, c.expected) << c.first << ".." << c.last;
  }
}

// The array's size limits the copy, closing NUL included: four bytes hold three characters, and
// one byte holds just the NUL.
TEST(CopyColumns, NullTextAndSmallDestinations) {
  char destination[4] = "xyz";
  EXPECT_STREQ(CopyColumns(destination, nullptr, 1, 3), "");
  EXPECT_STREQ(CopyColumns(destination, "ABCDEFGH", 2, 0), "ABC");
  EXPECT_STREQ(CopyColumns(destination, "ABCDEFGH", 2, 7), "BCD");
  EXPECT_EQ(CopyColumns(nullptr, 0, "ABC", 1, 2), nullptr);
  char one[1] = {'x'};
  EXPECT_STREQ(CopyColumns(one, "ABC", 1, 2), "");
}

// The holder owns its text. A new text replaces it and is returned; null releases it and leaves
// the holder null, which may be repeated.
TEST(ReplaceString, ReplacesWithAHeapCopy) {
  char* held = strdup("old");
  char* copy = ReplaceString(&held, "new");
  EXPECT_EQ(copy, held);
  EXPECT_STREQ(held, "new");
  EXPECT_EQ(ReplaceString(&held, nullptr), nullptr);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(ReplaceString(&held, nullptr), nullptr);
  EXPECT_EQ(held, nullptr);
  ReplaceString(&held, "again");
  EXPECT_STREQ(held, "again");
  std::free(held);
}

TEST(ReplaceString, TheHeldPointerItselfChangesNothing) {
  char* held = strdup("keep");
  char* before = held;
  // Null comes back here although the holder still has its text, so a null result alone does not
  // mean that the holder is empty.
  EXPECT_EQ(ReplaceString(&held, held), nullptr);
  EXPECT_EQ(held, before);
  EXPECT_STREQ(held, "keep");
  std::free(held);
  EXPECT_EQ(ReplaceString(nullptr, "x"), nullptr);
}

TEST(ReplaceString, CopiesBeforeReleasingTheOldText) {
  char* held = strdup("abcdef");
  // Releasing the old block first would leave the source pointing into freed memory.
  ReplaceString(&held, held + 2);  // the new text lies inside the old one
  EXPECT_STREQ(held, "cdef");
  std::free(held);
}

TEST(HeapConcat, JoinsTheTextsInOneHeapText) {
  // Lengths must come from the views: substr(1, 2) is "bc" and substr(4) is "ef", and reading the
  // first up to a NUL would yield "bcdef".
  const std::string_view line = "abcdef";
  const struct {
    std::vector<std::string_view> texts;
    const char* expected;
  } cases[] = {
      {{"A", "\n", "B"}, "A\nB"},
      {{"", "x", ""}, "x"},
      {{}, ""},
      {{line.substr(1, 2), line.substr(4)}, "bcef"},  // views that end before their text does
  };
  for (const auto& c : cases) {
    char* joined = HeapConcat(c.texts);
    ASSERT_NE(joined, nullptr);
    EXPECT_STREQ(joined, c.expected);
    SafeFree(joined);  // the sanitizer build reports a block that free cannot release
  }
}

TEST(SafeFree, ReleasesAndReturnsZero) {
  EXPECT_EQ(SafeFree(nullptr), 0);
  EXPECT_EQ(SafeFree(std::malloc(8)), 0);
}

// Builds an array of strdup copies that the caller owns. The extra calloc slot stays null and so
// marks the end; null texts are kept as null entries.
char** MakeArray(std::initializer_list<const char*> texts) {
  char** array = static_cast<char**>(std::calloc(texts.size() + 1, sizeof(char*)));
  std::size_t i = 0;
  for (const char* text : texts) array[i++] = text != nullptr ? strdup(text) : nullptr;
  return array;
}

TEST(FreeStringArray, ReleasesEntriesAndArray) {
  // The sanitizer build reports any entry left behind as a leak.
  EXPECT_EQ(FreeStringArray(MakeArray({"a", nullptr, "c"}), 3), 0);
  // Count 0 gives no length, so the entries have to be found by way of the null slot that ends the
  // array.
  EXPECT_EQ(FreeStringArray(MakeArray({"a", "b"}), 0), 0);
  EXPECT_EQ(FreeStringArray(nullptr, 2), 0);
  char** array = MakeArray({"a", "b"});
  // With -1 just the array is released, so the entry pointers are saved before it is gone.
  char* a = array[0];
  char* b = array[1];
  EXPECT_EQ(FreeStringArray(array, -1), 0);  // entries stay
  std::free(a);
  std::free(b);
}

TEST(InCharSet, NulIsInEverySet) {
  EXPECT_TRUE(InCharSet('\0', ","));
  EXPECT_TRUE(InCharSet('\0', ""));
  EXPECT_TRUE(InCharSet(',', ";,"));
  EXPECT_FALSE(InCharSet('x', ";,"));
  EXPECT_FALSE(InCharSet('\0', nullptr));
  // The int 233 must match the byte 0xE9, which reads as -23 where char is signed.
  EXPECT_TRUE(InCharSet(0xE9, "\xE9"));
}

}  // namespace
