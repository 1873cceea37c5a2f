// Lexical pieces of the expression evaluator: blanks, operators, numbers and names.
#pragma once

#include <cstddef>

enum EvalOpCode : int {
  kOpPower = 1,
  kOpRemainder,
  kOpDivide,
  kOpMultiply,
  kOpAdd,
  kOpSubtract,
  kOpShiftRight,
  kOpShiftLeft,
  kOpGreater,
  kOpLess,
  kOpGreaterEqual,
  kOpLessEqual,
  kOpEqual,
  kOpNotEqual,
  kOpBitAnd,
  kOpBitOr,
  kOpAnd,
  kOpOr,
  kOpConditional,
  kOpAssign,
  kOpAddAssign,
  kOpSubtractAssign,
  kOpRemainderAssign,
  kOpDivideAssign,
  kOpMultiplyAssign,
  kOpComma,
};

struct EvalOperator {
  int iLevel;          // 0 (',') to 12 ('^'); a level binds tighter than those below it
  int iCode;           // EvalOpCode, 0 ends the table
  const char* pszText;
  std::size_t nLength;
};

// Two-character operators come first so that ">=" is never read as '>'.
extern const EvalOperator EvalOperatorTable[27];

inline constexpr int kEvalPrimaryLevel = 13;

// Names and numbers are ASCII: record texts are 8-bit bytes and no locale may widen the sets.
inline bool IsEvalDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsEvalLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline const char* EvalSkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// A text ends at NUL, newline or carriage return.
inline bool IsEvalTextEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// The first table row whose text begins at p, or null.
const EvalOperator* EvalFindOperator(const char* p);

// True when a number starts at p: an optional sign (blanks may follow it), then a digit or '.'.
bool EvalStartsNumber(const char* p);

struct EvalNumber {
  const char* pszEnd;  // past sign, blanks, digits, one '.', digits and an exponent part
  double dValue;       // 0 when the literal overflows
  bool bOverflow;      // the literal lies beyond the range of a double
};

// Reads the number that starts at p (EvalStartsNumber must hold). 'd' and 'D' are exponent
// letters too; a literal too small for a double reads as 0.
EvalNumber EvalScanNumber(const char* p);

// End of the name that starts at p: '@@', or an optional '@' and a letter or '_' followed by
// letters, digits and '_'. Null when no name starts there.
const char* EvalScanName(const char* p);
