// Checks a printf format that comes from a template before it is used.
#pragma once

#include <optional>
#include <string>

namespace tmpl {

struct IntegerFormat {
  std::string m_strFormat;  // the format without its 'l' length modifier
  bool m_bSigned;           // 'd' or 'i': print a signed int, else an unsigned int
};

// The format when it holds exactly one integer conversion ('d', 'i', 'o', 'u', 'x' or 'X' with
// flags from "-+ #0", a width and a precision of at most three digits each, and at most one 'l')
// besides literal text and "%%"; nothing for anything else, a null text included.
std::optional<IntegerFormat> CheckIntegerFormat(const char* pszFormat);

}  // namespace tmpl
