// Date texts and time values.
//
// A time value is an unsigned 32-bit count of seconds since 1970-01-01 00:00 that holds local
// wall-clock time read as UTC: ParseDateTime (with its shift flag) makes one from the date and time
// the user typed, FormatDate shows it as UTC, so a date entered is shown unchanged whatever the time
// zone. Dates are stored at noon ("12:00PM"); 0 means that no date is set. Values reach 2106-02-07.
// Month and day names are English whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// "XXX", then "Jan" ... "Dec": a month number (1..12) is the index.
extern const char* const MonthNames[13];

inline constexpr std::size_t kDateTextSize = 64;

// The results of ParseDateTime that are not time values.
inline constexpr std::uint32_t kBadDate = 2;
inline constexpr std::uint32_t kBadTime = 4;

// The date text of the time value (formatted as UTC) in the buffer, at most size - 1 characters (a
// date text never exceeds 63); with a null buffer in a new kDateTextSize-byte malloc block that the
// caller releases with free. Codes (examples for 31 January 1999): 1 99/01/31, 2 31/01/99,
// 3 990131, 4 01/31/99, 5 Jan 31, 1999, 6 January 31, 1999, 7 Sunday, January 31, 1999, 10 31Jan,
// any other 01-31-99. The value 0 gives eight blanks. Returns the text.
char* FormatDate(char* buffer, std::size_t size, std::uint32_t time, int code);
template <std::size_t N>
char* FormatDate(char (&buffer)[N], std::uint32_t time, int code) {
  return FormatDate(buffer, N, time, code);
}

// A time value from a date text and a time text; 0 for a null or empty date text, kBadDate for a
// date it cannot read or that does not exist (month 13, day 45, Feb 30, a year before 1970 or past
// the time-value range), kBadTime for a bad time (shorter than five characters, no ':', hour or
// minute out of range after the AM/PM rule).
// Date forms, tried in this order:
//   "Jan31", "January 31"  month name (first three letters) and day; the current year
//   "31Jan", "31Jan99"     two-digit day, month name, and from the sixth character a year (not 0)
//   "013199", "01311999"   MMDDYY or MMDDYYYY
//   "1/31/99", "01-31-1999", "1/31"  month, day and an optional year, separated by '-' or '/'
// Years 0..69 are 2000..2069, 70..200 count from 1900, larger ones are full years.
// Time: "hh:mm", then a 'P' after the two minute digits and any white space adds 12 hours; an
// hour of 12 counts as 0 first, so "12:00PM" is noon and "12:30" is 00:30. A null or empty time text
// keeps the current local time of day.
// With shift the value is the wall-clock time read as UTC (what every caller wants); without it,
// the true UTC instant of that local time taken as standard time (daylight saving not in effect).
std::uint32_t ParseDateTime(const char* date, const char* time, bool shift);

// The seconds after midnight of a time text read as ParseDateTime reads one; kBadTime for a bad,
// null or empty text (there is no time of day to keep). Never kBadTime otherwise: a time read has
// no seconds.
std::uint32_t ParseTimeOfDay(const char* time);

// The time value of now: the local wall-clock time read as UTC, as every stored time is.
std::uint32_t CurrentTimeValue();

// The local broken-down time of the value (as a true UTC instant), values above 2147403600 being
// clamped to 2147403600.
std::tm LocalTimeClamped(std::uint32_t time);
