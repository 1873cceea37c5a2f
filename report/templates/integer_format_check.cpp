/*
 * Checks a template's integer format in one pass and rebuilds it on the way, so the result holds
 * just what was recognised. CheckIntegerFormat uses SkipDigits for width and precision; a star in
 * their place is rejected because it is neither a digit nor a conversion letter.
 */
#include "report/templates/integer_format_check.h"

#include "contract/helpers/ascii.h"

#include <cstring>

namespace tmpl {

namespace {

constexpr int kMaxDigits = 3;

// Moves past at most kMaxDigits digits; false when there are more.
bool SkipDigits(const char*& p) {
  int nDigits = 0;
  while (IsAsciiDigit(*p)) {
    if (++nDigits > kMaxDigits) return false;
    ++p;
  }
  return true;
}

}  // namespace

std::optional<IntegerFormat> CheckIntegerFormat(const char* pszFormat) {
  if (pszFormat == nullptr) return std::nullopt;
  IntegerFormat format{std::string(), false};
  int nConversions = 0;
  const char* p = pszFormat;
  while (*p != '\0') {
    if (*p != '%') {
      format.m_strFormat += *p++;
      continue;
    }
    if (p[1] == '%') {
      format.m_strFormat += "%%";
      p += 2;
      continue;
    }
    const char* pszStart = p++;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    if (!SkipDigits(p)) return std::nullopt;
    if (*p == '.') {
      ++p;
      if (!SkipDigits(p)) return std::nullopt;
    }
    // The copy stops before the 'l' and resumes at the letter, so "%05ld" becomes "%05d", which
    // fits an int argument.
    const char* pszEnd = p;
    if (*p == 'l') ++p;
    if (*p == '\0' || std::strchr("diouxX", *p) == nullptr || ++nConversions > 1) return std::nullopt;
    format.m_bSigned = *p == 'd' || *p == 'i';
    format.m_strFormat.append(pszStart, pszEnd);
    format.m_strFormat += *p++;
  }
  if (nConversions != 1) return std::nullopt;
  return format;
}

}  // namespace tmpl
