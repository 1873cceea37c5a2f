// SUB and SUBITEM lines: the cells, flags and sub-items of the prime layer's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/helpers/no_value.h"
#include "generator/passfile/tests/pass_file_test_util.h"

namespace {

using SubLines = PassFileTest;
INSTANTIATE_LINE_ENDS(SubLines);

// "SUBnn,c<first>,...": a line that fills count cells from the first with their own numbers.
std::string CellLine(const char* type, int first, int count) {
  // CellLine("SUB02", 3, 3) gives "SUB02,c3,c4,c5", so a value in the wrong cell shows where it
  // belonged.
  std::string line = type;
  for (int cell = first; cell < first + count; ++cell) line += ",c" + std::to_string(cell);
  return line;
}

// The table covers cells 0 to 15 and 20 to 57. SUB07 is added by hand because its second value is
// rewritten as money and cannot be compared with its own number.
TEST_P(SubLines, EachLineFillsItsCellsOfTheLastRow) {
  const struct {
    const char* type;
    int first;
    int count;
  } lines[] = {{"SUB01", 0, 3},  {"SUB02", 3, 3},  {"SUB03", 6, 4},  {"SUB04", 10, 2},
               {"SUB05", 12, 2}, {"SUB06", 14, 2}, {"SUB08", 20, 3}, {"SUB09", 23, 2},
               {"SUB10", 25, 15}, {"SUB11", 40, 1}, {"SUB12", 41, 5}, {"SUB13", 46, 5},
               {"SUB14", 51, 1}, {"SUB15", 52, 3}, {"SUB16", 55, 1}, {"SUB17", 56, 2}};
  // An earlier row with its own SUB02 line shows that later lines go to the last row and leave
  // this one alone.
  std::vector<std::string> middle = {"SUB01,other,row,", "SUB02,x,y,z"};
  for (const auto& l : lines) middle.push_back(CellLine(l.type, l.first, l.count));
  middle.emplace_back("SUB07,c16,$5,,");
  Open(SmallContract(middle));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  ASSERT_EQ(Contract().m_pWinMeta->m_Rows.GetSize(), 2);
  EXPECT_STREQ(Row(0).GetCellText(3), "x");
  EXPECT_EQ(Row(0).GetCellText(6), nullptr);
  const CSubcontract& row = Row(1);
  for (const auto& l : lines) {
    for (int cell = l.first; cell < l.first + l.count; ++cell)
      EXPECT_EQ(TextOf(row.GetCellText(cell)), "c" + std::to_string(cell)) << l.type;
  }
  EXPECT_STREQ(row.GetCellText(16), "c16");
  EXPECT_STREQ(row.GetCellText(17), "$5.00");
  // These cells get no text from the lines above and stay null, unlike a cell filled from an empty
  // field.
  for (int cell : {18, 19, 58, 59, 60, 61, 62}) EXPECT_EQ(row.GetCellText(cell), nullptr) << cell;
  // The $5 of SUB07 does not clear this bit, because SUB04 has already given the row a sub type
  // code.
  EXPECT_TRUE(Bit(row.m_wFlags, kSubUsesSubItems));
  EXPECT_TRUE(Bit(row.m_wFlags, kSubFromTarnhold));
}

// An empty field is stored as an empty text. SUB17 then fills in screen defaults: cell 10, which
// SUB04 would have set, gets "P".
TEST_P(SubLines, EmptyFieldsGiveEmptyCellsAndSub17AddsTheDefaults) {
  // The sample's subcontract screen gives the sub type code the default "P".
  Open(SmallContract({"SUB01,00000001,,", "SUB17,a,"}));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  EXPECT_STREQ(Row(0).GetCellText(1), "");
  EXPECT_STREQ(Row(0).GetCellText(56), "a");
  EXPECT_STREQ(Row(0).GetCellText(57), "");
  EXPECT_STREQ(Row(0).GetCellText(10), "P");
}

// SUB17 and SUB07 do more than fill cells, one adding defaults and the other formatting an amount,
// so each is tried as well as a plain line.
TEST_P(SubLines, ALineForARowBeforeAnyRowStopsTheRun) {
  EXPECT_EQ(FatalOf(SmallContract({"SUB02,a,b,c"})), "No SUB01 line found line 6");
  EXPECT_EQ(FatalOf(SmallContract({"SUB17,a,b"})), "No SUB01 line found line 6");
  EXPECT_EQ(FatalOf(SmallContract({"SUB07,a,1,,"})), "No SUB01 line found line 6");
}

// An entry is a digit, 1 or 0 for with or without sub-items, followed by the code. Codes are
// compared trimmed and without regard to case, and the first match counts: XYZ finds 0XYZ before
// 1xyz.
TEST_P(SubLines, TheSubTypeListDecidesWhetherARowUsesSubItems) {
  // Next() calls this after copying the template contract and before reading, so the list is in
  // place when the SUB04 lines come.
  m_prepare = [](CContract& contract) {
    CSAStringArray* list = contract.NewStringArray("Sub Type", kSavedLists);
    for (const char* entry : {" 1ABC\t", "0XYZ", "1xyz"}) list->Add(entry);
  };
  Open(SmallContract({"SUB01,1,,", "SUB04,XYZ,",                // 0: cleared
                      "SUB01,2,,", "SUB07,,12,,", "SUB04,abc,",  // 1: cleared by the amount, set again
                      "SUB01,3,,", "SUB07,,0,,", "SUB04,QQQ,",   // 2: no match leaves the bit
                      "SUB01,4,,", "SUB04, xyz \t,",             // 3: the code is trimmed
                      "SUB01,5,,", "SUB04,P,", "SUB07,,12,,",    // 4: an amount with a code
                      "SUB01,6,,", "SUB07,,\" $ 1,000 \",,", "SUB04,,"}));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  // An amount other than 0 clears the bit while the row has no code, as in rows 1 and 5. In row 1
  // the code abc then sets it again, but the empty code of row 5 does not.
  const bool expected[] = {false, true, true, false, true, false};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Bit(Row(i).m_wFlags, kSubUsesSubItems), expected[i]) << i;
  // Trimming is just for the comparison; the cell keeps the blank and tab at its end.
  EXPECT_STREQ(Row(3).GetCellText(10), "xyz \t");
  EXPECT_STREQ(Row(5).GetCellText(17), "$1,000.00");
}

