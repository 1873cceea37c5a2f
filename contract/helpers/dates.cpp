/*
 * Turns typed date and time texts into 32-bit time values and back into text. Parsing fills small
 * field structs that already hold the current date or time, so parts absent from the text keep
 * those values. ParseDateTime then checks the fields, converts them through a 64-bit time_t and
 * checks the range again before narrowing. FormatDate goes the other way through gmtime_r, which
 * matches the conversion made with shift set.
 */
#include "contract/helpers/dates.h"

#include "contract/helpers/ascii.h"
#include "contract/helpers/number_format.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

const char* const MonthNames[13] = {"XXX", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

static_assert(sizeof(std::time_t) >= 8, "time values past 2038 need a 64-bit time_t");

namespace {

// Indexed from 0 by tm_mon, whereas MonthNames needs tm_mon + 1 because of its placeholder at
// index 0.
constexpr const char* kFullMonthNames[12] = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

constexpr std::uint32_t kClampLimit = 2147403600u;


// Month number (1..12) of the three characters at text, compared without regard to case; 0 for none.
int MonthFromName(const char* text) {
  // Starting at 1 keeps the placeholder "XXX" from matching. The inner loop stops at the end of
  // the text, so "Ma" gives no month and nothing beyond its NUL is read.
  for (int month = 1; month <= 12; ++month) {
    const char* name = MonthNames[month];
    int i = 0;
    while (i < 3 && text[i] != '\0' && LowerAscii(text[i]) == LowerAscii(name[i])) ++i;
    if (i == 3) return month;
  }
  return 0;
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string FormatFields(const std::tm& tm, int code) {
  const std::string day = TwoDigits(tm.tm_mday);
  const std::string month = TwoDigits(tm.tm_mon + 1);
  // For 2005 tm_year is 105, and 2005 % 100 is 5, padded to "05".
  const std::string year2 = TwoDigits((tm.tm_year + 1900) % 100);
  const std::string year = std::to_string(tm.tm_year + 1900);
  const std::string month_abbreviation = MonthNames[tm.tm_mon + 1];
  const std::string month_name = kFullMonthNames[tm.tm_mon];
  switch (code) {
    case 1: return year2 + "/" + month + "/" + day;
    case 2: return day + "/" + month + "/" + year2;
    case 3: return year2 + month + day;
    case 4: return month + "/" + day + "/" + year2;
    case 5: return month_abbreviation + " " + day + ", " + year;
    case 6: return month_name + " " + day + ", " + year;
    case 7: return std::string(kDayNames[tm.tm_wday]) + ", " + month_name + " " + day + ", " + year;
    case 10: return day + month_abbreviation;
    default: return month + "-" + day + "-" + year2;
  }
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

struct DateFields {
  int day = 0;
  int month = 0;
  int year = 0;  // as written: two digits, years since 1900 or a full year
};

// Reads the date text into fields (the year stays as given when the text has none); false for a
// text none of the forms can read.
bool ParseDate(const char* text, DateFields& date) {
  const std::size_t length = std::strlen(text);
  // All leading letters are skipped after the first three have named the month, so "Jan31" and
  // "January 31" reach the same day number.
  if (IsAsciiLetter(text[0])) {
    date.month = MonthFromName(text);
    if (date.month == 0) return false;
    const char* p = text;
    while (IsAsciiLetter(*p)) ++p;
    date.day = TextToInt(p);
    return date.day != 0;
  }
  // The tests run left to right and stop at a NUL, so a text of one or two characters is not read
  // past its end.
  if (IsAsciiDigit(text[0]) && IsAsciiDigit(text[1]) && IsAsciiLetter(text[2])) {
    date.day = TextToInt(text);
    date.month = MonthFromName(text + 2);
    if (date.month == 0) return false;
    // "31Jan" has length 5 and keeps the preset year; in "31Jan99" the year is read from index 5.
    if (length > 5) {
      date.year = TextToInt(text + 5);
      if (date.year == 0) return false;
    }
    return true;
  }
  // Six leading digits are required, so "1/31/99" falls through to the separator form. "013199"
  // splits into 01, 31 and 99, and "01311999" into 01, 31 and 1999.
  if (length >= 6 && std::strspn(text, "0123456789") >= 6) {
    date.month = (text[0] - '0') * 10 + (text[1] - '0');
    date.day = (text[2] - '0') * 10 + (text[3] - '0');
    date.year = TextToInt(text + 4);
    return true;
  }
  const char* separator = std::strchr(text, '-');
  if (separator == nullptr) separator = std::strchr(text, '/');
  if (separator == nullptr) return false;
  date.month = TextToInt(text);
  const char* day = separator + 1;
  const char* second = std::strchr(day, '-');
  if (second == nullptr) second = std::strchr(day, '/');
  date.day = TextToInt(day);  // strtol stops at the second separator
  if (second != nullptr) date.year = TextToInt(second + 1);
  return true;
}

// 69 becomes 2069, 70 becomes 1970 and 200 becomes 2100. A year such as 201 passes unchanged and
// is refused by the caller's range check.
int FullYear(int year) {
  if (year >= 0 && year <= 69) return year + 2000;
  if (year >= 70 && year <= 200) return year + 1900;
  return year;
}

struct TimeFields {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

bool ParseTime(const char* text, TimeFields& time) {
  // "1:30" is refused as too short, while "01:30" and "1:30PM" are long enough.
  if (std::strlen(text) < 5) return false;
  const char* colon = std::strchr(text, ':');
  if (colon == nullptr) return false;
  time.hour = TextToInt(text);
  time.minute = TextToInt(colon + 1);
  time.second = 0;
  // This must come before the 'P' rule: "12:00PM" goes from 12 to 0 and then back to 12. "13:00PM"
  // reaches 25 and fails the range check.
  if (time.hour == 12) time.hour = 0;
  const char* p = colon + 1;
  // Steps over at most two characters after the colon and stops at the end of the text, so the
  // scan for 'P' stays inside it.
  for (int i = 0; i < 2 && *p != '\0'; ++i) ++p;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p == 'P' || *p == 'p') time.hour += 12;
  return time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59;
}

}  // namespace

char* FormatDate(char* buffer, std::size_t size, std::uint32_t time, int code) {
  if (buffer == nullptr) {
    buffer = static_cast<char*>(std::malloc(kDateTextSize));
    if (buffer == nullptr) return nullptr;
    size = kDateTextSize;
  }
  if (size == 0) return buffer;
  std::string text;
  if (time == 0) {
    text.assign(8, ' ');
  } else {
    // Widening the unsigned value keeps times above 2147483647 positive, so dates after 2038
    // format correctly.
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    text = FormatFields(tm, code);
  }
  std::snprintf(buffer, size, "%s", text.c_str());
  return buffer;
}

std::uint32_t ParseTimeOfDay(const char* time) {
  TimeFields clock;
  if (time == nullptr || *time == '\0' || !ParseTime(time, clock)) return kBadTime;
  // "1:30PM" gives 13 * 3600 + 30 * 60 = 48600.
  return static_cast<std::uint32_t>(clock.hour * 3600 + clock.minute * 60);
}

std::uint32_t ParseDateTime(const char* date, const char* time, bool shift) {
  if (date == nullptr || *date == '\0') return 0;
  const std::tm now = LocalTimeClamped(static_cast<std::uint32_t>(std::time(nullptr)));

  DateFields fields;
  fields.year = now.tm_year + 1900;
  if (!ParseDate(date, fields)) return kBadDate;
  const int year = FullYear(fields.year);
  // The check precedes the conversion because timegm and mktime would silently roll February 30
  // into March. The month is tested before DaysInMonth, which uses it as an array index.
  if (year < 1970 || year > 2106 || fields.month < 1 || fields.month > 12 || fields.day < 1 ||
      fields.day > DaysInMonth(year, fields.month)) {
    return kBadDate;
  }

  TimeFields clock{now.tm_hour, now.tm_min, now.tm_sec};
  if (time != nullptr && *time != '\0' && !ParseTime(time, clock)) return kBadTime;

  std::tm broken{};
  broken.tm_year = year - 1900;
  broken.tm_mon = fields.month - 1;
  broken.tm_mday = fields.day;
  broken.tm_hour = clock.hour;
  broken.tm_min = clock.minute;
  broken.tm_sec = clock.second;
  broken.tm_isdst = 0;
  // Both conversions work on a 64-bit time_t, so nothing wraps at 2038.
  const std::time_t value = shift ? timegm(&broken) : std::mktime(&broken);
  // The year check alone is not enough: late 2106 exceeds 32 bits, and without shift, midnight on
  // 1 January 1970 is negative in zones east of UTC.
  if (value < 0 || static_cast<std::uint64_t>(value) > UINT32_MAX) return kBadDate;
  return static_cast<std::uint32_t>(value);
}

std::uint32_t CurrentTimeValue() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Reading the local clock fields as UTC adds the zone offset: at 10:00 UTC in a zone two hours
  // ahead, the value is 7200 larger than the true time.
  const std::time_t value = timegm(&local);
  if (value < 0) return 0;
  return static_cast<std::uint64_t>(value) > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

std::tm LocalTimeClamped(std::uint32_t time) {
  const std::time_t seconds = static_cast<std::time_t>(time > kClampLimit ? kClampLimit : time);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return tm;
}
