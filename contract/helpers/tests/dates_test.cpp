/*
 * Pins the conversion between 32-bit time values and date texts in both directions, along with the
 * reading of the current time. A time value here is mostly a wall-clock time counted as if it were
 * UTC, so WallClock builds the expected numbers with timegm and the results don't depend on the
 * machine's zone. Tests that involve the real clock or zone work out their expectations from
 * localtime_r at run time.
 */
#include "contract/helpers/dates.h"

#include <gtest/gtest.h>

#include "testsupport/german_locale.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The time value of a wall-clock time read as UTC.
std::uint32_t WallClock(int year, int month, int day, int hour = 12, int minute = 0,
                        int second = 0) {
  // timegm applies no zone or daylight saving, so each field lands in the value as given. The
  // unsigned 32-bit result reaches up to 2106-02-07 06:28:15, which is 4294967295; a later time
  // would wrap round to a small number.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<std::uint32_t>(timegm(&tm));
}

// Gives the year on the local clock, which is what ParseDateTime is expected to fill in for a date
// without a year.
int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

TEST(MonthNames, AreThePlaceholderAndTheAbbreviations) {
  EXPECT_STREQ(MonthNames[0], "XXX");
  EXPECT_STREQ(MonthNames[1], "Jan");
  EXPECT_STREQ(MonthNames[12], "Dec");
}

TEST(FormatDate, Codes) {
  // Day 31 can't be taken for a month, so a format that swaps the two shows up at once. Codes 0,
  // 8, -1 and 99 expect the same dashed form, which is thus the fallback for numbers without a
  // format of their own.
  const std::uint32_t date = WallClock(1999, 1, 31);
  const struct {
    int code;
    const char* expected;
  } cases[] = {
      {1, "99/01/31"}, {2, "31/01/99"}, {3, "990131"}, {4, "01/31/99"}, {5, "Jan 31, 1999"},
      {6, "January 31, 1999"}, {7, "Sunday, January 31, 1999"}, {10, "31Jan"}, {0, "01-31-99"},
      {8, "01-31-99"}, {-1, "01-31-99"}, {99, "01-31-99"},
  };
  for (const auto& c : cases) {
    char buffer[kDateTextSize];
    // This compares pointers: the caller's buffer itself comes back, so the call can be used
    // directly as a text argument.
    EXPECT_EQ(FormatDate(buffer, date, c.code), buffer);
    EXPECT_STREQ(buffer, c.expected) << "code " << c.code;
  }
}

TEST(FormatDate, ZeroIsEightBlanksForEveryCode) {
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) {
    char buffer[kDateTextSize];
    // Zero stands for no date and not for 1 January 1970. Its eight blanks are as wide as a short
    // form such as 01-31-99, and the longer forms get the same eight.
    EXPECT_STREQ(FormatDate(buffer, 0, code), "        ") << code;
  }
}

TEST(FormatDate, ShowsTheValueAsUtcWhateverTheZoneAndLocale) {
  const ScopedGermanLocale german(LC_TIME);
  // With the German locale inactive, English month and day names would appear anyway and the table
  // would say nothing about locale independence.
  EXPECT_TRUE(german.Active());
  const struct {
    std::uint32_t value;
    int code;
    const char* expected;
  } cases[] = {
      {WallClock(2024, 7, 4, 23, 59, 59), 7, "Thursday, July 04, 2024"},
      {WallClock(2024, 3, 31, 2, 30), 4, "03/31/24"},    // inside Europe's spring-forward gap
      {WallClock(2024, 11, 3, 1, 30), 5, "Nov 03, 2024"},  // inside New York's repeated hour
      {WallClock(2000, 2, 29), 6, "February 29, 2000"},
      {WallClock(2069, 12, 31), 1, "69/12/31"},
      {WallClock(2038, 1, 19, 12), 6, "January 19, 2038"},
      {WallClock(2106, 2, 7, 6, 28, 15), 7, "Sunday, February 07, 2106"},
      {4294967295u, 3, "060207"},
      {WallClock(1970, 1, 1), 10, "01Jan"},
      {WallClock(2012, 9, 5), 7, "Wednesday, September 05, 2012"},
  };
  for (const auto& c : cases) {
    char buffer[kDateTextSize];
    // The rows sit where a zone conversion would move the hour or the day. The largest value,
    // 4294967295, is 2106-02-07 and gives 060207 under code 3, so values above the signed 32-bit
    // range must not turn negative.
    EXPECT_STREQ(FormatDate(buffer, c.value, c.code), c.expected) << c.value;
  }
}

