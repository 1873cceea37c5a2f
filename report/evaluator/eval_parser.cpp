// Precedence-climbing parser of the evaluator: it computes while it reads.
#include "contract/helpers/ascii.h"
#include "report/evaluator/eval_builtins.h"
#include "report/evaluator/eval_errors.h"
#include "report/evaluator/eval_scanner.h"
#include "report/evaluator/eval_symbol_store.h"
#include "report/evaluator/evaluator.h"

#include <cmath>
#include <cstdint>
#include <string_view>

bool g_bEvalPercentMode = false;

namespace eval {

namespace {

// Parentheses, function arguments, macro bodies and the right sides that restart at a low
// level may nest this deep; deeper input (a macro that calls itself) is refused, not allowed
// to exhaust the stack.
constexpr int kMaxNesting = 128;
constexpr std::size_t kMaxNameLength = 127;
constexpr std::size_t kMaxMacroNameLength = 59;
// Macros that call each other several times each multiply the work at every level: twenty
// levels of two calls are a million runs, well inside the nesting limit. Real templates run a
// few dozen macro bodies in one evaluation; this many means runaway input, refused like too
// deep nesting instead of running for hours.
constexpr long kMaxMacroCalls = 100000;
constexpr double kDivisorEpsilon = 1e-10;

const Operator* OperatorAt(State& s, const char* p) {
  if (p != s.parse.pszOperatorAt) {
    s.parse.pszOperatorAt = p;
    s.parse.pOperatorFound = FindOperator(p);
  }
  return s.parse.pOperatorFound;
}

// Positions inside a macro's text mean nothing to the caller: errors found there are placed at
// the macro call in the evaluated text.
const char* ReportedPosition(const State& s, const char* pszPosition) {
  return s.parse.iMacroDepth > 0 ? s.parse.pszMacroCall : pszPosition;
}

void Fail(State& s, int iCode, const char* pszPosition) {
  SetError(s, iCode, ReportedPosition(s, pszPosition));
}

// No result may be infinite or NaN: such a value is an error and continues as 0.
double Finite(State& s, double dValue, const char* pszPosition) {
  if (std::isfinite(dValue)) return dValue;
  Fail(s, std::isnan(dValue) ? kEvalParamOutOfRange : kEvalOverflow, pszPosition);
  return 0.0;
}

bool IsTinyDivisor(double dDivisor) {
  return dDivisor > -kDivisorEpsilon && dDivisor < kDivisorEpsilon;
}

// '&' and '|' work on the low 32 bits of the operands truncated to 64-bit integers; a value
// beyond that range truncates to the integer minimum, whose low bits are 0.
std::uint32_t Low32Bits(double dValue) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(dValue > -kLimit && dValue < kLimit)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(dValue)));
}

double PowerAt(State& s, double dBase, double dExponent, const char* pszOperator) {
  s.pszCallPosition = ReportedPosition(s, pszOperator);
  return Power(s, dBase, dExponent);
}

bool IsStorable(const EvalSymbol* pSymbol) {
  return pSymbol != nullptr && (pSymbol->m_cKind == 'V' || pSymbol->m_cKind == 'C');
}

void Store(EvalSymbol* pTarget, double dValue) {
  if (IsStorable(pTarget)) pTarget->m_dValue = dValue;
}

double ParseLevel(State& s, const char*& p, int iLevel);

double ParseNested(State& s, const char*& p, int iLevel) {
  if (s.parse.iNesting >= kMaxNesting) {
    Fail(s, kEvalNoMemory, p);
    return 0.0;
  }
  ++s.parse.iNesting;
  double dValue = ParseLevel(s, p, iLevel);
  --s.parse.iNesting;
  return dValue;
}

// Reads an expression at level 0 and the ')' that closes it, the '(' being read already.
double ParseParenthesized(State& s, const char*& p) {
  double dValue = ParseNested(s, p, 0);
  p = SkipBlanks(p);
  if (*p == ')')
    ++p;
  else
    Fail(s, kEvalCloseParenExpected, p);
  return dValue;
}