// A new row starts with the bit set, and without a list there is nothing that could clear it for
// this code.
TEST_P(SubLines, WithoutASubTypeListTheCodeChangesNothing) {
  Open(SmallContract({"SUB01,1,,", "SUB04,XYZ,"}));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  EXPECT_TRUE(Bit(Row(0).m_wFlags, kSubUsesSubItems));
}

// Dollar signs, commas and exponents are understood, a negative amount is put in brackets and a
// text without a number counts as 0. At width 9 an amount of 1,234,567 is still written out, while
// 12345678901 becomes asterisks instead of stopping the run.
TEST_P(SubLines, TheAmountIsAMoneyTextInTheExtensionFormat) {
  const struct {
    int width;
    const char* field;
    const char* expected;
  } cases[] = {
      {14, "\"$1,234.5\"", "$1,234.50"},   {9, "-5", "($5.00)"},       {9, "abc", "$0.00"},
      {9, "12345678901", "*********.**"}, {0, "1e3", "$1,000.00"}, {9, "\"1,234,567\"", "$1,234,567.00"},
  };
  for (const auto& c : cases) {
    // The width has to be set before the read, because the cell holds the finished text and not
    // the number.
    m_prepare = [&c](CContract& contract) { contract.byExtensionWidth = static_cast<std::uint8_t>(c.width); };
    Open(SmallContract({"SUB01,1,,", std::string("SUB07,name,") + c.field + ",,"}));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
    EXPECT_STREQ(Row(0).GetCellText(17), c.expected) << c.field;
    EXPECT_STREQ(Row(0).GetCellText(16), "name");
  }
}

// The four SUBITEM lines build one sub-item step by step, in the order the reader demands.
TEST_P(SubLines, SubItemsTakeTheirNumbersUnitsAndRemarks) {
  Open(SmallContract({"SUB01,00000001,V1,Vendor", "SUB07,,500,,", "SUBITEM01,0010",
                      "SUBITEM02,1.23456,@QUAN*2", "SUBITEM03,cy,3", "SUBITEM04,R1,T1,S1,Remarks,x"}));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  const CSubcontract& row = Row(0);
  EXPECT_TRUE(Bit(row.m_wFlags, kSubUsesSubItems));  // set again by SUBITEM01 without a sub type
  ASSERT_EQ(row.GetSubItemCount(), 1);
  const CSubItem& sub_item = *row.FindSubItem("0010");
  EXPECT_TRUE(Bit(sub_item.m_wFlags, kSubItemFromTarnhold));
  EXPECT_EQ(sub_item.m_fQuan, 1.235);
  EXPECT_EQ(sub_item.m_fOrigQuan, 1.235);
  // @QUAN stands for the rounded quantity: 1.235 * 2 is 2.47, whereas the 1.23456 of the file
  // would give 2.46912.
  EXPECT_EQ(sub_item.m_fUP, 2.47);
  // The extension is the product of the two rounded numbers, 3.05045, and is not rounded itself.
  EXPECT_EQ(sub_item.m_fExt, 1.235 * 2.47);
  EXPECT_EQ(sub_item.m_strUnitType, "cy");
  // The item's unit is CY, and "cy" counts as the same unit.
  EXPECT_FALSE(Bit(sub_item.m_wFlags, kSubItemPartial));
  EXPECT_EQ(sub_item.m_strUnitValue, "3");
  EXPECT_EQ(sub_item.m_strExtra1, "R1");
  EXPECT_EQ(sub_item.m_strExtra2, "T1");
  EXPECT_EQ(sub_item.m_strExtra3, "S1");
  EXPECT_EQ(sub_item.m_strRemarks, "Remarks");
}

