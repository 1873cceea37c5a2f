// Number texts: money and quantity formatting, thousands commas, decimal rounding. Formatting is
// independent of the C library's locale.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// 10^0 to 10^22, every one a double exactly (as std::pow gives them).
inline constexpr auto kExactPowersOfTen = [] {
  std::array<double, 23> powers{};
  double power = 1;
  for (double& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// 10^n for n of 0 or more: from the table up to 10^22, which the readers and the rounding of every
// quantity and price ask for, where std::pow costs more than the work around it.
inline double PowerOfTen(int n) {
  const auto index = static_cast<std::size_t>(n);
  return index < kExactPowersOfTen.size() ? kExactPowersOfTen[index] : std::pow(10.0, n);
}

// The value's text in the buffer (at most size - 1 characters kept); returns the buffer.
// - NoValue gives the empty text.
// - w 0 and a magnitude above 9e12: exponent form with six decimals and at least three exponent
//   digits ("1.000000e+013"), then commas when asked.
// - Otherwise p decimals (rounded to nearest); money: "$1234.50" for 0 or more, "($1234.50)" for a
//   negative value.
// - w above 0 and more than w integer digits in the rounded text: w '*', '.', p '*'.
// - commas: InsertCommas.
// Negative w counts as 0; p is limited to 0..100.
char* FormatNumber(char* buffer, std::size_t size, double value, int w, int p, bool commas,
                   bool money);
template <std::size_t N>
char* FormatNumber(char (&buffer)[N], double value, int w, int p, bool commas, bool money) {
  return FormatNumber(buffer, N, value, w, p, commas, money);
}

// Inserts a ',' before every group of three digits, counted from the right, of the run of digits
// that ends at the '.' (or at the end of the text when it has no '.'), never before the run's first
// digit: -1234.5 becomes -1,234.5 and ($1234.50) ($1,234.50). The text is changed in place; when the
// result would not fit in size bytes it is left unchanged. Returns the text.
char* InsertCommas(char* text, std::size_t size);
template <std::size_t N>
char* InsertCommas(char (&text)[N]) {
  return InsertCommas(text, N);
}

// The value rounded half away from zero to n decimals: floor(|v| * 10^n + 0.5001) / 10^n with the
// value's sign (so 0.4999 rounds to 1 at 0 decimals). NoValue, values already whole at that scale and
// values that are not finite are returned unchanged; n is limited to -308..308.
double RoundToDecimals(double value, int n);

// atoi without its undefined overflow: leading white space, a sign, digits, clamped to the int
// range; 0 without digits or for a null text.
int TextToInt(const char* text);

// The decimal text of the integer, in g_szScratch.
char* IntToText(int value);