// Reads "( expression )" after a function or macro name.
double ParseArgument(State& s, const char*& p) {
  const char* q = SkipBlanks(p);
  if (*q != '(') {
    Fail(s, kEvalOpenParenExpected, q);
    return 0.0;
  }
  p = q + 1;
  return ParseParenthesized(s, p);
}

// Parses the macro's text with the argument in "@@"; refused once the evaluation has run its
// allowance of macro bodies.
double RunMacro(State& s, const EvalSymbol* pMacro, double dArgument, const char* pszCall) {
  if (s.parse.lMacroCalls >= kMaxMacroCalls) {
    Fail(s, kEvalNoMemory, pszCall);
    return 0.0;
  }
  ++s.parse.lMacroCalls;
  EvalSymbol* pArgument = LookupSymbol(s, "@@", true);
  if (pArgument == nullptr) return 0.0;
  double dSaved = pArgument->m_dValue;
  pArgument->m_dValue = dArgument;
  if (s.parse.iMacroDepth++ == 0) s.parse.pszMacroCall = pszCall;
  const char* pszBody = pMacro->m_pszMacro;
  double dValue = ParseNested(s, pszBody, 0);
  --s.parse.iMacroDepth;
  pArgument->m_dValue = dSaved;
  return dValue;
}

double ParseName(State& s, const char*& p) {
  const char* pszStart = p;
  const char* pszEnd = ScanName(p);
  if (pszEnd == nullptr) {
    Fail(s, kEvalUnrecognized, *p == '@' ? p + 1 : p);
    return 0.0;
  }
  p = pszEnd;
  std::string_view name(pszStart, static_cast<std::size_t>(pszEnd - pszStart));
  bool bAtName = name.front() == '@';
  EvalSymbol* pSymbol =
      name.size() <= kMaxNameLength ? LookupSymbol(s, name, bAtName) : nullptr;
  if (pSymbol == nullptr) {
    Fail(s, kEvalUnrecognized, pszStart);
    return 0.0;
  }
  if (bAtName) s.parse.pLastAtName = pSymbol;

  switch (pSymbol->m_cKind) {
    case 'V':
    case 'C':
      return Finite(s, pSymbol->m_dValue, pszStart);
    case 'F': {
      double dArgument = ParseArgument(s, p);
      if (ErrorPending(s)) return dArgument;
      s.pszCallPosition = ReportedPosition(s, pszStart);
      return CallFunction(s, pSymbol->m_pfnFunction, dArgument);
    }
    case 'S': {
      double dArgument = ParseArgument(s, p);
      if (ErrorPending(s)) return dArgument;
      if (s.parse.bSkip) return 1.0;
      return RunMacro(s, pSymbol, dArgument, pszStart);
    }
    default:
      Fail(s, kEvalUnrecognized, pszStart);
      return 0.0;
  }
}

double ParsePrimary(State& s, const char*& p) {
  p = SkipBlanks(p);
  if (StartsNumber(p)) {
    Number number = ScanNumber(p);
    if (number.bOverflow) Fail(s, kEvalOverflow, p);
    p = number.pszEnd;
    return number.dValue;
  }
  if (*p == '(') {
    ++p;
    return ParseParenthesized(s, p);
  }
  return ParseName(s, p);
}

