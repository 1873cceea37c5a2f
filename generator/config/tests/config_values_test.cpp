/*
 * Checks the small parsers behind the configuration values: number pairs such as "9.3", format
 * keys with their limits, lists of names, and variables put into lines. Most tests run a table of
 * inputs through one function. Output variables start with values that no case expects, so one
 * that was not written shows up. Errors that would end the program are caught by FatalMessage and
 * compared as text.
 */
#include "generator/config/config_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generator/config/config_lines.h"
#include "generator/config/config_loader.h"
#include "generator/config/tests/config_test_util.h"

namespace {

TEST(ParseMajorMinor, ReadsTheNumbersAroundThePoint) {
  // The result tells only whether a point was there: "x.y" gives true with two zeros. The second
  // part is read as a whole number, so "04" is 4.
  const struct {
    const char* text;
    int first, second;
    bool point;
  } cases[] = {
      {"9.3", 9, 3, true}, {" 12.04", 12, 4, true}, {".5", 0, 5, true},
      {"9", 9, 0, false},  {"", 0, 0, false},       {"x.y", 0, 0, true},
  };
  for (const auto& c : cases) {
    int first = -1;
    int second = -1;
    EXPECT_EQ(ParseMajorMinor(c.text, first, second), c.point) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

class FormatKeys : public ConfigFiles {};
INSTANTIATE_LINE_ENDS(FormatKeys);

TEST_P(FormatKeys, KeepWidthAndDecimalsWithinTheirRangesAndTheLimit) {
  // Elsewhere stands in another section of this file, so its value must come from the other file
  // as 5.2.
  const std::string main = Write(
      "main.cfg", {"[Opts]", "Fits = 9.3", "TooWide = 12.3", "Zeroes = 0.0", "Big = 16.6",
                   "Negative = -2.-1", "Whole = 7", "AtLimit = 10.2", "[Other]", "Elsewhere = 4.1"});
  const std::string other = Write("other.cfg", {"[Opts]", "Elsewhere = 5.2", "Fits = 1.1"});
  const struct {
    const char* key;
    int limit;
    int width, decimals;
  } cases[] = {
      {"Fits", 15, 9, 3},   {"Zeroes", 15, 0, 0}, {"Big", 15, 0, 0}, {"Negative", 15, 0, 0},
      {"Whole", 15, 7, 0},  {"AtLimit", 15, 10, 2}, {"Elsewhere", 15, 5, 2},
  };
  // Big and Negative are outside the allowed ranges and become 0 and 0 without an error, even
  // though 16 and 6 together exceed the limit.
  for (const auto& c : cases) {
    std::uint8_t width = 99;
    std::uint8_t decimals = 99;
    ReadFormatKey("Opts", other.c_str(), main, c.key, width, decimals, c.limit);
    EXPECT_EQ(width, c.width) << c.key;
    EXPECT_EQ(decimals, c.decimals) << c.key;
  }
  std::uint8_t width = 99;
  std::uint8_t decimals = 98;
  // A missing key leaves both outputs as they were; the different values 99 and 98 would also
  // reveal a swap.
  ReadFormatKey("Opts", other.c_str(), main, "Missing", width, decimals, 15);
  EXPECT_EQ(width, 99);
  EXPECT_EQ(decimals, 98);
  EXPECT_EQ(FatalMessage([&] { ReadFormatKey("Opts", nullptr, main, "TooWide", width, decimals, 15); }),
            "Mor.cfg: Format too big for Field: TooWide");
  // 9.3 passes with limit 15 above but fails with 14, although its digits add up to 12, so the
  // limit covers more than the digits.
  EXPECT_EQ(FatalMessage([&] { ReadFormatKey("Opts", nullptr, main, "Fits", width, decimals, 14); }),
            "Mor.cfg: Format too big for Field: Fits");
}

TEST(MatchNameList, NumbersNamesByTheirPlaceInTheTable) {
  const char* const label = "Unknown description field defined for ShortDescriptionFormat";
  EXPECT_EQ(MatchNameList("IDESCR", DescPartNames, kDescPartCount, 20, label),
            std::vector<int>{kDescIdescr});
  // Blanks and quotes around a name are dropped, and case is ignored.
  EXPECT_EQ(MatchNameList(" idescr , SPACE,\"EXTRA\"", DescPartNames, kDescPartCount, 20, label),
            (std::vector<int>{kDescIdescr, kDescSpace, kDescExtra}));
  EXPECT_EQ(MatchNameList("", DescPartNames, kDescPartCount, 20, label), std::vector<int>{});
  EXPECT_EQ(FatalMessage([&] { MatchNameList("IDESCR, FOO", DescPartNames, kDescPartCount, 20, label); }),
            "Unknown description field defined for ShortDescriptionFormat : FOO");
  // Without a label an unknown name is no error and gives 0, which no table entry has because
  // places count from 1.
  EXPECT_EQ(MatchNameList("DASH, FOO", DescPartNames, kDescPartCount, 20, nullptr),
            (std::vector<int>{kDescDash, 0}));
  // Without a table the entries are read as numbers, and "x" becomes 0.
  EXPECT_EQ(MatchNameList("3, x, 12", nullptr, 0, 20, nullptr), (std::vector<int>{3, 0, 12}));
  // Names past the maximum are ignored, also unknown ones.
  std::string many;
  // Twenty names fill the maximum, so FOO as the twenty-first must not raise the error that the
  // label would bring.
  for (int i = 0; i < 20; ++i) many += "TAB,";
  EXPECT_EQ(MatchNameList((many + "FOO").c_str(), DescPartNames, kDescPartCount, 20, label),
            std::vector<int>(20, kDescTab));
}

TEST(SubstituteVars, ReplacesPrefixMatchesWithTheFirstVariableThatFits) {
  ConfigLoader loader;
  // Order matters: "@DIR" would also fit D, but DIR comes first. "@d" does not fit DIR and goes on
  // to D. A variable without an equals sign has an empty value.
  loader.m_Vars = {"DIR=C:\\data", "D=short", "EMPTY=", "NOEQUALS"};
  const struct {
    const char* line;
    const char* result;
  } cases[] = {
      {"Data = @DIR\\codes", "Data = C:\\data\\codes"},
      {"@dirx and @d", "C:\\datax and short"},
      {"@@DIR", "@C:\\data"},
      {"@EMPTY.", "."},
      {"@NOEQUALS!", "!"},
      {"mail@ nobody", "mail@ nobody"},
      {"@", "@"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    SubstituteVars(loader, line);
    EXPECT_EQ(line, c.result) << c.line;
  }
}

TEST(SubstituteVars, KeepsNamesAndValuesToSixtyThreeCharactersAndLinesBounded) {
  ConfigLoader loader;
  const std::string long_name(70, 'N');
  loader.m_Vars = {long_name + "=" + std::string(70, 'v')};
  std::string line = "@" + long_name;
  SubstituteVars(loader, line);
  // The name is cut to 63 characters, so only 63 of the 70 N are matched and 7 stay behind the
  // value, itself cut to 63.
  EXPECT_EQ(line, std::string(63, 'v') + "NNNNNNN");

  // A value that brings its '@' back is replaced again and again, until the line is full.
  loader.m_Vars = {"A=x@A"};
  // The line grows by one x each time: "@A", "x@A", "xx@A". The bound on its length is what ends
  // the loop.
  line = "@A";
  SubstituteVars(loader, line);
  EXPECT_EQ(line.size(), kConfigLineMax);
  EXPECT_EQ(line.substr(0, 4), "xxxx");
}

}  // namespace
