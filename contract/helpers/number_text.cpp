#include "contract/helpers/number_text.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <string_view>

#include "contract/helpers/string_helpers.h"

double ReadLeadingNumber(const char* pszText) {
  if (pszText == nullptr) return 0;
  std::string_view text(pszText);
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  // from_chars takes a '-' but not a '+'; a second sign after either is no number.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return 0;
  }
  // strtod also reads the hexadecimal form; "0x" with no hexadecimal digits after it is the 0.
  auto format = std::chars_format::general;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
      (std::isxdigit(static_cast<unsigned char>(text[2])) ||
       (text[2] == '.' && text.size() > 3 && std::isxdigit(static_cast<unsigned char>(text[3]))))) {
    text.remove_prefix(2);
    format = std::chars_format::hex;
  }
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

std::string FixedText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // 309 integer digits of the largest double, a sign, the point and the decimals always fit.
  std::string text(320 + static_cast<std::size_t>(decimals), '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

char* StripMoneyChars(const char* pszText) {
  if (pszText == nullptr) return nullptr;
  return RemoveChars(strdup(pszText), "$,");
}