// The value of an operator that assigns: the target's value combined with the right side.
double Assign(State& s, int iCode, EvalSymbol* pTarget, double dRight,
              const char* pszFirstOperator, const char* pszOperator) {
  double dCurrent = IsStorable(pTarget) ? pTarget->m_dValue : 0.0;
  double dValue = dRight;
  switch (iCode) {
    case kOpAddAssign:
      dValue = Finite(s, dCurrent + dRight, pszOperator);
      break;
    case kOpSubtractAssign:
      dValue = Finite(s, dCurrent - dRight, pszOperator);
      break;
    case kOpMultiplyAssign:
      dValue = Finite(s, dCurrent * dRight, pszOperator);
      break;
    case kOpDivideAssign:
      if (IsTinyDivisor(dRight)) {
        Fail(s, kEvalDivideByZero, pszFirstOperator);
        dValue = dCurrent;
      } else {
        dValue = Finite(s, dCurrent / dRight, pszOperator);
      }
      break;
    case kOpRemainderAssign:
      if (dRight == 0.0) {
        Fail(s, kEvalDivideByZero, pszFirstOperator);
        dValue = dCurrent;
      } else {
        dValue = std::fmod(dCurrent, dRight);
      }
      break;
    default:
      break;
  }
  Store(pTarget, dValue);
  return dValue;
}

// Reads the two parts of "condition ? then : else" into dValue, the one chosen; both are always
// read. False when the ':' is missing.
bool ParseConditional(State& s, const char*& p, bool bCondition, double& dValue) {
  s.parse.bSkip = !bCondition;
  double dThen = ParseNested(s, p, 2);
  p = SkipBlanks(p);
  if (*p != ':') {
    Fail(s, kEvalColonExpected, p);
    s.parse.bSkip = false;
    return false;
  }
  ++p;
  s.parse.bSkip = bCondition;
  double dElse = ParseNested(s, p, 0);
  s.parse.bSkip = false;
  dValue = bCondition ? dThen : dElse;
  return true;
}

double ParseLevel(State& s, const char*& p, int iLevel) {
  if (iLevel == kPrimaryLevel) return ParsePrimary(s, p);
  double dLeft = ParseLevel(s, p, iLevel + 1);
  // Division errors are placed at the operator after this level's first operand.
  const char* pszFirstOperator = nullptr;
  for (;;) {
    EvalSymbol* pTarget = s.parse.pLastAtName;
    p = SkipBlanks(p);
    const Operator* op = OperatorAt(s, p);
    if (op == nullptr || op->iLevel != iLevel) return dLeft;
    const char* pszOperator = p;
    if (pszFirstOperator == nullptr) pszFirstOperator = p;
    p += op->nLength;

    if (op->iCode == kOpRemainder && g_bEvalPercentMode) {
      dLeft /= 100.0;
      continue;
    }
    switch (op->iCode) {
      case kOpConditional:
        if (!ParseConditional(s, p, dLeft != 0.0, dLeft)) return 0.0;
        continue;
      case kOpAssign:
      case kOpAddAssign:
      case kOpSubtractAssign:
      case kOpMultiplyAssign:
      case kOpDivideAssign:
      case kOpRemainderAssign:
        dLeft = Assign(s, op->iCode, pTarget, ParseNested(s, p, 1), pszFirstOperator, pszOperator);
        continue;
      case kOpComma:
        ParseNested(s, p, 0);
        continue;
      default:
        break;
    }

    double dRight = ParseLevel(s, p, iLevel + 1);
    switch (op->iCode) {
      case kOpPower:
        dLeft = PowerAt(s, dLeft, dRight, pszOperator);
        break;
      case kOpRemainder:
        if (dRight == 0.0)
          Fail(s, kEvalDivideByZero, pszFirstOperator);
        else
          dLeft = std::fmod(dLeft, dRight);
        break;
      case kOpDivide:
        if (IsTinyDivisor(dRight))
          Fail(s, kEvalDivideByZero, pszFirstOperator);
        else
          dLeft = Finite(s, dLeft / dRight, pszOperator);
        break;
      case kOpMultiply:
        dLeft = Finite(s, dLeft * dRight, pszOperator);
        break;
      case kOpAdd:
        dLeft = Finite(s, dLeft + dRight, pszOperator);
        break;
      case kOpSubtract:
        dLeft = Finite(s, dLeft - dRight, pszOperator);
        break;
      case kOpShiftRight:
        dLeft = Finite(s, dLeft / PowerAt(s, 10.0, dRight, pszOperator), pszOperator);
        break;
      case kOpShiftLeft:
        dLeft = Finite(s, dLeft * PowerAt(s, 10.0, dRight, pszOperator), pszOperator);
        break;
      case kOpGreater:
        dLeft = dLeft > dRight ? 1.0 : 0.0;
        break;
      case kOpLess:
        dLeft = dLeft < dRight ? 1.0 : 0.0;
        break;
      case kOpGreaterEqual:
        dLeft = dLeft >= dRight ? 1.0 : 0.0;
        break;
      case kOpLessEqual:
        dLeft = dLeft <= dRight ? 1.0 : 0.0;
        break;
      case kOpEqual:
        dLeft = dLeft == dRight ? 1.0 : 0.0;
        break;
      case kOpNotEqual:
        dLeft = dLeft != dRight ? 1.0 : 0.0;
        break;
      case kOpBitAnd:
        dLeft = Low32Bits(dLeft) & Low32Bits(dRight);
        break;
      case kOpBitOr:
        dLeft = Low32Bits(dLeft) | Low32Bits(dRight);
        break;
      case kOpAnd:
        dLeft = dLeft != 0.0 && dRight != 0.0 ? 1.0 : 0.0;
        break;
      case kOpOr:
        dLeft = dLeft != 0.0 || dRight != 0.0 ? 1.0 : 0.0;
        break;
      default:
        break;
    }
  }
}

