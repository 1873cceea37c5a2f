/*
 * Checks the exact text a field prints for a given value: widths, justification, number formats,
 * the order of options and the fallback for refused formats. A case compiles a piece, points its
 * field at a value held by the test, formats the value, applies the options and compares the whole
 * string, padding included. Values are passed as untyped addresses, so a value must have the type
 * its field reads and must outlive the call.
 */
#include "report/templates/field_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "contract/helpers/no_value.h"
#include "contract/records/contract.h"
#include "report/evaluator/evaluator.h"
#include "report/spooler/spooler.h"
#include "report/templates/report_context.h"
#include "report/templates/tests/template_test_support.h"

namespace tmpl {
namespace {

// Formats a value through the field compiled from the piece, then applies its options and width:
// what a use of the field prints.
std::string Print(const char* pszPiece, const void* pValue, const ReportContext* pContext = nullptr,
                  const CContract* pContract = nullptr) {
  CompiledField piece(pszPiece, pContract);
  EXPECT_NE(piece.m_pField, nullptr) << pszPiece;
  // EXPECT_NE records the failure but does not leave the function, so the null field has to be
  // caught before it is used.
  if (piece.m_pField == nullptr) return "<no field>";
  piece.m_pField->m_pValue = pValue;
  char szValue[kFieldTextSize];
  char szPrinted[kFieldTextSize];
  FormatFieldValue(szValue, sizeof szValue, pContext, piece.m_pField);
  // The returned text is copied into the std::string before the local buffers go out of scope.
  return ApplyFieldOptions(szPrinted, sizeof szPrinted, szValue, pContext, piece.m_pField);
}

// A piece, the value it is given and what it prints then.
struct PrintCase {
  const char* pszPiece;
  const void* pValue;
  const char* pszPrinted;
};

void ExpectPrints(std::initializer_list<PrintCase> cases) {
  for (const PrintCase& c : cases) EXPECT_EQ(Print(c.pszPiece, c.pValue), c.pszPrinted) << c.pszPiece;
}

// A text value: the address of a text pointer.
struct Text {
  const char* m_psz;
  explicit Text(const char* psz) : m_psz(psz) {}
  // Text fields read through a pointer to the text pointer, one level more than the text itself.
  // The address is good only as long as this object lives.
  const void* Value() const { return &m_psz; }
};

// Without a SIZE, CONTRACT_TOTAL fills 14 characters whatever the format, so "1,234,567.50" gets 2
// blanks in front and the money form 1. SIZE=0 drops the padding.
TEST(FormatFieldValue, DoublesByFormatCommasAndMoney) {
  const double dTotal = 1234567.5;
  // Ten integer digits, one more than the format has room for, so asterisks are printed in place
  // of a cut number.
  const double dBig = 1e9;
  // The marker for a missing number prints as blanks over the full width.
  const double dMissing = NoValue();
  // As money a negative amount is put in parentheses. With ADJUST=@Val*2 it becomes -2469 before
  // it is formatted.
  const double dNegative = -1234.5;
  ExpectPrints({
      {"{CONTRACT_TOTAL}", &dTotal, "  1,234,567.50"},
      {"{CONTRACT_TOTAL,MONEY}", &dTotal, " $1,234,567.50"},
      {"{CONTRACT_TOTAL,FORMAT=9.0}", &dTotal, "     1,234,568"},
      {"{CONTRACT_TOTAL,COMMAS=N}", &dTotal, "    1234567.50"},
      {"{CONTRACT_TOTAL}", &dBig, "  *********.**"},
      {"{CONTRACT_TOTAL}", &dMissing, "              "},
      {"{CONTRACT_TOTAL,MONEY,JUSTIFY=L}", &dNegative, "($1,234.50)   "},
      // An empty format allows 2 integer digits and 2 decimals.
      {"{CONTRACT_TOTAL,FORMAT=}", &dNegative, "         **.**"},
      {"{CONTRACT_TOTAL,ADJUST=@Val*2,SIZE=0}", &dNegative, "-2,469.00"},
      {"{ITEM_QUANTITY,SIZE=0}", &dNegative, "-1,234.500"},
  });
}

// CALL_ORDER is 3 wide: a longer text is cut and a shorter one padded. A SIZE of 0 or below means
// no width, and of two SIZE options the one written last counts. When centring leaves an odd
// number of blanks the extra one goes to the right: "ab" in 5 gets 1 before and 2 after.
TEST(FormatFieldValue, TextsAreCutPaddedAndJustifiedToTheirWidth) {
  const Text five("ABCDE");
  const Text one("A");
  const Text two("ab");
  // A null text pointer is a legal value and prints as blanks of the field's width.
  const Text none(nullptr);
  const struct {
    const char* pszPiece;
    const Text* pValue;
    const char* pszPrinted;
  } cases[] = {
      {"{CALL_ORDER}", &five, "ABC"},
      {"{CALL_ORDER}", &one, "A  "},
      {"{CALL_ORDER,SIZE=0}", &five, "ABCDE"},
      {"{CALL_ORDER,SIZE=3,SIZE=5}", &one, "A    "},
      {"{PRIME_ID,SIZE=5,JUSTIFY=C}", &two, " ab  "},
      {"{PRIME_ID,SIZE=6,JUSTIFY=C}", &two, "  ab  "},
      {"{PRIME_ID,SIZE=5,JUSTIFY=R}", &two, "   ab"},
      {"{PRIME_ID,SIZE=-4}", &two, "ab"},
      {"{CALL_ORDER}", &none, "   "},
  };
  for (const auto& c : cases) EXPECT_EQ(Print(c.pszPiece, c.pValue->Value()), c.pszPrinted) << c.pszPiece;
  // No width goes past the printed value's 511 characters.
  EXPECT_EQ(Print("{PRIME_ID,SIZE=2000}", one.Value()), "A" + std::string(510, ' '));
}

// SUBSTRING takes a start counted from 1 and a length, so 2.3 of "ABCDEF" is "BCD". REPLACE
// without a second character cuts the text at the first match. The last two cases show why order
// matters: with SUBSTRING written last, "00123" is first cut to "001" and then stripped to "1";
// the other way round it is stripped to "123" and stays so.
TEST(ApplyFieldOptions, TextOptions) {
  const struct {
    const char* pszPiece;
    const char* pszText;
    const char* pszPrinted;
  } cases[] = {
      {"{PRIME_ID,SUBSTRING=2.3}", "ABCDEF", "BCD"},
      {"{PRIME_ID,SUBSTRING=3}", "ABCDEF", "CDEF"},
      {"{PRIME_ID,SUBSTRING=9.2}", "ABCDEF", ""},
      {"{PRIME_ID,SUBSTRING=0.2}", "ABCDEF", "AB"},
      {"{PRIME_ID,SUBSTRING=-5.2}", "ABCDEF", "AB"},  // a start below 1 counts as 1
      {"{CONTRACT_ID,SUBSTRING=2.3}", "ABCDEF", "BCD"},  // the row's width of 15 is not applied
      {"{CONTRACT_ID,SUBSTRING=2.3,SIZE=5}", "ABCDEF", "BCD  "},
      {"{PRIME_ID,REPLACE=-/}", "12-31-99", "12/31/99"},
      {"{PRIME_ID,REPLACE=--}", "12-31-99", "12-31-99"},
      {"{PRIME_ID,REPLACE=-}", "12-31-99", "12"},
      {"{PRIME_ID,STRSTR=X}", "ABXCD", "XCD"},
      {"{PRIME_ID,STRSTR=X}", "ABC", ""},
      {"{PRIME_ID,STRIP=0}", "0012", "12"},
      {"{PRIME_ID,CLIP=.}", "5.", "5"},
      {"{PRIME_ID,REMOVE=-/}", "12-31/99", "123199"},
      {"{PRIME_ID,REMOVE=}", "12-31", "12-31"},
      // The option written last is applied first.
      {"{PRIME_ID,SUBSTRING=1.3,STRIP=0}", "00123", "123"},
      {"{PRIME_ID,STRIP=0,SUBSTRING=1.3}", "00123", "1"},
  };
  for (const auto& c : cases) {
    // Named so that the text pointer stays alive while Print reads it through its address.
    const Text text(c.pszText);
    EXPECT_EQ(Print(c.pszPiece, text.Value()), c.pszPrinted) << c.pszPiece << " " << c.pszText;
  }
}

TEST(ApplyFieldOptions, AConditionOperandIsNotPadded) {
  CompiledField piece("{CALL_ORDER}");
  // The flag constants are bit numbers, not masks, hence the shift. Without this flag "A" would be
  // padded to "A  ".
  piece.m_pField->m_wFlags |= 1u << kFieldConditional;
  char szPrinted[kFieldTextSize];
  EXPECT_STREQ(ApplyFieldOptions(szPrinted, sizeof szPrinted, "A", nullptr, piece.m_pField), "A");
}

// CHECK prints as eight hexadecimal digits, and a FORMAT that gives fewer is padded to 8. ADJUST
// results lose their fraction: 12 * 2.9 = 34.8 prints 34.
TEST(FormatFieldValue, IntegersAndTheirFormats) {
  const std::uint32_t nCheck = 0xAB12;
  const std::int32_t nDays = 12;
  // The field reads the same 32 bits as unsigned, so -1 prints as 4294967295 unless the format
  // itself is signed, as %d is. The adjusted 12 - 13 ends up the same way.
  const std::int32_t nNegative = -1;
  ExpectPrints({
      {"{CHECK}", &nCheck, "0000AB12"},
      {"{CHECK,FORMAT=%x}", &nCheck, "ab12    "},
      {"{CHECK,FORMAT=%#lx,JUSTIFY=R}", &nCheck, "  0xab12"},
      {"{CHECK,FORMAT=}", &nCheck, "AB12    "},
      {"{SITE_ESTIMATED_DAYS}", &nDays, "12"},
      {"{SITE_ESTIMATED_DAYS,FORMAT=\"%5u days\"}", &nDays, "   12 days"},
      {"{SITE_ESTIMATED_DAYS,FORMAT=%d%%}", &nNegative, "-1%"},
      {"{SITE_ESTIMATED_DAYS}", &nNegative, "4294967295"},
      {"{SITE_ESTIMATED_DAYS,ADJUST=@Val*2.9}", &nDays, "34"},
      {"{SITE_ESTIMATED_DAYS,ADJUST=@Val-13}", &nDays, "4294967295"},
  });
}

TEST(FormatFieldValue, AnUnsafeFormatFallsBackToTheDefault) {
  const std::uint32_t nCheck = 0xAB12;
  const std::int32_t nDays = 7;
  // Refused are formats that expect an argument of another type or size (%s, %lld), take more than
  // one (%d%d, %*d), have no complete conversion (abc, %5) or ask for a huge width or precision
  // (1000). The field then prints as if no FORMAT had been written.
  const char* const pszFormats[] = {
      "%s", "%n", "%p", "%d%d", "%*d", "%.*d", "%1000d", "%5.1000d", "%lld", "%hd", "%ls", "%",
      "abc", "%-", "%5", "%lf", "%c", "%$d", "%1$d",
  };
  for (const char* pszFormat : pszFormats) {
    const std::string strHex = std::string("{CHECK,FORMAT=\"") + pszFormat + "\"}";
    // Two fields with different defaults are tried, which shows that the fallback is the field's
    // own format and not a common one.
    EXPECT_EQ(Print(strHex.c_str(), &nCheck), "0000AB12") << pszFormat;
    const std::string strDays = std::string("{PAGE_NUMBER,FORMAT=\"") + pszFormat + "\"}";
    EXPECT_EQ(Print(strDays.c_str(), &nDays), "  7") << pszFormat;
  }
}

TEST(FormatFieldValue, DatesFlagsAndComputedNumbers) {
  const std::uint32_t dDate = 917784000;  // 31 January 1999, noon
  // A date of 0 means no date and prints as blanks, as many as "01-31-99" has characters.
  const std::uint32_t dNone = 0;
  // The value of a flag field is the whole flag word, from which the field picks its own bit; a
  // word with just another bit set therefore prints nothing.
  const std::uint16_t wLumpSum = 1u << kItemLumpSum;
  const std::uint16_t wOther = 1u << kItemFixedPrice;
  EXPECT_EQ(Print("{LETTING_DATE}", &dDate), "01-31-99");
  EXPECT_EQ(Print("{LETTING_DATE,FORMAT=5}", &dDate), "Jan 31, 1999");
  EXPECT_EQ(Print("{LETTING_DATE,FORMAT=}", &dDate), "01-31-99");
  EXPECT_EQ(Print("{LETTING_DATE}", &dNone), "        ");
  EXPECT_EQ(Print("{ITEM_LUMP_SUM}", &wLumpSum), "1");
  EXPECT_EQ(Print("{ITEM_LUMP_SUM}", &wOther), "");

  // A computed number's value is its own text.
  const struct {
    const char* pszPiece;
    const char* pszPrinted;
  } numbers[] = {
      {"{#1+2}", "3.00000"},
      {"{#1+2,FORMAT=0.0}", "3"},
      {"{#\"1 + 2\",SIZE=10}", "   3.00000"},
      {"{#\"1 + 2\",SIZE=10,JUSTIFY=L}", "3.00000   "},
      {"{#1000*1000,COMMAS,FORMAT=9.1}", "1,000,000.0"},
      {"{#2,ADJUST=@Val*@Val}", "4.00000"},
      {"{#nonsense}", ""},
  };
  for (const auto& c : numbers) {
    // This copy of the piece supplies the expression text whose address is the value, while Print
    // compiles a second copy for formatting. ASSERT_NE ends the test on a null field, which is
    // dereferenced right after.
    CompiledField piece(c.pszPiece);
    ASSERT_NE(piece.m_pField, nullptr) << c.pszPiece;
    EXPECT_EQ(Print(c.pszPiece, &piece.m_pField->m_pszText), c.pszPrinted) << c.pszPiece;
  }
}

// The column gives the contract a user field called Amount, which the piece can then name. ADJUST
// reads "$1,234" as 1234 and prints 2468.00; without ADJUST the cell's text is printed unchanged.
TEST(FormatFieldValue, AdjustOnATextReadsItAsANumber) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  contract.m_pWinMeta->m_Columns.AddNew(-1)->pszName = strdup("Amount");
  const Text cell("$1,234");
  EXPECT_EQ(Print("{Amount,ADJUST=@Val*2}", cell.Value(), nullptr, &contract), "2468.00");
  EXPECT_EQ(Print("{Amount,ADJUST=@Val*2,FORMAT=9.0,COMMAS}", cell.Value(), nullptr, &contract), "2,468");
  EXPECT_EQ(Print("{Amount}", cell.Value(), nullptr, &contract), "$1,234");
}

TEST(FormatFieldValue, OptionExpressionsSeeTheReportVariables) {
  SpoolState spool;
  spool.m_nColumns = 80;
  spool.m_nLines = 60;
  spool.m_nPageNumber = 3;
  spool.m_bPageOpen = true;
  spool.m_nLine = 1;
  ReportContext context;
  // The context points to the spool state and does not copy it, so closing the page further down
  // is seen by the next Print.
  context.m_pSpool = &spool;
  context.m_nLineIndex = 2;
  const Text text("ab");
  // The page width of 80 less 76 gives a size of 4; in the next case page 3 plus line index 2
  // gives 5.
  EXPECT_EQ(Print("{PRIME_ID,SIZE=@PageWidth-76,JUSTIFY=R}", text.Value(), &context), "  ab");
  EXPECT_EQ(Print("{PRIME_ID,SIZE=@Page+@LineIndex}", text.Value(), &context), "ab   ");
  // A size that does not evaluate is no width.
  EXPECT_EQ(Print("{CALL_ORDER,SIZE=@Page+}", text.Value(), &context), "ab");
  // With no page open, text goes to the first line of page 4.
  spool.m_bPageOpen = false;
  EXPECT_EQ(Print("{PRIME_ID,SIZE=@Page+@Line}", text.Value(), &context), "ab  ");
}

// The count is limited by the buffer, with one byte kept for the terminator: 4 bytes hold 3
// blanks. A negative count gives an empty text.
TEST(BlankText, GivesAtMost511Blanks) {
  char szBlanks[kFieldTextSize];
  EXPECT_STREQ(BlankText(szBlanks, sizeof szBlanks, 3), "   ");
  EXPECT_EQ(std::strlen(BlankText(szBlanks, sizeof szBlanks, 600)), 511u);
  EXPECT_STREQ(BlankText(szBlanks, sizeof szBlanks, -2), "");
  char szSmall[4];
  EXPECT_STREQ(BlankText(szSmall, sizeof szSmall, 10), "   ");
}

}  // namespace
}  // namespace tmpl
