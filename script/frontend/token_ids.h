// The token table of the macro language: token ids, their texts, and the type each type keyword
// or literal token stands for.
#pragma once

#include <cstdint>

namespace script {

// Token ids; 79 to 85 are also the token classes, 86 to 100 parse-tree node kinds only.
enum TokenId : std::int32_t {
  kTokEnd = 0,
  kTokLess = 1, kTokGreater, kTokLessEq, kTokGreaterEq, kTokEqual, kTokNotEqual,
  kTokAssign = 7, kTokAddAssign, kTokSubAssign, kTokMulAssign, kTokDivAssign, kTokModAssign,
  kTokShrAssign, kTokShlAssign, kTokAndAssign, kTokXorAssign, kTokOrAssign = 17,
  kTokOrOr = 18, kTokAndAnd, kTokNot, kTokAmp, kTokBar, kTokCaret, kTokShr, kTokShl, kTokTilde,
  kTokInc = 27, kTokDec, kTokArrow, kTokSlash, kTokPercent, kTokStar, kTokMinus, kTokPlus = 34,
  kTokCommentOpen = 35, kTokCommentClose, kTokLineComment, kTokAt, kTokHash, kTokDollar,
  kTokBackslash = 41, kTokLParen, kTokRParen, kTokLBracket, kTokRBracket, kTokLBrace, kTokRBrace,
  kTokQuote = 48, kTokDoubleQuote, kTokComma, kTokDot, kTokQuestion, kTokColon, kTokSemicolon = 54,
  kTokIf = 55, kTokElse, kTokFor, kTokWhile, kTokSwitch, kTokCase, kTokDefault, kTokBreak,
  kTokContinue, kTokReturn, kTokTypedef, kTokSizeof, kTokVoid = 67, kTokChar, kTokShort, kTokInt,
  kTokLong, kTokFloat, kTokString = 73, kTokStruct, kTokUnion = 75,
  kTokInclude = 76, kTokDefine, kTokDumpSym = 78,
  kTokIdentifier = 79, kTokCharLit, kTokShortLit, kTokLongLit, kTokIntLit, kTokFloatLit,
  kTokStringLit = 85,
  kNodeDeclList = 86, kNodeCompStmt, kNodeExpression, kNodeFunction, kNodeVariable, kNodeLiteral,
  kNodeFtoW = 92, kNodeWtoF = 93,
  kNodeDeref = 94, kNodeAddressOf, kNodeScale2, kNodeScale4, kNodeScale8, kNodeTypeName = 100,
};

// One row of the keyword table.
struct KeywordRow {
  std::int32_t id;
  const char* text;
};

// Rows in the keyword table (its 93 texts).
inline constexpr int kKeywordCount = 93;

// The keyword table, in id order.
extern const KeywordRow kKeywordTable[kKeywordCount];

// The text of the first row with that id, or "unknown".
const char* TokenText(std::int32_t id);

// The type kind of a type keyword or literal token; any other id is an internal fatal error.
std::int32_t TokIDToDataType(std::int32_t id);

// True for the basic type keywords "void" to "string".
bool IsBasicTypeToken(std::int32_t id);

}  // namespace script