TEST(FormatDate, NullBufferGivesAHeapText) {
  // This overload takes the buffer size as its second argument. With a null buffer the text is
  // allocated and belongs to the caller, who releases it with std::free.
  char* text = FormatDate(nullptr, 0, WallClock(1999, 1, 31), 6);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "January 31, 1999");
  std::free(text);
}

TEST(FormatDate, CutsToASmallBuffer) {
  // The size is taken from the array type: six bytes hold five characters and the terminator, so
  // "January 31, 1999" ends after "Janua".
  char buffer[6];
  EXPECT_STREQ(FormatDate(buffer, WallClock(1999, 1, 31), 6), "Janua");
}

TEST(ParseDateTime, TheFormsOfOneDateAgree) {
  // WallClock defaults to noon, which matches the 12:00PM passed with each date below.
  const std::uint32_t expected = WallClock(1999, 1, 31);
  for (const char* date : {"01/31/99", "01-31-99", "013199", "01311999", "31Jan99", "31JAN99",
                           "1/31/99", "1/31/1999", "31jan1999", "01/31/99 "}) {
    EXPECT_EQ(ParseDateTime(date, "12:00PM", true), expected) << date;
  }
}

TEST(ParseDateTime, Table) {
  // Read once for the whole table, since the rows without a year expect the current one.
  const int year = CurrentYear();
  const struct {
    const char* date;
    const char* time;
    // Either a time value or one of the two error values. An empty date isn't an error but gives
    // 0, the same value FormatDate shows as blanks.
    std::uint32_t expected;
  } cases[] = {
      {"Jan31", "12:00PM", WallClock(year, 1, 31)},
      {"january 31", "12:00PM", WallClock(year, 1, 31)},
      {"Dec 5", "12:00PM", WallClock(year, 12, 5)},
      {"31Jan", "12:00PM", WallClock(year, 1, 31)},
      {"1/31", "12:00PM", WallClock(year, 1, 31)},
      {"1-31", "12:00PM", WallClock(year, 1, 31)},
      {"1/31/2005", "12:00PM", WallClock(2005, 1, 31)},
      {"01/31/69", "12:00PM", WallClock(2069, 1, 31)},
      {"01/31/70", "12:00PM", WallClock(1970, 1, 31)},
      {"01/31/00", "12:00PM", WallClock(2000, 1, 31)},
      {"01/31/105", "12:00PM", WallClock(2005, 1, 31)},  // years since 1900
      {"01/31/200", "12:00PM", WallClock(2100, 1, 31)},
      {"1-31/99", "12:00PM", WallClock(1999, 1, 31)},  // '-' first, then '/'
      {"2/29/2000", "12:00PM", WallClock(2000, 2, 29)},
      {"2/29/2024", "12:00PM", WallClock(2024, 2, 29)},
      {"12/31/2105", "12:00PM", WallClock(2105, 12, 31)},
      {"2/7/2106", "6:28AM", WallClock(2106, 2, 7, 6, 28)},
      {"7/4/2040", "12:00PM", WallClock(2040, 7, 4)},  // past 2038
      {"07/04/99", "1:05PM", WallClock(1999, 7, 4, 13, 5)},
      {"07/04/99", "12:30AM", WallClock(1999, 7, 4, 0, 30)},
      {"07/04/99", "12:30", WallClock(1999, 7, 4, 0, 30)},
      {"07/04/99", "11:59 pm", WallClock(1999, 7, 4, 23, 59)},
      {"07/04/99", "00:00", WallClock(1999, 7, 4, 0, 0)},
      {"3/31/2024", "2:30AM", WallClock(2024, 3, 31, 2, 30)},  // in Europe's gap: still that time
      {"", "12:00PM", 0},
      {"31Jan00", "12:00PM", kBadDate},
      {"today", "12:00PM", kBadDate},
      {"Jan", "12:00PM", kBadDate},
      {"Jan0", "12:00PM", kBadDate},
      {"31Xyz99", "12:00PM", kBadDate},
      {"1Jan99", "12:00PM", kBadDate},
      {"19990131", "12:00PM", kBadDate},  // MMDD read as 19/99
      {"13/1/99", "12:00PM", kBadDate},
      {"0/1/99", "12:00PM", kBadDate},
      {"1/45/99", "12:00PM", kBadDate},
      {"1/0/99", "12:00PM", kBadDate},
      {"2/30/2024", "12:00PM", kBadDate},
      {"2/29/2023", "12:00PM", kBadDate},
      {"2/29/2100", "12:00PM", kBadDate},
      {"4/31/99", "12:00PM", kBadDate},
      {"1/31/1969", "12:00PM", kBadDate},
      {"1/31/2107", "12:00PM", kBadDate},
      {"2/7/2106", "7:00AM", kBadDate},  // past the last time value
      {"01311999", "12:00PM", WallClock(1999, 1, 31)},
      {"1.31.99", "12:00PM", kBadDate},
      {"01/31/99", "1:05", kBadTime},  // too short
      {"01/31/99", "12.00PM", kBadTime},
      {"01/31/99", "25:00", kBadTime},
      {"01/31/99", "13:00PM", kBadTime},
      {"01/31/99", "10:60", kBadTime},
      {"01/31/99", "-1:00", kBadTime},
      {"31Feb", "12:00PM", kBadDate},
      {"99/99/99", "12:00PM", kBadDate},
      {"01/31/99", "1234:", kBadTime},
  };
  for (const auto& c : cases) {
    // Two-digit years below 70 belong to the 2000s: 69 gives 2069 and 70 gives 1970. Three digits
    // are added to 1900, so 105 gives 2005. An hour of 12 without PM counts as midnight, so 12:30
    // gives 0:30.
    EXPECT_EQ(ParseDateTime(c.date, c.time, true), c.expected)
        << '"' << c.date << "\" \"" << c.time << '"';
  }
  EXPECT_EQ(ParseDateTime(nullptr, "12:00PM", true), 0u);
}

