// Infix expression evaluator: turns a text such as "12.5*4+@qty" into a double.
// One instance per process; its symbol store, error record and switches live at module level.
// Not thread-safe: evaluations and definitions must not run concurrently.
#pragma once

#include "contract/helpers/no_value.h"

// Error codes of the evaluator's error record; EvalErrorTexts holds their messages.
enum : int {
  kEvalNoError = 0,
  kEvalCloseParenExpected = 1,
  kEvalOpenParenExpected = 2,
  kEvalUnrecognized = 3,
  kEvalEmptyString = 4,
  kEvalOverflow = 5,
  kEvalParamOutOfRange = 6,
  kEvalIllegalValue = 7,
  kEvalResultOutOfRange = 8,
  kEvalDivideByZero = 9,
  kEvalColonExpected = 10,
  kEvalNoMemory = 11,
  kEvalKindConflict = 12,
};
inline constexpr int kEvalErrorCount = 13;

extern const char* const EvalErrorTexts[kEvalErrorCount];

using EvalFunction = double (*)(double);

// One node of the symbol store, a binary search tree ordered by case-insensitive name.
struct EvalSymbol {
  char* m_pszName;  // heap text, owned
  char m_cKind;     // 'V' variable, 'C' constant, 'F' function, 'S' string macro, 0 undefined
  union {
    double m_dValue;            // 'V', 'C'
    EvalFunction m_pfnFunction; // 'F'
    char* m_pszMacro;           // 'S': heap text, owned
  };
  EvalSymbol* m_pLeft;
  EvalSymbol* m_pRight;
};

// When set, '%' divides its left operand by 100 and takes no right operand.
extern bool g_bEvalPercentMode;

// Evaluates a text: its value, NoValue when an error was recorded, 0 for a "set" definition.
// No result is infinite or NaN: an overflow is error 5, a remainder by 0 error 9, and input
// nested more than 128 deep (parentheses, arguments, macros calling macros) error 11, as is
// one that runs more than 100,000 macro bodies.
double EvalExpression(const char* pszText);

// Code of the last evaluation's error; its message and its offset into the evaluated text are
// stored where the addresses are given (offset 0 when no position was recorded).
int EvalGetError(const char** ppszMessage, int* piOffset);

// Records an error at a text position (null: none) unless one is already recorded.
// Codes outside 1..12 are not recorded.
void EvalSetError(int iCode, const char* pszPosition);

// The symbol named (any case), or null. Creates it (undefined, or a variable 0 for an '@' name)
// when asked or when the name begins with '@'; null with error 11 when memory runs out.
EvalSymbol* EvalFindSymbol(const char* pszName, bool bCreate);

// The definitions below return false for a null name.

// Creates or sets a variable; false with error 12 when the name has another kind.
bool EvalSetVariable(const char* pszName, double dValue);

// Defines a constant; true only when the name is new or undefined, else false with error 12.
bool EvalDefineConstant(const char* pszName, double dValue);

// Define or redefine a function or a string macro (the macro text is copied); false with
// error 12 when the name has another kind, error 11 when memory runs out.
bool EvalDefineFunction(const char* pszName, EvalFunction pfnFunction);
bool EvalDefineMacro(const char* pszName, const char* pszText);

// Releases the whole store; the next use registers the built-in symbols again.
void EvalFreeSymbols();

// Releases one subtree of symbols with their names and macro texts. The caller unlinks it.
void EvalFreeSymbolTree(EvalSymbol* pSymbol);

// Kinds of failure a math routine can report.
enum class EvalMathFault { Domain, Singularity, Overflow, Underflow, TotalLoss, PartialLoss };

// Math-error handler of the built-in functions: records the matching error at the position of
// the most recent function call and returns true when the routine's result is to become 0;
// false (partial loss of significance) leaves the result alone.
bool EvalMathError(EvalMathFault fault);