// The item's unit is CY. An empty unit takes it over, and "Cy" matches it but is kept as written.
TEST_P(SubLines, AnotherUnitThanTheItemsMakesAPartialSubItem) {
  const struct {
    const char* unit;
    const char* unit_type;
    bool partial;
  } cases[] = {{"LF", "LF", true}, {"", "CY", false}, {"Cy", "Cy", false}, {"PART", "PART", true}};
  for (const auto& c : cases) {
    // SUBITEM02 cannot be left out, since SUBITEM03 is refused when it directly follows a new row.
    Open(SmallContract({"SUB01,1,,", "SUBITEM01,0010", "SUBITEM02,1,1", std::string("SUBITEM03,") + c.unit + ","}));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
    const CSubItem& sub_item = *Row(0).FindSubItem("0010");
    EXPECT_EQ(sub_item.m_strUnitType, c.unit_type) << c.unit;
    EXPECT_EQ(Bit(sub_item.m_wFlags, kSubItemPartial), c.partial) << c.unit;
  }
}

// A quantity that is missing or cannot be evaluated, like "x(", does not count as 1 here as it
// does for ITEM02, so there is no product to store.
TEST_P(SubLines, AMissingQuantityOrPriceLeavesTheExtensionMissing) {
  for (const char* numbers : {",2", "3,", "x(,2"}) {
    Open(SmallContract({"SUB01,1,,", "SUBITEM01,0010", std::string("SUBITEM02,") + numbers}));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
    EXPECT_FALSE(HasValue(Row(0).FindSubItem("0010")->m_fExt)) << numbers;
  }
}

TEST_P(SubLines, ALineNumberGivenTwiceForARowIsWarnedAboutAndReplaced) {
  Open(SmallContract({"SUB01,00000001,,", "SUBITEM01,0010", "SUBITEM02,5,1", "SUBITEM01,0010"}));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  // Just the first line is compared, because warnings about the contract's missing descriptions
  // follow it.
  EXPECT_EQ(m_output.substr(0, m_output.find('\n') + 1),
            "Warning: SUBITEM01 at line 9 - Line Number 0010 is given twice for subcontract "
            "00000001; the later one is kept\n");
  ASSERT_EQ(Row(0).GetSubItemCount(), 1);
  // The later sub-item starts afresh with a quantity of 0; the 5 of the earlier one is not carried
  // over.
  EXPECT_EQ(Row(0).FindSubItem("0010")->m_fQuan, 0);
}

TEST_P(SubLines, SubItemLinesOutOfPlaceStopTheRun) {
  const struct {
    std::vector<std::string> lines;  // from line 6
    const char* message;
  } cases[] = {
      {{"SUBITEM01,0010"}, "SUBITEM01 at line 6 - Line cannot come before SUB record"},
      {{"SUB01,1,,", "SUBITEM01, "}, "SUBITEM01 at line 7 cannot have a blank Line Number"},
      {{"SUBITEM02,1,2"}, "SUBITEM02 at line 6 - line must come immediately after SUBITEM01"},
      {{"SUB01,1,,", "SUBITEM01,0010", "SUB01,2,,", "SUBITEM02,1,2"},
       "SUBITEM02 at line 9 - line must come immediately after SUBITEM01"},
      {{"SUBITEM03,EA,"}, "SUBITEM03 at line 6 - There are no subcontracts defined"},
      {{"SUB01,1,,", "SUBITEM03,EA,"}, "SUBITEM03 at line 7 - line must come immediately after SUBITEM02"},
      {{"SUB01,1,,", "SUBITEM01,0099", "SUBITEM03,EA,"},
       "SUBITEM03 at line 8 - No item from line number 0099"},
      {{"SUBITEM04,a,b,c,d"}, "SUBITEM04 at line 6 - There are no subcontracts defined"},
      {{"SUB01,1,,", "SUBITEM04,a,b,c,d"},
       "SUBITEM04 at line 7 - line must come immediately after SUBITEM03"},
  };
  for (const auto& c : cases) EXPECT_EQ(FatalOf(SmallContract(c.lines)), c.message);
}

}  // namespace
