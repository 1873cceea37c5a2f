// The letting, contract, site, project, amendment and prime lines.
#include <gtest/gtest.h>

#include <string>

#include "contract/helpers/dates.h"
#include "contract/helpers/no_value.h"
#include "generator/passfile/tests/pass_file_test_util.h"

namespace {

// Wall-clock times read as UTC: seconds from 1970-01-01 00:00 to them.
constexpr std::uint32_t kJuly4th2009At1030 = 1246703400;
// A date without a time is expected at noon of its day: June 1st 2009 begins at 1243814400, and
// 43200 seconds, twelve hours, are added.
constexpr std::uint32_t kJune1st2009Noon = 1243857600;
constexpr std::uint32_t kSeptember30th2009Noon = 1254312000;
constexpr std::uint32_t kJune15th2009Noon = 1245067200;

using HeaderLines = PassFileTest;
// Each test of the suite runs twice, once with "\n" and once with "\r\n" after each line, so its
// expectations have to hold for both.
INSTANTIATE_LINE_ENDS(HeaderLines);

// Repeated lines show which texts are replaced and which grow. The last two lines belong to types
// that are read without changing the values checked here.
TEST_P(HeaderLines, TextsAreSetOrAppendedWithTheirSeparators) {
  Open(SmallContract({
      "LETTING07,L-2009-07,0042",      // line 6
      "LETTING07,,0043",               // an empty value leaves a set text as it was
      "CONTRACT01,C1,ALT1,ALT2",
      "CONTRACT02,SR 9,a,b,c,d,1234.5",
      "CONTRACT02,SR 10,,,,,",
      "CONTRACT04,P-1,R-9",
      "CONTRACT07,Type A,",
      "CONTRACT08,Type B,",
      "CONTRACT12,Federal,",
      "CONTRACT25,Kings County",
      "CONTRACT26,Paving and\t",
      "CONTRACT26,striping ",
      "CONTRACT27,First line",
      "CONTRACT27,Second line",
      "PROJECT01,F-1",
      "PROJECT02,Main Street",
      "PROJECT02,Elm Street",
      "PROJECT03,x,y,Route 9",
      "PRIME01,V100,Prime Builders",
      "CONTRACT05,ignored,",
      "ITEM11,ignored,,,,",
  }));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  const CContract& c = Contract();
  EXPECT_STREQ(c.pszLettingID, "L-2009-07");
  // A later value replaces the call order instead of being joined to it, so 0042 is gone.
  EXPECT_STREQ(c.pszCallOrder, "0043");
  EXPECT_STREQ(c.pszContractID, "C1");
  // Both alternate ids share one text, with a newline between them.
  EXPECT_STREQ(c.pszAltContractIDs, "ALT1\nALT2");
  // The highway number grows with each CONTRACT02 line, while the amount of the same line is
  // replaced, even by an empty one.
  EXPECT_STREQ(c.pszHighwayNumber, "SR 9\nSR 10");
  EXPECT_FALSE(HasValue(c.fExtraAmount));  // the last CONTRACT02 line's empty amount
  EXPECT_STREQ(c.pszControllingProject, "P-1");
  EXPECT_STREQ(c.pszControllingRoute, "R-9");
  EXPECT_STREQ(c.pszContractType, "Type A");
  EXPECT_STREQ(c.pszContractType2, "Type B");
  EXPECT_STREQ(c.pszFundType, "Federal");
  EXPECT_STREQ(c.pszLocation, "Kings County");
  // Unlike the long description, these parts are joined on one line: the tab that ended the first
  // part comes out as a single blank.
  EXPECT_STREQ(c.pszShortDescription, "Paving and striping ");
  EXPECT_STREQ(c.pszLongDescription, "First line\nSecond line");
  EXPECT_STREQ(c.pszProjectNumber, "F-1");
  EXPECT_STREQ(c.pszRoadName, "Main Street\nElm Street");
  EXPECT_STREQ(c.pszRoute, "Route 9");
  EXPECT_STREQ(c.pszPrimeID, "V100");
  EXPECT_STREQ(c.pszPrimeName, "Prime Builders");
  // CONTRACT05 and ITEM11 cause no message, and with both descriptions present the warnings about
  // missing ones do not appear either.
  EXPECT_EQ(m_output, "");
}

// SmallContract's CONTRACT01 line has two empty alternate ids. They must give neither a null
// pointer nor a lone separating newline.
TEST_P(HeaderLines, EmptyAlternateIdsGiveAnEmptyText) {
  Open(SmallContract());
  ASSERT_EQ(Next(), kContractRead);
  EXPECT_STREQ(Contract().pszAltContractIDs, "");
}

// The field goes through the expression evaluation, so 1000*1.5 is stored as 1500.
TEST_P(HeaderLines, TheExtraAmountIsEvaluated) {
  Open(SmallContract({"CONTRACT02,SR 9,,,,,1000*1.5"}));
  ASSERT_EQ(Next(), kContractRead);
  EXPECT_EQ(Contract().fExtraAmount, 1500);
}

// CONTSITE01 and ADDEND01 each begin a new record, and the lines after them fill the latest one.
// The input mixes slashes, dashes and single-digit months to show that these spellings are all
// read.
TEST_P(HeaderLines, DatesAreReadAsWallClockTimes) {
  Open(SmallContract({"LETTING01,07/04/2009,10:30AM", "CONTSITE01,North site",
                      "CONTSITE02,6/1/2009,09-30-2009, 120 days,250*2", "CONTSITE03,Calendar,",
                      "CONTSITE01,South site", "CONTSITE02,,,,", "ADDEND01,3,06/15/2009,",
                      "ADDEND02,First", "ADDEND02,Second", "ADDEND01,x4,,", "CONTRACT03,a,b,c,d,"}));
  // The read stamps the contract with the current time, which cannot be known exactly, so it is
  // enclosed between two readings of the clock.
  const std::uint32_t before = CurrentTimeValue();
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  const std::uint32_t after = CurrentTimeValue();
  const CContract& c = Contract();
  EXPECT_EQ(c.dLetingDate, kJuly4th2009At1030);
  ASSERT_EQ(c.m_Sites.GetSize(), 2);
  const CSite& north = *c.m_Sites.GetAt(0);
  EXPECT_STREQ(north.pszDescription, "North site");
  EXPECT_EQ(north.dStartDate, kJune1st2009Noon);
  EXPECT_EQ(north.dEndDate, kSeptember30th2009Noon);
  // The leading blank is skipped and the number ends at the first character that is no digit, so "
  // 120 days" gives 120.
  EXPECT_EQ(north.iEstimatedDays, 120);
  EXPECT_EQ(north.fDamages, 500);
  EXPECT_STREQ(north.pszTypeDays, "Calendar");
  const CSite& south = *c.m_Sites.GetAt(1);
  // Empty fields give 0 for dates and days, but the damages get the no-value mark, which keeps
  // them apart from an amount of 0.
  EXPECT_EQ(south.dStartDate, 0u);
  EXPECT_EQ(south.dEndDate, 0u);
  EXPECT_EQ(south.iEstimatedDays, 0);
  EXPECT_FALSE(HasValue(south.fDamages));
  ASSERT_EQ(c.m_Notes.GetSize(), 2);
  EXPECT_EQ(c.m_Notes.GetAt(0)->iNumber, 3);
  EXPECT_EQ(c.m_Notes.GetAt(0)->dDate, kJune15th2009Noon);
  EXPECT_STREQ(c.m_Notes.GetAt(0)->pszText, "First\nSecond");
  EXPECT_EQ(c.m_Notes.GetAt(1)->iNumber, 0);  // no leading digits
  // No ADDEND02 line followed this note, so its text was never set and stays null.
  EXPECT_EQ(c.m_Notes.GetAt(1)->pszText, nullptr);
  EXPECT_GE(c.dDateGenerated, before);
  EXPECT_LE(c.dDateGenerated, after);
}

// A line with neither id nor name adds no county, so the three lines give two rows. If just the id
// is missing, it is stored as an empty text, not as null.
TEST_P(HeaderLines, CountiesNeedAnIdOrAName) {
  Open(SmallContract({"CONTRACT24,,", "CONTRACT24,051,King", "CONTRACT24,,Pierce"}));
  ASSERT_EQ(Next(), kContractRead);
  ASSERT_EQ(Contract().m_Counties.GetSize(), 2);
  EXPECT_STREQ(Contract().m_Counties.GetAt(0)->pszCountyID, "051");
  EXPECT_STREQ(Contract().m_Counties.GetAt(0)->pszCountyName, "King");
  EXPECT_STREQ(Contract().m_Counties.GetAt(1)->pszCountyID, "");
  EXPECT_STREQ(Contract().m_Counties.GetAt(1)->pszCountyName, "Pierce");
}

TEST_P(HeaderLines, BadDatesAndMissingRecordsStopTheRunAtTheirLine) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"LETTING01,13/45/2009,", "Invalid date for Letting Date : 13/45/2009  line 6"},
      {"LETTING01,07/04/2009,25:99", "Invalid time for Letting Date : 25:99  line 6"},
      {"CONTSITE02,6/1/2009,,,", "No CONTSITE01 line found line 6"},
      {"CONTSITE03,Calendar,", "No CONTSITE01 line found line 6"},
      {"ADDEND02,text", "No ADDEND01 line found line 6"},
      {"ADDEND01,1,Feb 30 2009,", "Invalid date for Amendment note Date : Feb 30 2009  line 6"},
  };
  for (const auto& c : cases) EXPECT_EQ(FatalOf(SmallContract({c.line})), c.message) << c.line;
  // CONTSITE01 moves the faulty line to 7. The start date is valid, so the message has to name the
  // end date, a day that February does not have.
  EXPECT_EQ(FatalOf(SmallContract({"CONTSITE01,x", "CONTSITE02,1/1/2009,2/30/2009,,"})),
            "Invalid date for Site End Date : 2/30/2009  line 7");
}

}  // namespace
