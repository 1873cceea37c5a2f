/*
 * Covers turning numbers into text and back, and rounding to decimals. FormatNumber and
 * InsertCommas write into a buffer whose size they take from its array type or as an argument,
 * while IntToText uses a shared scratch buffer. RoundToDecimals is checked against a table and
 * against a second implementation built on std::pow. The special no-value double runs through both
 * formatting and rounding.
 */
#include "contract/helpers/number_format.h"

#include <gtest/gtest.h>

#include "testsupport/german_locale.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/helpers/no_value.h"
#include "contract/helpers/scratch_buffers.h"

namespace {

struct FormatCase {
  double value;
  // The most digits allowed before the point, with 0 for no limit. The check comes after rounding:
  // with w 4 and p 2, 9999.994 fits as 9999.99, but 9999.996 becomes 10000.00 and is shown as
  // asterisks.
  int w;
  int p;
  bool commas;
  // Puts a dollar sign in front and shows a negative amount in parentheses in place of a minus
  // sign.
  bool money;
  const char* expected;
};

// Without a width, a magnitude above 9e12 takes the exponent form, with three exponent digits and
// neither commas nor dollar sign. Any positive width keeps the fixed form.
const FormatCase kFormatCases[] = {
    {1234567.891, 10, 2, true, false, "1,234,567.89"},
    {1234567.891, 10, 2, true, true, "$1,234,567.89"},
    {-1234.5, 10, 2, true, true, "($1,234.50)"},
    {-1234.5, 10, 2, false, true, "($1234.50)"},
    {-1234.5, 0, 1, true, false, "-1,234.5"},
    {12345, 4, 2, false, false, "****.**"},
    {12345, 4, 0, false, false, "****."},
    {12345, 4, 2, true, true, "****.**"},
    {-12345, 4, 2, false, true, "****.**"},
    {1e13, 0, 2, false, false, "1.000000e+013"},
    {1e13, 0, 2, true, true, "1.000000e+013"},
    {-1.5e20, 0, 2, false, false, "-1.500000e+020"},
    {1.5e300, 0, 0, false, false, "1.500000e+300"},
    {9e12, 0, 0, true, false, "9,000,000,000,000"},  // not above 9e12: fixed form
    {1e13, 14, 0, false, false, "10000000000000"},     // a width: fixed form
    {9999.996, 4, 2, false, false, "****.**"},         // too wide once rounded
    {9999.994, 4, 2, false, false, "9999.99"},
    {9999.5, 4, 0, false, false, "****."},
    {9999.4, 4, 0, false, false, "9999"},
    {0.5, 1, 2, false, false, "0.50"},
    {0, 3, 2, false, true, "$0.00"},
    {0.125, 0, 2, false, false, "0.12"},  // exactly representable tie: to even, as printf
    {2.5, 0, 0, false, false, "2"},
    {1234, 0, 0, true, true, "$1,234"},
    {-1234, 0, 0, true, true, "($1,234)"},
    {123, 0, 0, true, false, "123"},
    {1000, 0, 0, true, false, "1,000"},
    {-999999, 0, 0, true, false, "-999,999"},
    {-1000000, 0, 0, true, false, "-1,000,000"},
    {1.25, -3, 1, false, false, "1.2"},  // negative width counts as 0
    {3.0, 0, -2, false, false, "3"},      // negative decimals count as 0
};

TEST(FormatNumber, Table) {
  for (const FormatCase& c : kFormatCases) {
    // The old content makes a call that writes nothing visible.
    char buffer[128] = "garbage";
    EXPECT_EQ(FormatNumber(buffer, c.value, c.w, c.p, c.commas, c.money), buffer);
    EXPECT_STREQ(buffer, c.expected) << c.value << " w " << c.w << " p " << c.p << " commas "
                                     << c.commas << " money " << c.money;
  }
}

TEST(FormatNumber, NoValueIsEmpty) {
  char buffer[16] = "garbage";
  EXPECT_STREQ(FormatNumber(buffer, NoValue(), 10, 2, true, true), "");
}

TEST(FormatNumber, NeverWritesPastTheBuffer) {
  char buffer[6];
  EXPECT_STREQ(FormatNumber(buffer, 1234567.891, 10, 2, true, true), "$1,23");
  char big[512];
  // The full text would be 309 digits, 102 commas, the point and 100 decimals, 512 characters in
  // all. The buffer holds 511 and the terminator, so the last decimal is cut.
  FormatNumber(big, 1.7e308, 400, 100, true, false);
  EXPECT_EQ(std::string(big).size(), 309 + 102 + 100);  // digits, commas, point, decimals
  EXPECT_EQ(FormatNumber(nullptr, 0, 1.0, 0, 0, false, false), nullptr);
}

TEST(FormatNumber, IgnoresTheLocale) {
  const ScopedGermanLocale german(LC_NUMERIC);
  // Under another locale the decimal point would be right anyway and the test would prove nothing.
  ASSERT_TRUE(german.Active());
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  char buffer[32];
  EXPECT_STREQ(FormatNumber(buffer, 1234.5, 0, 2, true, false), "1,234.50");
}

TEST(InsertCommas, Table) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"1234567.891", "1,234,567.891"}, {"-1234.5", "-1,234.5"}, {"($1234.50)", "($1,234.50)"},
      {"$1234", "$1,234"},              {"123.4567", "123.4567"}, {"1234", "1,234"},
      {"12345", "12,345"},              {"123456", "123,456"},    {"", ""},
      {"abc", "abc"},                   {"x1234.5", "x1,234.5"},  {"1.000000e+013", "1.000000e+013"},
      {"($1234)", "($1,234)"},
  };
  for (const auto& c : cases) {
    char buffer[32];
    // InsertCommas changes the text in place, so each literal is copied into a buffer with room to
    // grow.
    std::snprintf(buffer, sizeof buffer, "%s", c.text);
    EXPECT_STREQ(InsertCommas(buffer), c.expected) << c.text;
  }
  EXPECT_EQ(InsertCommas(nullptr, 0), nullptr);
}