TEST(ParseDateTime, LeavesTheTextsUnchanged) {
  // Writable arrays, so that a parser splitting its input in place would leave a visible change.
  char date[] = "31Jan99";
  char time[] = "12:00PM";
  ParseDateTime(date, time, true);
  EXPECT_STREQ(date, "31Jan99");
  EXPECT_STREQ(time, "12:00PM");
}

TEST(ParseDateTime, WithoutATimeKeepsTheCurrentTimeOfDay) {
  const std::time_t before = std::time(nullptr);
  // A null time asks for the current time of day, so the expected value can only be bracketed by a
  // clock reading on either side.
  const std::uint32_t value = ParseDateTime("6/15/2030", nullptr, true);
  const std::time_t after = std::time(nullptr);
  // The value's time of day is the local wall clock between the two readings.
  auto wall_seconds = [](std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
  };
  // Subtracting midnight of the same date leaves the seconds of the day; 13:05, for example,
  // leaves 47100.
  const int of_day = static_cast<int>(value - WallClock(2030, 6, 15, 0));
  const int low = wall_seconds(before);
  const int high = wall_seconds(after);
  // If midnight falls between the readings, low may be 86399 and high 0, and no simple range holds
  // the value.
  if (low <= high) {  // not across midnight
    EXPECT_GE(of_day, low);
    EXPECT_LE(of_day, high);
  }
  // An empty time text acts like a null one. The clock may have moved on since the first call, so
  // dividing by 86400 drops the time of day and compares the days alone.
  EXPECT_EQ(ParseDateTime("6/15/2030", "", true) / 86400, value / 86400);
}

