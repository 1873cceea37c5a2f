/*
 * Turns numbers into display text and back, and rounds them. FormatNumber builds its text in a
 * std::string, passes it through InsertCommas when asked, and only then cuts it to the caller's
 * buffer. NoValue is tested by its bits before any arithmetic, so it never shows up as a number.
 */
#include "contract/helpers/number_format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/helpers/ascii.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_text.h"
#include "contract/helpers/scratch_buffers.h"

namespace {

constexpr int kMaxDecimals = 100;

// "%le" text with the exponent widened to three digits, as the Windows runtime prints it.
std::string ExponentText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
  std::string formatted(text, result.ptr);
  const std::size_t e = formatted.find('e');
  // e + 2 is the first exponent digit, after the 'e' and its sign: "1.000000e+13" has two digits
  // there and gets one '0'. "inf" has no 'e' and stays as it is.
  if (e != std::string::npos && e + 2 < formatted.size()) {
    const std::size_t digits = formatted.size() - (e + 2);
    if (digits < 3) formatted.insert(e + 2, 3 - digits, '0');
  }
  return formatted;
}

std::size_t IntegerDigits(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) {
    if (c == '.') break;
    if (IsAsciiDigit(c)) ++count;
  }
  return count;
}

// size must be at least 1, since size - 1 would wrap around at 0; FormatNumber checks this first.
void CopyOut(char* buffer, std::size_t size, const std::string& text) {
  const std::size_t kept = text.size() < size ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = '\0';
}

}  // namespace

char* FormatNumber(char* buffer, std::size_t size, double value, int w, int p, bool commas,
                   bool money) {
  if (buffer == nullptr || size == 0) return buffer;
  buffer[0] = '\0';
  if (!HasValue(value)) return buffer;
  if (w < 0) w = 0;
  if (p < 0) p = 0;
  if (p > kMaxDecimals) p = kMaxDecimals;

  std::string text;
  if (w == 0 && std::fabs(value) > 9e12) {
    text = ExponentText(value);
  } else {
    // A negative money amount is formatted without its minus, because the parentheses show the
    // sign.
    const std::string digits = FixedText(money && value < 0 ? -value : value, p);
    if (!money) {
      text = digits;
    } else if (value >= 0) {
      text = "$" + digits;
    } else {
      text = "($" + digits + ")";
    }
    // Counts the rounded digits alone, so '$', '(' and the sign take no part in the width. With w
    // 3 and p 2, 1234.5 has four integer digits and becomes "***.**".
    if (w != 0 && IntegerDigits(digits) > static_cast<std::size_t>(w)) {
      text.assign(static_cast<std::size_t>(w), '*');
      text += '.';
      text.append(static_cast<std::size_t>(p), '*');
    }
  }

  if (commas) {
    // Room for the commas: one per three integer digits.
    text.resize(text.size() + text.size() / 3 + 1, '\0');
    InsertCommas(text.data(), text.size());
    // Cuts off the unused NUL bytes of the added room, so that size() is the text's length again.
    text.resize(std::strlen(text.c_str()));
  }
  CopyOut(buffer, size, text);
  return buffer;
}

char* InsertCommas(char* text, std::size_t size) {
  if (text == nullptr) return text;
  const std::size_t length = std::strlen(text);
  // Without a '.', the integer part ends after the last digit, so that a closing ')' of a
  // negative money amount does not hide it.
  const char* dot = std::strchr(text, '.');
  std::size_t end = length;
  if (dot != nullptr) {
    end = static_cast<std::size_t>(dot - text);
  } else {
    while (end > 0 && !IsAsciiDigit(text[end - 1])) --end;
  }
  std::size_t begin = end;
  while (begin > 0 && IsAsciiDigit(text[begin - 1])) --begin;
  const std::size_t digits = end - begin;
  if (digits <= 3) return text;
  // No comma goes before the first digit, hence the - 1: six digits need one comma, seven need
  // two.
  const std::size_t added = (digits - 1) / 3;
  // The + 1 is for the terminating NUL, which the tail move carries along.
  if (length + added + 1 > size) return text;

  // Move the tail, then the digits from the right, dropping a ',' after every third.
  std::memmove(text + end + added, text + end, length - end + 1);
  std::size_t to = end + added;
  std::size_t from = end;
  // Writing from the right never overwrites a digit still to be read, as to stays at or above
  // from. "1234567" starts with to 9 and from 7 and ends as "1,234,567".
  for (std::size_t placed = 0; from > begin; ++placed) {
    if (placed > 0 && placed % 3 == 0) text[--to] = ',';
    text[--to] = text[--from];
  }
  return text;
}

double RoundToDecimals(double value, int n) {
  if (!HasValue(value) || !std::isfinite(value)) return value;
  if (n > 308) n = 308;  // keeps 10^|n| finite
  if (n < -308) n = -308;
  const double scale = PowerOfTen(std::abs(n));
  const double magnitude = std::fabs(value);
  // A negative n divides by a positive power: 1250 at n -2 gives 12.5, then 13, then 1300. Working
  // on the magnitude makes -2.5 at n 0 round to -3.
  const double scaled = n >= 0 ? magnitude * scale : magnitude / scale;
  // From 2^52 up every double is whole; adding 0.5001 there would only add a spurious unit.
  if (scaled >= 4503599627370496.0) return value;
  const double whole = std::floor(scaled + 0.5001);
  const double rounded = n >= 0 ? whole / scale : whole * scale;
  return value < 0 ? -rounded : rounded;
}

int TextToInt(const char* text) {
  if (text == nullptr) return 0;
  // strtol stops at the limits of long on overflow, so the two tests below only have to narrow the
  // result to int.
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The next call overwrites the result, so copy it before converting a second number.
char* IntToText(int value) {
  std::snprintf(g_szScratch, sizeof g_szScratch, "%d", value);
  return g_szScratch;
}