TEST(InsertCommas, LeavesTheTextWhenTheResultWouldNotFit) {
  char buffer[8] = "1234567";  // "1,234,567" needs 10 bytes
  EXPECT_STREQ(InsertCommas(buffer), "1234567");
  char exact[6] = "1234";  // "1,234" needs exactly 6
  EXPECT_STREQ(InsertCommas(exact), "1,234");
}

TEST(RoundToDecimals, Table) {
  const struct {
    double value;
    int n;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68},   {-2.675, 2, -2.68}, {0.4998, 0, 0.0},   {0.4999, 0, 1.0},
      {-0.4999, 0, -1.0}, {1.005, 2, 1.01},   {0.3, 1, 0.3},      {1234.5, -2, 1200.0},
      {1250, -2, 1300},   {1.23456, 4, 1.2346}, {0.0, 3, 0.0},    {12.0, 0, 12.0},
      {4503599627370496.0, 0, 4503599627370496.0}, {1e300, 2, 1e300},
  };
  for (const auto& c : cases) {
    // Exact comparison is intended: the result must be the very double that the expected literal
    // stands for.
    EXPECT_EQ(RoundToDecimals(c.value, c.n), c.expected) << c.value << " to " << c.n;
  }
  // A small negative number rounds to negative zero, so the sign survives.
  EXPECT_TRUE(std::signbit(RoundToDecimals(-0.001, 2)));
  EXPECT_FALSE(HasValue(RoundToDecimals(NoValue(), 2)));
  EXPECT_TRUE(std::isinf(RoundToDecimals(INFINITY, 2)));
  // Ten to the 400th is beyond the range of a double. Rounding to that place must give 0 and not
  // the NaN of zero times infinity, while 400 decimals leave a number as it is.
  EXPECT_EQ(RoundToDecimals(123.0, -400), 0.0);
  EXPECT_EQ(RoundToDecimals(123.25, 400), 123.25);
}

// The rounding as its contract states it, each scale taken from std::pow.
double RoundedByPow(double value, int n) {
  const double scale = std::pow(10.0, std::abs(n));
  const double scaled = n >= 0 ? std::fabs(value) * scale : std::fabs(value) / scale;
  // From 2 to the 52nd upwards a double has no fraction bits, so there is nothing left to round.
  if (scaled >= 4503599627370496.0) return value;
  // Adding 0.5001 lifts values that binary storage leaves just under a half. 2.675 times 100 comes
  // out slightly below 267.5, yet the sum passes 268 and gives 2.68. The price is that 0.4999
  // rounds to 1, while 0.4998 still gives 0.
  const double whole = std::floor(scaled + 0.5001);
  const double rounded = n >= 0 ? whole / scale : whole * scale;
  // Rounding works on the magnitude and the sign returns last, so halves move away from zero on
  // both sides.
  return value < 0 ? -rounded : rounded;
}

TEST(RoundToDecimals, EveryScaleAsStdPowGivesIt) {
  const double values[] = {2.675,  -2.675, 1.005,  0.4999,  1234.5678, 18.75,     0.1,
                           1e-7,   123456789.123456789, 9.87654321e15, -3.3e-12, 7e21, 0.0};
  for (int n = -25; n <= 25; ++n) {
    for (const double value : values) {
      const double expected = RoundedByPow(value, n);
      const double rounded = RoundToDecimals(value, n);
      // Comparing bytes also tells 0.0 from -0.0, which EXPECT_EQ would treat as equal.
      EXPECT_EQ(std::memcmp(&rounded, &expected, sizeof rounded), 0) << value << " to " << n;
    }
  }
}

TEST(IntToText, LeavesTheTextInTheScratchBuffer) {
  // The result is the shared scratch buffer itself, so it must be used or copied before the next
  // call overwrites it.
  EXPECT_EQ(IntToText(-42), g_szScratch);
  EXPECT_STREQ(g_szScratch, "-42");
  EXPECT_STREQ(IntToText(2147483647), "2147483647");
  EXPECT_STREQ(IntToText(0), "0");
}

TEST(TextToInt, ReadsLikeAtoiWithoutOverflow) {
  EXPECT_EQ(TextToInt(" -12x"), -12);
  EXPECT_EQ(TextToInt("9.2"), 9);
  EXPECT_EQ(TextToInt("abc"), 0);
  EXPECT_EQ(TextToInt(nullptr), 0);
  // Numbers outside the int range stop at its nearest limit.
  EXPECT_EQ(TextToInt("99999999999999999999"), 2147483647);
  EXPECT_EQ(TextToInt("-99999999999999999999"), -2147483647 - 1);
}

}  // namespace
