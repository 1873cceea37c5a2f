#include "report/evaluator/eval_scanner.h"

#include "contract/helpers/ascii.h"
#include "contract/helpers/number_format.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

using namespace eval;

const Operator EvalOperatorTable[27] = {
    {9, kOpShiftRight, ">>", 2},      {9, kOpShiftLeft, "<<", 2},
    {8, kOpGreaterEqual, ">=", 2},    {8, kOpLessEqual, "<=", 2},
    {7, kOpEqual, "==", 2},           {7, kOpNotEqual, "!=", 2},
    {4, kOpAnd, "&&", 2},             {3, kOpOr, "||", 2},
    {1, kOpAddAssign, "+=", 2},       {1, kOpSubtractAssign, "-=", 2},
    {1, kOpRemainderAssign, "%=", 2}, {1, kOpDivideAssign, "/=", 2},
    {1, kOpMultiplyAssign, "*=", 2},  {12, kOpPower, "^", 1},
    {11, kOpRemainder, "%", 1},       {11, kOpDivide, "/", 1},
    {11, kOpMultiply, "*", 1},        {10, kOpAdd, "+", 1},
    {10, kOpSubtract, "-", 1},        {8, kOpGreater, ">", 1},
    {8, kOpLess, "<", 1},             {6, kOpBitAnd, "&", 1},
    {5, kOpBitOr, "|", 1},            {1, kOpAssign, "=", 1},
    {2, kOpConditional, "?", 1},      {0, kOpComma, ",", 1},
    {0, 0, nullptr, 0},
};

namespace eval {

const Operator* FindOperator(const char* p) {
  for (const Operator* op = EvalOperatorTable; op->iCode != 0; ++op) {
    if (p[0] == op->pszText[0] && (op->nLength == 1 || p[1] == op->pszText[1])) return op;
  }
  return nullptr;
}

namespace {

bool IsSign(char c) { return c == '+' || c == '-'; }

bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Most digits a plain decimal may have for its digits as one integer and its power of ten to be
// exact doubles (below 2^53 and at most 10^22).
constexpr int kExactDigits = 15;

const char* SkipDigits(const char* p) {
  while (IsAsciiDigit(*p)) ++p;
  return p;
}

// A literal out of the double's range overflows when its leading significant digit stands at
// a positive power of ten; otherwise it is too small and reads as 0.
bool IsOverflow(std::string_view mantissa, std::string_view exponent) {
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  std::size_t lead = mantissa.find_first_not_of("0.");
  if (lead == std::string_view::npos) return false;
  long long magnitude = lead < point ? static_cast<long long>(point - lead - 1)
                                     : -static_cast<long long>(lead - point);
  bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && IsSign(exponent.front())) exponent.remove_prefix(1);
  long long power = 0;
  // An exponent too long for a long long still tells its direction by its sign.
  if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec ==
      std::errc::result_out_of_range)
    return !negative;
  return negative ? magnitude - power > 0 : magnitude + power > 0;
}

}  // namespace

bool StartsNumber(const char* p) {
  if (IsSign(*p)) p = SkipBlanks(p + 1);
  return IsAsciiDigit(*p) || *p == '.';
}

Number ScanNumber(const char* p) {
  bool negative = false;
  if (IsSign(*p)) {
    negative = *p == '-';
    p = SkipBlanks(p + 1);
  }
  const char* mantissa = p;
  p = SkipDigits(p);
  if (*p == '.') p = SkipDigits(p + 1);
  std::string_view digits(mantissa, static_cast<std::size_t>(p - mantissa));
  std::string_view exponent;
  if (IsExponentLetter(*p)) {
    const char* start = ++p;
    if (IsSign(*p)) ++p;
    p = SkipDigits(p);
    exponent = std::string_view(start, static_cast<std::size_t>(p - start));
  }

  std::string text;
  text.reserve(digits.size() + exponent.size() + 3);
  if (negative) text += '-';
  if (digits.front() == '.') text += '0';
  text += digits;
  if (!exponent.empty()) {
    text += 'e';
    text += exponent;
  }

  Number number{p, 0.0, false};
  if (std::from_chars(text.data(), text.data() + text.size(), number.dValue).ec ==
      std::errc::result_out_of_range) {
    number.dValue = 0.0;
    number.bOverflow = IsOverflow(digits, exponent);
  }
  return number;
}

bool ScanPlainDecimal(const char* text, double* value) {
  if (!IsAsciiDigit(*text)) return false;
  std::uint64_t digits = 0;
  int count = 0;
  const auto take_digits = [&digits, &count](const char* p) {
    for (; IsAsciiDigit(*p); ++p, ++count) {
      if (count < kExactDigits) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return p;
  };
  const char* p = take_digits(text);
  const int whole = count;
  if (*p == '.') p = take_digits(p + 1);
  if (*p != '\0') return false;
  if (count <= kExactDigits) {
    // Both operands are exact, so the one rounding of the division gives the nearest double to the
    // decimal, as from_chars does.
    *value = static_cast<double>(digits) / PowerOfTen(count - whole);
    return true;
  }
  const auto [end, error] = std::from_chars(text, p, *value);
  return error == std::errc() && end == p;
}

const char* ScanName(const char* p) {
  if (*p == '@') {
    ++p;
    if (*p == '@') return p + 1;
  }
  if (!IsAsciiLetter(*p) && *p != '_') return nullptr;
  while (IsAsciiLetter(*p) || IsAsciiDigit(*p) || *p == '_') ++p;
  return p;
}

}  // namespace eval
