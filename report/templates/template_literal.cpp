/*
 * Decodes the escapes of literal template text up to the next '{' or the end, and cuts the
 * backslash that marks a continued line. The caller's cursor is left on the character that stopped
 * the reading.
 */
#include "report/templates/template_literal.h"

#include "contract/helpers/ascii.h"

#include <cstring>

int ParseHexByte(const char* pszText) {
  if (pszText == nullptr || pszText[0] == '\0' || pszText[1] == '\0') return 0;
  return HexDigitValue(pszText[0]) * 16 + HexDigitValue(pszText[1]);
}

namespace tmpl {

std::string ReadTemplateLiteral(const char** ppszCursor) {
  std::string strText;
  const char* p = *ppszCursor;
  while (*p != '\0' && *p != '{') {
    if (*p != '\\') {
      strText += *p++;
      continue;
    }
    const char cEscaped = *++p;
    switch (cEscaped) {
      // The line ends after the backslash: it is kept, and p stays on the terminator so that the
      // loop ends.
      case '\0':
        strText += '\\';
        continue;
      case '\t':
      case '\n':
      case '\f':
      case ' ':
      case '0':
      case '\\':
        strText += '\\';
        break;
      case 'b':
        strText += '\b';
        break;
      case 'f':
        strText += '\f';
        break;
      case 'n':
        strText += '\n';
        break;
      case 'r':
        strText += '\r';
        break;
      case 't':
        strText += '\t';
        break;
      case 'x': {
        const int nByte = ParseHexByte(p + 1);
        // "\x41" gives 4 * 16 + 1 = 65, an 'A'. A zero byte is dropped, as it would end the text
        // early.
        if (nByte != 0) strText += static_cast<char>(nByte);
        for (int i = 0; i < 2 && p[1] != '\0'; ++i) ++p;
        break;
      }
      default:
        strText += cEscaped;
        break;
    }
    ++p;
  }
  *ppszCursor = p;
  return strText;
}

bool CutLineContinuation(char* pszText) {
  if (pszText == nullptr) return false;
  std::size_t nEnd = std::strlen(pszText);
  while (nEnd > 0 && std::strchr(" \t\n", pszText[nEnd - 1]) != nullptr) --nEnd;
  // Blanks after the backslash are cut with it; without a backslash the text keeps its trailing
  // blanks.
  if (nEnd == 0 || pszText[nEnd - 1] != '\\') return false;
  pszText[nEnd - 1] = '\0';
  return true;
}

}  // namespace tmpl
