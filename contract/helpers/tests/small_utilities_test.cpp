/*
 * Runs small helpers through tables of inputs and expected results. Output arguments are often
 * filled beforehand with markers such as -1 or "garbage", so that a slot the helper left alone can
 * be told from one it wrote. Where a helper returns its buffer argument or a pointer into the
 * text, addresses are compared as well as contents. The rename test works on real files in a
 * folder it creates and removes itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "contract/helpers/color_text.h"
#include "contract/helpers/int_list.h"
#include "contract/helpers/path_parts.h"
#include "contract/helpers/scratch_buffers.h"
#include "contract/helpers/text_line.h"
#include "contract/helpers/version_text.h"
#include "version.h"

namespace {

// The last digit selects the letter, counted from 'a': 415 is major 4, minor 1 and letter 5, hence
// "4.1f". The result is g_szScratch itself, so a later use of that buffer overwrites the text.
TEST(GetVersionText, FromANumber) {
  const struct {
    int version;
    const char* expected;
  } cases[] = {{410, "4.1a QLMRX"}, {415, "4.1f QLMRX"}, {399, "3.9j QLMRX"}, {1000, "10.0a QLMRX"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetVersionText(c.version), g_szScratch);
    EXPECT_STREQ(g_szScratch, c.expected) << c.version;
  }
}

TEST(GetVersionText, FromTheBuild) {
  // -1 asks for the running build's own version. Its build number is appended after a dash, but
  // left out when it is 0.
  std::string expected = std::to_string(version::kMajor) + "." + std::to_string(version::kMinor) +
                         version::kReleaseLetter;
  if (version::kBuildNumber != 0) expected += "-" + std::to_string(version::kBuildNumber);
  expected += " QLMRX";
  EXPECT_EQ(GetVersionText(-1), expected);
}

TEST(GetProgramVersionNumber, IsTheNumberOfTheBuildsVersionText) {
  const int number = GetProgramVersionNumber();
  std::string expected = std::to_string(version::kMajor) + "." + std::to_string(version::kMinor) +
                         version::kReleaseLetter + " QLMRX";
  EXPECT_EQ(GetVersionText(number), expected);
  EXPECT_EQ(number / 100, version::kMajor);
}

// A 0 is stored after the last value and the slots beyond it stay untouched: "," gives {0, 0, -1}.
// That 0 takes one of the count slots, so "1,2,3,4" with count 4 stores three values yet reports 4
// read. Too large a number is held at 2147483647.
TEST(ParseIntList, Table) {
  const struct {
    const char* text;
    int count;
    std::vector<int> values;  // the first count entries afterwards
    int read;
  } cases[] = {
      {"1,,3", 4, {1, 0, 3, 0}, 3},
      {"1,2,3,4", 4, {1, 2, 3, 0}, 4},
      {"1,2,3,4,5", 4, {1, 2, 3, 0}, 4},
      {" 7, -8 ,9", 4, {7, -8, 9, 0}, 3},
      {",", 3, {0, 0, -1}, 1},
      {"", 3, {0, -1, -1}, 0},
      {"5", 1, {0}, 1},
      {"99999999999,1", 3, {2147483647, 1, 0}, 2},
  };
  for (const auto& c : cases) {
    int values[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int read = -2;
    EXPECT_EQ(ParseIntList(values, c.text, c.count, &read), values);
    EXPECT_EQ(read, c.read) << c.text;
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(values[i], c.values[i]) << c.text << " [" << i << "]";
    EXPECT_EQ(values[c.count], -1) << "nothing past count";
  }
}

// A null text acts like an empty one. With count 0 there is no room even for the closing 0, so the
// array stays as it was while read is still set.
TEST(ParseIntList, NullAndEmptyArguments) {
  int values[2] = {-1, -1};
  int read = -2;
  ParseIntList(values, nullptr, 2, &read);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(values[0], 0);
  values[0] = -1;
  ParseIntList(values, "1,2", 0, &read);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(values[0], -1);
  EXPECT_EQ(ParseIntList(nullptr, "1", 2, nullptr), nullptr);
}

// Red sits in the lowest byte and blue in the third. Missing parts count as 0, so "10,20" is
// 0x00140A, and a part keeps its low eight bits: 256 becomes 0 and -4 becomes 0xFC. A first number
// of -1 to -3 picks a system colour whatever follows it.
TEST(Colors, TextsAndValues) {
  const struct {
    const char* text;
    ColorRef color;
  } cases[] = {
      {"255,0,0", 0x0000FF},   {"0,255,0", 0x00FF00}, {"0,0,255", 0xFF0000},
      {"-1", kSystemWindowColor}, {"-2", kSystemButtonFaceColor}, {"-3", kSystemHighlightColor},
      {"-2,5,5", kSystemButtonFaceColor}, {"256,1,1", 0x010100}, {"10", 0x00000A},
      {"10,20", 0x00140A},     {"", 0},               {"1,2,3,4", 0x030201},
      {"-4,0,0", 0x0000FC},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToColor(c.text), c.color) << c.text;
  EXPECT_EQ(TextToColor(nullptr), 0u);
  EXPECT_EQ(kSystemHighlightColor & 0xFF, 0u);
  EXPECT_EQ((kSystemHighlightColor >> 8) & 0xFF, 120u);
  EXPECT_EQ((kSystemHighlightColor >> 16) & 0xFF, 215u);

  char buffer[16];
  EXPECT_EQ(ColorToText(buffer, 0x0000FF), buffer);
  EXPECT_STREQ(buffer, "255,0,0");
  EXPECT_STREQ(ColorToText(buffer, 0xD77800), "0,120,215");
  EXPECT_STREQ(ColorToText(buffer, 0xFFFFFFFF), "255,255,255");
  EXPECT_EQ(TextToColor(ColorToText(buffer, 0x123456)), 0x123456u);
}

TEST(GetTextLine, Lines) {
  const char* text = "first\nsecond\n\nlast";
  char buffer[16] = "garbage";
  EXPECT_EQ(GetTextLine(buffer, text, 0), buffer);
  EXPECT_STREQ(buffer, "first");
  EXPECT_STREQ(GetTextLine(buffer, text, 1), "second");
  EXPECT_STREQ(GetTextLine(buffer, text, 2), "");
  EXPECT_STREQ(GetTextLine(buffer, text, 3), "last");
  EXPECT_EQ(GetTextLine(buffer, text, 4), nullptr);  // beyond the last newline
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetTextLine(text, 1), text + 6);
  EXPECT_EQ(GetTextLine(nullptr, 0, text, 3), text + 14);
  EXPECT_EQ(GetTextLine(text, 4), nullptr);
  EXPECT_EQ(GetTextLine(static_cast<const char*>(nullptr), 0), nullptr);
  EXPECT_STREQ(GetTextLine("a\n", 1), "");  // a text ending in a newline has an empty last line
  EXPECT_EQ(GetTextLine("a\n", 2), nullptr);
  char small[4];
  EXPECT_STREQ(GetTextLine(small, text, 1), "sec");
}

TEST(RenameFile, RenamesAndReports) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "contract_rename_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string old_name = (folder / "old.cfg").string();
  const std::string new_name = (folder / "new.cfg").string();
  std::ofstream(old_name) << "x";
  // The new name comes first, the reverse of std::rename.
  EXPECT_EQ(RenameFile(new_name.c_str(), old_name.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(old_name));
  EXPECT_TRUE(std::filesystem::exists(new_name));
  EXPECT_EQ(RenameFile(new_name.c_str(), old_name.c_str()), -1);
  EXPECT_EQ(RenameFile(nullptr, old_name.c_str()), -1);
  EXPECT_EQ(RenameFile(new_name.c_str(), nullptr), -1);
  std::filesystem::remove_all(folder);
}

}  // namespace

#include "contract/helpers/random15.h"

TEST(Random15, IsTheClassicSequence) {
  Random15 random;  // seed 1: 41, 18467, 6334, as the classic generator gives
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  // Seeding with 1 restarts the sequence of a freshly built generator.
  random.Seed(1);
  EXPECT_EQ(random.Next(), 41);
}
