// The operators and punctuation of a template field piece.
#pragma once

#include <array>
#include <cstdint>

namespace tmpl {

enum CondTokenId : std::int32_t {
  kTokNone = 0,
  kTokAnd = 1,
  kTokOr = 2,
  kTokGreater = 3,
  kTokLess = 4,
  kTokGreaterEqual = 5,
  kTokLessEqual = 6,
  kTokNotEqual = 7,
  kTokEqual = 8,  // "==" and "="
  kTokQuestion = 9,
  kTokColon = 10,
  kTokOpenParen = 11,
  kTokCloseParen = 12,
  kTokOpenBrace = 13,
  kTokCloseBrace = 14,
};

struct CondToken {
  CondTokenId m_nId;
  std::int32_t m_nLength;
  char m_szText[4];
};

// Searched in order; the first row whose text stands at the cursor wins, so two-character
// operators come first. The last row (id 0, length 0) matches anything.
extern const std::array<CondToken, 16> CondTokenTable;

// The row of the token at the text (the end row when none stands there).
const CondToken& MatchCondToken(const char* pszText);

// The text of a token id ("" for none).
const char* CondTokenText(CondTokenId nId);

}  // namespace tmpl
