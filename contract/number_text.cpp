#include "contract/number_text.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "contract/string_helpers.h"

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
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

std::string FixedText(double value) {
  char text[400];  // 309 integer digits, a sign, the point and six decimals fit
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

char* StripMoneyChars(const char* pszText) {
  if (pszText == nullptr) return nullptr;
  return RemoveChars(strdup(pszText), "$,");
}
