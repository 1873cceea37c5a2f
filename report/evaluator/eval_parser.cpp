// Precedence-climbing parser of the evaluator: it computes while it reads.
#include "report/evaluator/eval_builtins.h"
#include "report/evaluator/eval_errors.h"
#include "report/evaluator/eval_scanner.h"
#include "report/evaluator/eval_symbol_store.h"
#include "report/evaluator/evaluator.h"

#include <cmath>
#include <cstdint>
#include <string_view>

bool g_bEvalPercentMode = false;

namespace {

// Parentheses, function arguments, macro bodies and the right sides that restart at a low
// level may nest this deep; deeper input (a macro that calls itself) is refused, not allowed
// to exhaust the stack.
constexpr int kMaxNesting = 128;
constexpr std::size_t kMaxNameLength = 127;
constexpr std::size_t kMaxMacroNameLength = 59;
constexpr double kDivisorEpsilon = 1e-10;

EvalSymbol* g_pLastAtName = nullptr;  // target of the next assignment
bool g_bSkip = false;                 // on while the part of a conditional not chosen is read
int g_iNesting = 0;
int g_iMacroDepth = 0;
const char* g_pszMacroCall = nullptr;  // outermost macro call in the evaluated text

// Every level asks for the operator at the same cursor in turn; the answer is kept for the
// evaluation (texts do not change while they are evaluated).
const char* g_pszOperatorAt = nullptr;
const EvalOperator* g_pOperatorFound = nullptr;

const EvalOperator* OperatorAt(const char* p) {
  if (p != g_pszOperatorAt) {
    g_pszOperatorAt = p;
    g_pOperatorFound = EvalFindOperator(p);
  }
  return g_pOperatorFound;
}

// Positions inside a macro's text mean nothing to the caller: errors found there are placed at
// the macro call in the evaluated text.
const char* ReportedPosition(const char* pszPosition) {
  return g_iMacroDepth > 0 ? g_pszMacroCall : pszPosition;
}

void Fail(int iCode, const char* pszPosition) {
  EvalSetError(iCode, ReportedPosition(pszPosition));
}

// No result may be infinite or NaN: such a value is an error and continues as 0.
double Finite(double dValue, const char* pszPosition) {
  if (std::isfinite(dValue)) return dValue;
  Fail(std::isnan(dValue) ? kEvalParamOutOfRange : kEvalOverflow, pszPosition);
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

double PowerAt(double dBase, double dExponent, const char* pszOperator) {
  EvalSetCallPosition(ReportedPosition(pszOperator));
  return EvalPower(dBase, dExponent);
}

bool IsStorable(const EvalSymbol* pSymbol) {
  return pSymbol != nullptr && (pSymbol->m_cKind == 'V' || pSymbol->m_cKind == 'C');
}

void Store(EvalSymbol* pTarget, double dValue) {
  if (IsStorable(pTarget)) pTarget->m_dValue = dValue;
}

double ParseLevel(const char*& p, int iLevel);

double ParseNested(const char*& p, int iLevel) {
  if (g_iNesting >= kMaxNesting) {
    Fail(kEvalNoMemory, p);
    return 0.0;
  }
  ++g_iNesting;
  double dValue = ParseLevel(p, iLevel);
  --g_iNesting;
  return dValue;
}

// Reads "( expression )" after a function or macro name.
double ParseArgument(const char*& p) {
  const char* q = EvalSkipBlanks(p);
  if (*q != '(') {
    Fail(kEvalOpenParenExpected, q);
    return 0.0;
  }
  p = q + 1;
  double dArgument = ParseNested(p, 0);
  p = EvalSkipBlanks(p);
  if (*p == ')')
    ++p;
  else
    Fail(kEvalCloseParenExpected, p);
  return dArgument;
}

double RunMacro(const EvalSymbol* pMacro, double dArgument, const char* pszCall) {
  EvalSymbol* pArgument = EvalLookupSymbol("@@", true);
  if (pArgument == nullptr) return 0.0;
  double dSaved = pArgument->m_dValue;
  pArgument->m_dValue = dArgument;
  if (g_iMacroDepth++ == 0) g_pszMacroCall = pszCall;
  const char* pszBody = pMacro->m_pszMacro;
  double dValue = ParseNested(pszBody, 0);
  --g_iMacroDepth;
  pArgument->m_dValue = dSaved;
  return dValue;
}

double ParseName(const char*& p) {
  const char* pszStart = p;
  const char* pszEnd = EvalScanName(p);
  if (pszEnd == nullptr) {
    Fail(kEvalUnrecognized, *p == '@' ? p + 1 : p);
    return 0.0;
  }
  p = pszEnd;
  std::string_view name(pszStart, static_cast<std::size_t>(pszEnd - pszStart));
  bool bAtName = name.front() == '@';
  EvalSymbol* pSymbol =
      name.size() <= kMaxNameLength ? EvalLookupSymbol(name, bAtName) : nullptr;
  if (pSymbol == nullptr) {
    Fail(kEvalUnrecognized, pszStart);
    return 0.0;
  }
  if (bAtName) g_pLastAtName = pSymbol;

  switch (pSymbol->m_cKind) {
    case 'V':
    case 'C':
      return Finite(pSymbol->m_dValue, pszStart);
    case 'F': {
      double dArgument = ParseArgument(p);
      if (EvalErrorPending()) return dArgument;
      EvalSetCallPosition(ReportedPosition(pszStart));
      return EvalCallFunction(pSymbol->m_pfnFunction, dArgument);
    }
    case 'S': {
      double dArgument = ParseArgument(p);
      if (EvalErrorPending()) return dArgument;
      if (g_bSkip) return 1.0;
      return RunMacro(pSymbol, dArgument, pszStart);
    }
    default:
      Fail(kEvalUnrecognized, pszStart);
      return 0.0;
  }
}

double ParsePrimary(const char*& p) {
  p = EvalSkipBlanks(p);
  if (EvalStartsNumber(p)) {
    EvalNumber number = EvalScanNumber(p);
    if (number.bOverflow) Fail(kEvalOverflow, p);
    p = number.pszEnd;
    return number.dValue;
  }
  if (*p == '(') {
    ++p;
    double dValue = ParseNested(p, 0);
    p = EvalSkipBlanks(p);
    if (*p == ')')
      ++p;
    else
      Fail(kEvalCloseParenExpected, p);
    return dValue;
  }
  return ParseName(p);
}

// The value of an operator that assigns: the target's value combined with the right side.
double Assign(int iCode, EvalSymbol* pTarget, double dRight, const char* pszFirstOperator,
              const char* pszOperator) {
  double dCurrent = IsStorable(pTarget) ? pTarget->m_dValue : 0.0;
  double dValue = dRight;
  switch (iCode) {
    case kOpAddAssign:
      dValue = Finite(dCurrent + dRight, pszOperator);
      break;
    case kOpSubtractAssign:
      dValue = Finite(dCurrent - dRight, pszOperator);
      break;
    case kOpMultiplyAssign:
      dValue = Finite(dCurrent * dRight, pszOperator);
      break;
    case kOpDivideAssign:
      if (IsTinyDivisor(dRight)) {
        Fail(kEvalDivideByZero, pszFirstOperator);
        dValue = dCurrent;
      } else {
        dValue = Finite(dCurrent / dRight, pszOperator);
      }
      break;
    case kOpRemainderAssign:
      if (dRight == 0.0) {
        Fail(kEvalDivideByZero, pszFirstOperator);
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
bool ParseConditional(const char*& p, bool bCondition, double& dValue) {
  g_bSkip = !bCondition;
  double dThen = ParseNested(p, 2);
  p = EvalSkipBlanks(p);
  if (*p != ':') {
    Fail(kEvalColonExpected, p);
    g_bSkip = false;
    return false;
  }
  ++p;
  g_bSkip = bCondition;
  double dElse = ParseNested(p, 0);
  g_bSkip = false;
  dValue = bCondition ? dThen : dElse;
  return true;
}

double ParseLevel(const char*& p, int iLevel) {
  if (iLevel == kEvalPrimaryLevel) return ParsePrimary(p);
  double dLeft = ParseLevel(p, iLevel + 1);
  // Division errors are placed at the operator after this level's first operand.
  const char* pszFirstOperator = nullptr;
  for (;;) {
    EvalSymbol* pTarget = g_pLastAtName;
    p = EvalSkipBlanks(p);
    const EvalOperator* op = OperatorAt(p);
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
        if (!ParseConditional(p, dLeft != 0.0, dLeft)) return 0.0;
        continue;
      case kOpAssign:
      case kOpAddAssign:
      case kOpSubtractAssign:
      case kOpMultiplyAssign:
      case kOpDivideAssign:
      case kOpRemainderAssign:
        dLeft = Assign(op->iCode, pTarget, ParseNested(p, 1), pszFirstOperator, pszOperator);
        continue;
      case kOpComma:
        ParseNested(p, 0);
        continue;
      default:
        break;
    }

    double dRight = ParseLevel(p, iLevel + 1);
    switch (op->iCode) {
      case kOpPower:
        dLeft = PowerAt(dLeft, dRight, pszOperator);
        break;
      case kOpRemainder:
        if (dRight == 0.0)
          Fail(kEvalDivideByZero, pszFirstOperator);
        else
          dLeft = std::fmod(dLeft, dRight);
        break;
      case kOpDivide:
        if (IsTinyDivisor(dRight))
          Fail(kEvalDivideByZero, pszFirstOperator);
        else
          dLeft = Finite(dLeft / dRight, pszOperator);
        break;
      case kOpMultiply:
        dLeft = Finite(dLeft * dRight, pszOperator);
        break;
      case kOpAdd:
        dLeft = Finite(dLeft + dRight, pszOperator);
        break;
      case kOpSubtract:
        dLeft = Finite(dLeft - dRight, pszOperator);
        break;
      case kOpShiftRight:
        dLeft = Finite(dLeft / PowerAt(10.0, dRight, pszOperator), pszOperator);
        break;
      case kOpShiftLeft:
        dLeft = Finite(dLeft * PowerAt(10.0, dRight, pszOperator), pszOperator);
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
bool DefineMacroFromSet(const char* pszText) {
  const char* p = EvalSkipBlanks(pszText);
  if (!StartsWithSet(p)) return false;
  const char* pszName = EvalSkipBlanks(p + 4);
  const char* pszNameEnd = pszName;
  while (IsEvalLetter(*pszNameEnd) || IsEvalDigit(*pszNameEnd)) ++pszNameEnd;
  if (pszNameEnd == pszName) return false;
  const char* pszEquals = pszNameEnd;
  while (*pszEquals != '\0' && *pszEquals != '=') ++pszEquals;
  if (*pszEquals != '=') return false;

  std::size_t nLength = static_cast<std::size_t>(pszNameEnd - pszName);
  if (nLength > kMaxMacroNameLength) {
    Fail(kEvalUnrecognized, pszName);
    return true;
  }
  char szName[kMaxMacroNameLength + 1];
  std::string_view(pszName, nLength).copy(szName, nLength);
  szName[nLength] = '\0';
  EvalDefineMacro(szName, pszEquals + 1);
  return true;
}

}  // namespace

double EvalExpression(const char* pszText) {
  EvalEnsureBuiltins();
  EvalClearError();
  g_pLastAtName = nullptr;
  g_bSkip = false;
  g_iNesting = 0;
  g_iMacroDepth = 0;
  g_pszOperatorAt = nullptr;

  double dValue = 0.0;
  if (pszText == nullptr || IsEvalTextEnd(*pszText)) {
    EvalSetError(kEvalEmptyString, nullptr);
  } else if (DefineMacroFromSet(pszText)) {
    EvalFinishError(pszText);
    return 0.0;
  } else {
    const char* p = pszText;
    dValue = ParseNested(p, 0);
    p = EvalSkipBlanks(p);
    if (!IsEvalTextEnd(*p)) Fail(kEvalUnrecognized, p);
  }
  if (!EvalErrorPending()) return dValue;
  EvalFinishError(pszText);
  return NoValue();
}