TEST(ParseTimeOfDay, ReadsTheTimeAsADateTimeDoes) {
  struct Case {
    const char* time;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"12:00PM", 12 * 3600},        {"12:30AM", 30 * 60},    {"12:30", 30 * 60},
      {"01:05 pm", 13 * 3600 + 300}, {"11:59PM", 86340},      {"1:05", kBadTime},
      {"10.30AM", kBadTime},         {"", kBadTime},          {"25:00", kBadTime},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTimeOfDay(c.time), c.expected) << c.time;
  // Unlike a missing time in ParseDateTime, a null or empty text is an error here, as there is no
  // date to go with the current time.
  EXPECT_EQ(ParseTimeOfDay(nullptr), kBadTime);
}

TEST(ParseDateTime, WithoutShiftTheValueIsTheStandardTimeInstant) {
  // The zone's standard offset (seconds east of UTC): the smaller of January's and July's.
  auto offset = [](int month) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = 15;
    tm.tm_hour = 12;
    // A negative value makes mktime work out by itself whether daylight saving applies on that
    // day.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
  };
  // Taking the smaller offset works in both hemispheres, since daylight saving adds to the offset
  // in January or in July. With 3600 and 7200 the standard offset is 3600.
  const long standard = std::min(offset(1), offset(7));
  for (const char* date : {"1/15/2024", "7/15/2024"}) {
    const std::uint32_t shifted = ParseDateTime(date, "12:00PM", true);
    const std::uint32_t instant = ParseDateTime(date, "12:00PM", false);
    // The July date must differ by the standard offset too, so daylight saving is left out of the
    // conversion. The casts to long keep the difference signed for zones west of UTC.
    EXPECT_EQ(static_cast<long>(shifted) - static_cast<long>(instant), standard) << date;
  }
}

TEST(CurrentTimeValue, IsTheLocalWallClockReadAsUtc) {
  auto wall_clock = [](std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return WallClock(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  };
  // The value is held between two readings of the same clock, since a second may pass during the
  // calls.
  const std::uint32_t low = wall_clock(std::time(nullptr));
  const std::uint32_t value = CurrentTimeValue();
  const std::uint32_t high = wall_clock(std::time(nullptr));
  EXPECT_GE(value, low);
  EXPECT_LE(value, high);
}

TEST(LocalTimeClamped, ClampsLargeValues) {
  // The largest value converted as it stands. Larger ones, up to the 32-bit maximum, must give the
  // same local time as this one.
  const std::tm limit = LocalTimeClamped(2147403600u);
  for (std::uint32_t value : {2147403601u, 2147483648u, 4294967295u}) {
    const std::tm tm = LocalTimeClamped(value);
    EXPECT_EQ(tm.tm_year, limit.tm_year);
    EXPECT_EQ(tm.tm_yday, limit.tm_yday);
    EXPECT_EQ(tm.tm_hour, limit.tm_hour);
    EXPECT_EQ(tm.tm_min, limit.tm_min);
  }
  const std::time_t t = 917784000;  // 1999-01-31 12:00 UTC
  std::tm expected{};
  localtime_r(&t, &expected);
  // Below the limit the result has to agree with a plain localtime_r.
  const std::tm tm = LocalTimeClamped(917784000u);
  EXPECT_EQ(tm.tm_hour, expected.tm_hour);
  EXPECT_EQ(tm.tm_mday, expected.tm_mday);
  EXPECT_EQ(mktime(const_cast<std::tm*>(&tm)), t);
}

}  // namespace
