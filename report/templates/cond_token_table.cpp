/*
 * Recognises operators and punctuation in template conditions and turns token ids back into text,
 * both by searching one table from the top.
 */
#include "report/templates/cond_token_table.h"

#include "contract/helpers/text_compare.h"

namespace tmpl {

const std::array<CondToken, 16> CondTokenTable = {{
    {kTokAnd, 2, "&&"},
    {kTokOr, 2, "||"},
    {kTokGreaterEqual, 2, ">="},
    {kTokLessEqual, 2, "<="},
    {kTokNotEqual, 2, "!="},
    {kTokEqual, 2, "=="},
    {kTokGreater, 1, ">"},
    {kTokLess, 1, "<"},
    {kTokEqual, 1, "="},
    {kTokQuestion, 1, "?"},
    {kTokColon, 1, ":"},
    {kTokOpenParen, 1, "("},
    {kTokCloseParen, 1, ")"},
    {kTokOpenBrace, 1, "{"},
    {kTokCloseBrace, 1, "}"},
    {kTokNone, 0, ""},
}};

const CondToken& MatchCondToken(const char* pszText) {
  for (const CondToken& token : CondTokenTable) {
    if (StartsWithNoCase(pszText, token.m_szText)) return token;
  }
  return CondTokenTable.back();
}

const char* CondTokenText(CondTokenId nId) {
  for (const CondToken& token : CondTokenTable) {
    // An id with two rows gives its first text: kTokEqual yields "==", never "=".
    if (token.m_nId == nId) return token.m_szText;
  }
  return "";
}

}  // namespace tmpl
