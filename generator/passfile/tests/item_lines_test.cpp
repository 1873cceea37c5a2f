// Section and item lines: their rows, numbers and marks, order checks and descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/helpers/no_value.h"
#include "generator/passfile/tests/pass_file_test_util.h"

namespace {

using ItemLines = PassFileTest;
INSTANTIATE_LINE_ENDS(ItemLines);

// Lines 1-3 of SmallContract, an item (line 4) and the lines given from line 5.
std::vector<std::string> ItemWith(const std::vector<std::string>& lines) {
  std::vector<std::string> all = SmallContract(lines);
  all.erase(all.begin() + 4);  // the ITEM02 line
  return all;
}

// Sections and items share one list in file order: here the sections are at 0 and 3 and the items
// at 1 and 2.
TEST_P(ItemLines, SectionAndItemRowsTakeTheirKeysAndAlternateCodes) {
  Open({"Contract Pass File,3,", "CONTRACT01,C1,,", "SECTION01,0001,A1", "SECTION02,Roadway",
        "SECTION03,and drainage", "ITEM01,0010,201-1,,,,", "ITEM01,0020,202-1,B2a,,,",
        "SECTION01,0002,", "END,Y,"});
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  ASSERT_EQ(Contract().m_Items.GetSize(), 4);
  const CItem& section = Item(0);
  EXPECT_TRUE(Bit(section.m_wFlags, kItemSection));
  EXPECT_STREQ(section.pszLineNumber, "0001");
  EXPECT_STREQ(section.pszAltCode, "A1");
  // An alternate code that is not empty sets the option mark, on sections as on items, and leaves
  // the alternate mark clear.
  EXPECT_TRUE(Bit(section.m_wFlags, kItemOption));
  EXPECT_FALSE(Bit(section.m_wFlags, kItemAlternate));
  // SECTION02 and SECTION03 both add to the long description, each on its own line. The short
  // description of a section is never set here and stays null.
  EXPECT_STREQ(section.pszLongDescription, "Roadway\nand drainage");
  EXPECT_EQ(section.pszShortDescription, nullptr);
  EXPECT_FALSE(Bit(Item(1).m_wFlags, kItemSection));
  EXPECT_STREQ(Item(1).pszLineNumber, "0010");
  EXPECT_STREQ(Item(1).pszItemNumber, "201-1");
  EXPECT_STREQ(Item(1).pszAltCode, "");
  EXPECT_FALSE(Bit(Item(1).m_wFlags, kItemOption));
  EXPECT_STREQ(Item(2).pszAltCode, "B2a");
  EXPECT_TRUE(Bit(Item(2).m_wFlags, kItemOption));
  EXPECT_FALSE(Bit(Item(3).m_wFlags, kItemOption));
}

// An empty quantity counts as 1, and so does one that cannot be evaluated: "2*(3" gives 1, and
// @QUAN*2 then gives a price of 2. An empty price stays without a value.
TEST_P(ItemLines, QuantitiesAndPricesAreEvaluatedAndRounded) {
  // The sample configuration rounds quantities to 3 decimals and unit prices to 4.
  const struct {
    const char* quantity;
    const char* price;
    double expected_quantity;
    double expected_price;  // NoValue: none
  } cases[] = {
      {"", "12.5", 1, 12.5},
      {"2.5", "", 2.5, NoValue()},
      {"2.12345", "1.23456", 2.123, 1.2346},
      {"2*(3", "@QUAN*2", 1, 2},
      {"3", "@QUAN*2", 3, 6},
      {"-0.0004", "0.00005", 0, 0.0001},
  };
  // Rounding examples: 2.12345 becomes 2.123 and 1.23456 becomes 1.2346, while -0.0004 vanishes to
  // 0 and 0.00005 is rounded up to 0.0001.
  for (const auto& c : cases) {
    Open(ItemWith({std::string("ITEM02,") + c.quantity + "," + c.price + ",LF ,,,"}));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
    // The SECTION01 row is at index 0, so the only item is at 1.
    const CItem& item = Item(1);
    EXPECT_EQ(item.fQuantity, c.expected_quantity) << c.quantity;
    if (HasValue(c.expected_price)) {
      EXPECT_EQ(item.fUnitPrice, c.expected_price) << c.price;
    } else {
      EXPECT_FALSE(HasValue(item.fUnitPrice)) << c.price;
    }
    // Without an ITEM03 line, this mark tells whether ITEM02 brought a price.
    EXPECT_EQ(Bit(item.m_wFlags, kItemPriceEntered), HasValue(c.expected_price)) << c.price;
    // The blank at the end of the unit is kept.
    EXPECT_STREQ(item.pszUnit, "LF ");
  }
}

// Either of the first two marks makes the item a lump sum, and the third makes its price fixed.
TEST_P(ItemLines, LumpSumAndFixedPriceMarks) {
  const struct {
    // Y, T and " true " count as set, blanks around them being ignored; n, N, F, 0 and an empty
    // field do not.
    const char* marks;  // fields 2 to 6 of ITEM03
    const char* price;  // ITEM02's unit price
    bool lump_sum;
    bool fixed_price;
    double quantity;
    double unit_price;
  } cases[] = {
      {"Y,,,,", "3", true, false, 1, 3},
      {"n, true ,,,", "", true, false, 1, NoValue()},
      {",,T,,", "", false, true, 100, 0},
      {",,,,", "", false, false, 100, 0},
      {"0,F,N,,", "7", false, false, 100, 7},
  };
  for (const auto& c : cases) {
    Open(ItemWith({std::string("ITEM02,100,") + c.price + ",LS,,,", std::string("ITEM03,") + c.marks}));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
    const CItem& item = Item(1);
    EXPECT_EQ(Bit(item.m_wFlags, kItemLumpSum), c.lump_sum) << c.marks;
    EXPECT_EQ(Bit(item.m_wFlags, kItemFixedPrice), c.fixed_price) << c.marks;
    // ITEM03 decides this mark anew from the fixed price. ITEM02's prices of 3 and 7 therefore
    // leave it clear here, although a price alone sets it when no ITEM03 follows.
    EXPECT_EQ(Bit(item.m_wFlags, kItemPriceEntered), c.fixed_price) << c.marks;
    // A lump sum replaces the quantity of 100 with 1; a fixed price leaves it at 100.
    EXPECT_EQ(item.fQuantity, c.quantity) << c.marks;
    // With no price in ITEM02, a lump sum stays without one, while the other items end up with 0.
    if (HasValue(c.unit_price)) {
      EXPECT_EQ(item.fUnitPrice, c.unit_price) << c.marks;
    } else {
      EXPECT_FALSE(HasValue(item.fUnitPrice)) << c.marks;
    }
  }
}

// There are two kinds of failure: no row exists yet, or the last row is of the other kind. The
// last case has a number of just a blank and a tab, which counts as blank.
TEST_P(ItemLines, LinesOfARowNeedThatKindOfRowLast) {
  const struct {
    std::vector<std::string> lines;  // after CONTRACT01 (line 2), from line 3
    const char* message;
  } cases[] = {
      {{"ITEM02,1,2,EA,,,"}, "No ITEM02 line found line 3"},
      {{"SECTION02,text"}, "No SECTION02 line found line 3"},
      {{"SECTION01,0001,", "ITEM04,text"}, "Field ITEM04 line out of order line 4"},
      {{"SECTION01,0001,", "ITEM03,,,,,"}, "Field ITEM03 line out of order line 4"},
      {{"ITEM01,0010,,,,,", "SECTION03,text"}, "Field SECTION03 line out of order line 4"},
      {{"SECTION01,0001,", "ITEM01, \t,201-1,,,,"}, "ITEM01 at line 4 cannot have a blank Line Number"},
  };
  for (const auto& c : cases) {
    // SmallContract cannot be used here, because its ITEM01 row would already be there for the
    // lines under test to attach to.
    std::vector<std::string> lines = {"Contract Pass File,3,", "CONTRACT01,C1,,"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.emplace_back("END,Y,");
    EXPECT_EQ(FatalOf(lines), c.message);
  }
}

// The descriptions of one item with the description lines given, under the formats.
class ItemDescriptions : public PassFileTest {
 protected:
  // The formats have to be set before Open, which creates the reader from m_config. If no long
  // format is given, it comes from a fresh ConfigLoader, not from the sample configuration.
  void ReadItem(const std::vector<std::string>& lines, const std::vector<int>& short_format,
                const std::vector<int>& long_format = ConfigLoader().m_LongDescriptionFormat) {
    m_config.m_ShortDescriptionFormat = short_format;
    m_config.m_LongDescriptionFormat = long_format;
    Open(SmallContract(lines));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
  }
  // A null text shows as "(null)", so an expected empty text cannot be met by a description that
  // was never built.
  std::string Short() { return TextOf(Item(1).pszShortDescription); }
  std::string Long() { return TextOf(Item(1).pszLongDescription); }
};
INSTANTIATE_LINE_ENDS(ItemDescriptions);

// The format gives the order, not the file: C stands first in the long text although its line came
// after B. Both ITEM04 lines are used, D without its tabs, and the empty ITEM06 does not leave an
// extra blank.
TEST_P(ItemDescriptions, TheDefaultFormatsJoinThePartsWithBlanks) {
  const ConfigLoader defaults;
  ReadItem({"ITEM07,A", "ITEM04,B", "ITEM09,C", "ITEM04,\tD\t", "ITEM05,not named", "ITEM06,",
            "ITEM10,E"},
           defaults.m_ShortDescriptionFormat);
  EXPECT_EQ(Short(), "A B D");
  EXPECT_EQ(Long(), "C B D E");
}

// The joining blank also goes on both sides of a fixed part, so a space part between A and B makes
// three blanks in all. A part without text, like kDescExtra here, adds no blank either.
TEST_P(ItemDescriptions, FixedPartsTakePartLikeTheOthers) {
  const struct {
    std::vector<int> format;
    const char* expected;
  } cases[] = {
      {{kDescIdescr, kDescDash, kDescIdescr2}, "A  -  B"},
      {{kDescIdescr, kDescSpace, kDescIdescr2}, "A   B"},
      {{kDescIdescr, kDescNewline, kDescIdescr2}, "A \n B"},
      {{kDescIdescr, kDescTab, kDescIdescr2}, "A \t B"},
      {{kDescExtra, kDescIdescr}, "A"},
      {{kDescExtra}, ""},
      {{kDescSpace, kDescIdescr2}, "  B"},
  };
  for (const auto& c : cases) {
    ReadItem({"ITEM07,A", "ITEM09,B"}, c.format);
    EXPECT_EQ(Short(), c.expected);
  }
}

// The rows are section 0001 at 0, items 0010 to 0030 at 1 to 3, section 0002 at 4 and item 0040 at
// 5. Items 1, 3 and 5 are thus closed by an item, a section and the END line.
TEST_P(ItemDescriptions, AreBuiltWhenTheNextItemSectionOrEndComes) {
  const ConfigLoader defaults;
  m_config.m_ShortDescriptionFormat = defaults.m_ShortDescriptionFormat;
  Open({"Contract Pass File,3,", "CONTRACT01,C1,,", "SECTION01,0001,", "ITEM01,0010,,,,,",
        "ITEM07,first", "ITEM01,0020,,,,,", "ITEM01,0030,,,,,", "ITEM07,third", "SECTION01,0002,",
        "ITEM01,0040,,,,,", "ITEM08,fourth", "END,Y,"});
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  EXPECT_STREQ(Item(1).pszShortDescription, "first");
  // One description line is enough for both texts to be built, so the one without parts is empty,
  // not null.
  EXPECT_STREQ(Item(1).pszLongDescription, "");
  EXPECT_EQ(Item(2).pszShortDescription, nullptr);  // no description lines: nothing built
  // The parts collected for item 1 must be gone by now, or "first" would turn up here too.
  EXPECT_STREQ(Item(3).pszShortDescription, "third");
  EXPECT_EQ(Item(4).pszLongDescription, nullptr);  // the second section row's
  EXPECT_STREQ(Item(5).pszShortDescription, "");
  EXPECT_STREQ(Item(5).pszLongDescription, "fourth");
}

}  // namespace
