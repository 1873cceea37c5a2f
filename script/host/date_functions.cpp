// The date and time functions (10900-10906). Times are the project's time values: local
// wall-clock time read as UTC, so they are broken down and made with the UTC functions.
#include <ctime>
#include <string>

#include "contract/helpers/dates.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/vm/host_adapter.h"

namespace script::host {
namespace {

using vm::ScriptBytes;
using vm::Vm;

// The day count of 10903 takes every year as 365 days and every month as 31.
constexpr int kDaysPerYear = 365;
constexpr int kDaysPerMonth = 31;
// What a time value of 0 shows as.
constexpr char kNoTime[] = "        ";

std::tm BrokenDown(std::uint32_t time) {
  std::time_t seconds = time;
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return tm;
}

std::uint32_t DateText(Vm& vm, ScriptBytes buffer, std::uint32_t time, int code) {
  char text[kDateTextSize];
  FormatDate(text, time, code);
  return PutTextOrHeap(vm, buffer, text, "date text");
}

// "%I:%M:%S %p" or the C locale's "%X", written out so that no locale changes them.
std::uint32_t TimeText(Vm& vm, ScriptBytes buffer, std::uint32_t time, int twelveHour) {
  if (time == 0) return PutTextOrHeap(vm, buffer, kNoTime, "time text");
  std::tm tm = BrokenDown(time);
  char text[32];
  if (twelveHour != 0) {
    int hour = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", hour, tm.tm_min, tm.tm_sec,
                  tm.tm_hour < 12 ? "AM" : "PM");
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
  return PutTextOrHeap(vm, buffer, text, "time text");
}

// Midnight at the start of the day; the year counts from 1900, the month from 1.
std::uint32_t MakeTime(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  return static_cast<std::uint32_t>(timegm(&tm));
}

int Difference(std::uint32_t t1, std::uint32_t t2, int exact) {
  if (exact != 0 || t1 == 0 || t2 == 0) return static_cast<int>(t1 - t2);
  auto days = [](std::uint32_t time) {
    std::tm tm = BrokenDown(time);
    return (tm.tm_year + 1900) * kDaysPerYear + (tm.tm_mon + 1) * kDaysPerMonth + tm.tm_mday;
  };
  return days(t1) - days(t2);
}

std::uint32_t Parse(const char* date, const char* time, int shift) {
  return ParseDateTime(date, time, shift != 0);
}

// A date read alone is the date as every stored one is: at noon, in the project's time base.
std::uint32_t ParseDateAlone(const char* date) { return ParseDateTime(date, "12:00PM", true); }

std::uint32_t ParseTimeAlone(const char* time) { return ParseTimeOfDay(time); }

}  // namespace

void RegisterDateFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&DateText>(r, 10900, kReturnPointer);
  RegisterNative<&TimeText>(r, 10901, kReturnPointer);
  RegisterNative<&MakeTime>(r, 10902, kReturnInt);
  RegisterNative<&Difference>(r, 10903, kReturnInt);
  RegisterNative<&Parse>(r, 10904, kReturnInt);
  RegisterNative<&ParseTimeAlone>(r, 10905, kReturnInt);
  RegisterNative<&ParseDateAlone>(r, 10906, kReturnInt);
}

}  // namespace script::host
