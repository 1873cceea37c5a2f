// The entry check of number, money and date cells.
#include "editor/core/entry_validation.h"

#include "contract/helpers/dates.h"
#include "contract/records/contract.h"
#include "editor/core/cell_types.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace editor;

// One row of the tables below, used by both tests. The loops compare pszResult with the returned
// text or with the message, depending on bAccepted.
struct Case {
  const char* pszTyped;
  int nType;
  int nWidth;
  bool bAccepted;
  const char* pszResult;  // the text given back, or the message of a refusal
};

TEST(EntryValidation, NumbersAndMoneyAreEvaluatedAndWrittenInTheirForm) {
  CContract contract;
  // The base for percentages: "10%" of 250000 gives the expected $25,000.00.
  contract.fContractTotal = 250000;
  const Case cases[] = {
      {"1,234", kCellNumber, 10, true, "1,234.00"},
      {" $1234\t", kCellNumber, 10, true, "1,234.00"},
      {"2*3", kCellNumber, 10, true, "6.00"},
      {"(5)", kCellNumber, 10, true, "5.00"},
      {"10%", kCellMoney, 12, true, "$25,000.00"},
      {"-1234.5", kCellMoney, 12, true, "($1,234.50)"},
      {"", kCellMoney, 12, true, ""},
      {"  ", kCellNumber, 10, true, "  "},
      {"abc", kCellNumber, 10, false, kNumberErrorText},
      {"1/0", kCellMoney, 10, false, kNumberErrorText},
      // Width 10 leaves 7 integer digits; 3 or less leaves no limit.
      {"9999999", kCellNumber, 10, true, "9,999,999.00"},
      {"10000000", kCellNumber, 10, false, kNumberTooWideText},
      {"123456789", kCellNumber, 3, true, "123,456,789.00"},
      {"12345", kCellNumber, 0, true, "12,345.00"},
      // Texts and other types are taken as they are.
      {" anything ", kCellText, 10, true, " anything "},
      {"x", kCellBool, 10, true, "x"},
  };
  for (const Case& c : cases) {
    // Names the typed text in a failure, since the checks in the loop share the same line numbers
    // for every row.
    SCOPED_TRACE(c.pszTyped);
    const EntryCheck check = ValidateEntry(c.pszTyped, c.nType, c.nWidth, &contract);
    EXPECT_EQ(check.bAccepted, c.bAccepted);
    EXPECT_EQ(check.bAccepted ? check.strText : check.strMessage, c.pszResult);
    if (!check.bAccepted) {
      EXPECT_EQ(check.strCaption, kNumberErrorCaption);
      // A refused entry comes back exactly as typed, so the user can correct it instead of
      // starting again.
      EXPECT_EQ(check.strText, c.pszTyped);
    }
  }
  // Without a contract a percentage is the number itself.
  EXPECT_EQ(ValidateEntry("10%", kCellNumber, 10, nullptr).strText, "10.00");
}

// Besides the written forms, "today", "t" and "Tuesday" all give the current day. Blank input
// becomes an empty date, whereas a blank number keeps its blanks. 2/30/2001 is refused although
// its month and day numbers look plausible, because February has no such day.
TEST(EntryValidation, DatesAreReadInTheirFormsAndWrittenMonthDayYear) {
  char szToday[16];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The expected text is built from local time in the month/day/year form that the check returns.
  // Its 8 characters and the terminator fit the 16 bytes.
  std::strftime(szToday, sizeof szToday, "%m/%d/%y", &local);
  const Case cases[] = {
      {"1/31/99", kCellDate, 8, true, "01/31/99"},  {" 31Jan99 ", kCellDate, 8, true, "01/31/99"},
      {"013199", kCellDate, 8, true, "01/31/99"},   {"01-31-1999", kCellDate, 8, true, "01/31/99"},
      {"today", kCellDate, 8, true, szToday},       {"t", kCellDate, 8, true, szToday},
      {"Tuesday", kCellDate, 8, true, szToday},     {"", kCellDate, 8, true, ""},
      {" \t", kCellDate, 8, true, ""},              {"13/45/99", kCellDate, 8, false, kDateErrorText},
      {"soon", kCellDate, 8, false, kDateErrorText}, {"2/30/2001", kCellDate, 8, false, kDateErrorText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszTyped);
    // Dates are checked without a contract, as nothing in them is relative to the contract total.
    const EntryCheck check = ValidateEntry(c.pszTyped, c.nType, c.nWidth, nullptr);
    EXPECT_EQ(check.bAccepted, c.bAccepted);
    EXPECT_EQ(check.bAccepted ? check.strText : check.strMessage, c.pszResult);
    if (!check.bAccepted) {
      EXPECT_EQ(check.strCaption, kDateErrorCaption);
    }
  }
}

}  // namespace