bool StartsWithSet(const char* p) {
  return (p[0] == 's' || p[0] == 'S') && (p[1] == 'e' || p[1] == 'E') &&
         (p[2] == 't' || p[2] == 'T') && p[3] == ' ';
}

// "set NAME ... =TEXT" defines the macro NAME as TEXT. False when the text is no definition.
bool DefineMacroFromSet(State& s, const char* pszText) {
  const char* p = SkipBlanks(pszText);
  if (!StartsWithSet(p)) return false;
  const char* pszName = SkipBlanks(p + 4);
  const char* pszNameEnd = pszName;
  while (IsAsciiLetter(*pszNameEnd) || IsAsciiDigit(*pszNameEnd)) ++pszNameEnd;
  if (pszNameEnd == pszName) return false;
  const char* pszEquals = pszNameEnd;
  while (*pszEquals != '\0' && *pszEquals != '=') ++pszEquals;
  if (*pszEquals != '=') return false;

  std::size_t nLength = static_cast<std::size_t>(pszNameEnd - pszName);
  if (nLength > kMaxMacroNameLength) {
    Fail(s, kEvalUnrecognized, pszName);
    return true;
  }
  char szName[kMaxMacroNameLength + 1];
  std::string_view(pszName, nLength).copy(szName, nLength);
  szName[nLength] = '\0';
  EvalDefineMacro(szName, pszEquals + 1);
  return true;
}

double Evaluate(State& s, const char* pszText) {
  EnsureBuiltins(s);
  s.Reset();

  double dValue = 0.0;
  if (pszText == nullptr || IsTextEnd(*pszText)) {
    SetError(s, kEvalEmptyString, nullptr);
  } else if (DefineMacroFromSet(s, pszText)) {
    FinishError(s, pszText);
    return 0.0;
  } else if (ScanPlainDecimal(pszText, &dValue)) {
    // Most texts are plain numbers (every quantity and price of a pass file): the parser would
    // read them as this one literal.
  } else {
    const char* p = pszText;
    dValue = ParseNested(s, p, 0);
    p = SkipBlanks(p);
    if (!IsTextEnd(*p)) Fail(s, kEvalUnrecognized, p);
  }
  if (!ErrorPending(s)) return dValue;
  FinishError(s, pszText);
  return NoValue();
}

}  // namespace

}  // namespace eval

double EvalExpression(const char* pszText) { return eval::Evaluate(eval::EvaluatorState(), pszText); }
