// Lexical pieces of the expression evaluator: blanks, operators, numbers and names.
#pragma once

#include <cstddef>

namespace eval {

enum OpCode : int {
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

struct Operator {
  int iLevel;          // 0 (',') to 12 ('^'); a level binds tighter than those below it
  int iCode;           // OpCode, 0 ends the table
  const char* pszText;
  std::size_t nLength;
};

inline constexpr int kPrimaryLevel = 13;


// The first character at or after p that is neither a blank nor a tab.
inline const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// A text ends at NUL, newline or carriage return.
inline bool IsTextEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// The first table row whose text begins at p, or null.
const Operator* FindOperator(const char* p);

// True when a number starts at p: an optional sign (blanks may follow it), then a digit or '.'.
bool StartsNumber(const char* p);

struct Number {
  const char* pszEnd;  // past sign, blanks, digits, one '.', digits and an exponent part
  double dValue;       // 0 when the literal overflows
  bool bOverflow;      // the literal lies beyond the range of a double
};

// Reads the number that starts at p (StartsNumber must hold). 'd' and 'D' are exponent
// letters too; a literal too small for a double reads as 0.
Number ScanNumber(const char* p);

// When the whole text is digits with at most one '.' after the first of them, stores its value
// (what ScanNumber gives for it) and returns true; any other text, or one out of range, is left to
// the parser.
bool ScanPlainDecimal(const char* text, double* value);

// End of the name that starts at p: '@@', or an optional '@' and a letter or '_' followed by
// letters, digits and '_'. Null when no name starts there.
const char* ScanName(const char* p);

}  // namespace eval

// Two-character operators come first so that ">=" is never read as '>'.
extern const eval::Operator EvalOperatorTable[27];
