/*
 * Checks the lookup tables for fields, options and condition tokens, and the functions that read
 * options from a compiled field. The table tests walk the rows themselves, so a new row that
 * repeats an id or makes a name ambiguous fails here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "contract/helpers/text_compare.h"
#include "report/templates/cond_token_table.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/template_field_table.h"
#include "report/templates/tests/template_test_support.h"

namespace tmpl {
namespace {

TEST(TemplateFieldTable, IdsAndNamesAreUnique) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const TemplateFieldRow& row : TemplateFieldTable) {
    EXPECT_TRUE(ids.insert(row.m_nId).second) << row.m_nId;
    EXPECT_TRUE(names.insert(row.m_pszName).second) << row.m_pszName;
    // The comparison works both ways: rows of these five kinds must have no member function, and
    // rows of the other kinds must have one.
    const bool bNeedsRecord = row.m_nKind != kRecordLiteral && row.m_nKind != kRecordSpecial &&
                              row.m_nKind != kRecordPrimeUser && row.m_nKind != kRecordSecondUser &&
                              row.m_nKind != kRecordCheckMessage;
    EXPECT_EQ(row.m_pfnMember != nullptr, bNeedsRecord) << row.m_pszName;
  }
  EXPECT_STREQ(TemplateFieldDisplayName(27), "CHECK");
  // 1002 is a user field id and has no row of its own.
  EXPECT_STREQ(TemplateFieldDisplayName(1002), "Unknown");
}

TEST(FieldOptionTable, NoNameBeginsAnother) {
  for (const FieldOptionRow& row : FieldOptionTable) {
    int nMatches = 0;
    EXPECT_EQ(MatchFieldOption(row.m_pszName, &nMatches), &row);
    EXPECT_EQ(nMatches, 1) << row.m_pszName;
  }
  int nMatches = 0;
  // An ambiguous abbreviation still returns a row; the count of 5 is what tells the caller.
  EXPECT_EQ(MatchFieldOption("s", &nMatches)->m_nId, kOptSize);
  EXPECT_EQ(nMatches, 5);
}

// A blank ends an operator, so "> =" is just ">". "=" and "==" share one id and differ in length,
// and text that is no token gives length 0.
TEST(CondTokenTable, LongerOperatorsWin) {
  const struct {
    const char* pszText;
    CondTokenId nId;
    int nLength;
  } cases[] = {{">=1", kTokGreaterEqual, 2}, {"> =", kTokGreater, 1}, {"==", kTokEqual, 2}, {"=x", kTokEqual, 1},
               {"!x", kTokNone, 0},        {"}", kTokCloseBrace, 1}, {"", kTokNone, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MatchCondToken(c.pszText).m_nId, c.nId) << c.pszText;
    EXPECT_EQ(MatchCondToken(c.pszText).m_nLength, c.nLength) << c.pszText;
  }
}

TEST(GetOptionText, FallsBackToTheRowAndTheFlags) {
  CompiledField plain("{CALL_ORDER,COMMAS}");
  EXPECT_STREQ(GetOptionText(plain.m_pField, kOptFormat), "%-3.3s");
  EXPECT_EQ(GetOptionText(plain.m_pField, kOptSize), nullptr);
  EXPECT_STREQ(GetOptionText(plain.m_pField, kOptCommas), "T");
  EXPECT_STREQ(GetOptionText(plain.m_pField, kOptMoney), "F");

  CompiledField given("{CALL_ORDER,FORMAT=x,SIZE=}");
  EXPECT_STREQ(GetOptionText(given.m_pField, kOptFormat), "x");
  bool bGiven = false;
  // SIZE= without a value reads as 0 but counts as given, whereas a SIZE left out reads as the
  // field's own 3 and not given.
  EXPECT_EQ(GetOptionNumber(nullptr, given.m_pField, kOptSize, &bGiven), 0);
  EXPECT_TRUE(bGiven);
  EXPECT_EQ(GetOptionNumber(nullptr, plain.m_pField, kOptSize, &bGiven), 3);
  EXPECT_FALSE(bGiven);
  EXPECT_EQ(GetOptionNumber(nullptr, plain.m_pField, kOptMaxLines, &bGiven), 0);

  // Option values may be expressions: "2 * 3" gives 6, and one that cannot be evaluated gives 0.
  CompiledField computed("{CALL_ORDER,MAXLINES=\"2 * 3\",MINLINES=oops}");
  EXPECT_EQ(GetOptionInteger(nullptr, computed.m_pField, kOptMaxLines, nullptr), 6);
  EXPECT_EQ(GetOptionInteger(nullptr, computed.m_pField, kOptMinLines, nullptr), 0);
}

// The separator may be '.' or ':', and a missing number is 0. A null or empty text gives 2 and 2,
// unlike "x.y", which gives 0 and 0.
TEST(ParseNumberPair, ReadsTwoNumbers) {
  const struct {
    const char* pszText;
    int nFirst;
    int nSecond;
  } cases[] = {{"9.2", 9, 2}, {"12:3", 12, 3}, {"7", 7, 0}, {".5", 0, 5}, {"x.y", 0, 0}, {"", 2, 2}, {nullptr, 2, 2}};
  for (const auto& c : cases) {
    const NumberPair pair = ParseNumberPair(c.pszText);
    EXPECT_EQ(pair.m_nFirst, c.nFirst) << (c.pszText ? c.pszText : "null");
    EXPECT_EQ(pair.m_nSecond, c.nSecond) << (c.pszText ? c.pszText : "null");
  }
}

}  // namespace
}  // namespace tmpl
