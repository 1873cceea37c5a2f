#include "report/evaluator/eval_builtins.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <optional>

namespace {

const EvalBuiltin g_aBuiltins[] = {
    {"@@", 'V', 0.0, nullptr},
    {"pi", 'C', 3.1415926535, nullptr},
    // Stored files and templates rely on "e" being ln 10, not Euler's number.
    {"e", 'C', 2.302585, nullptr},
    {"sin", 'F', 0.0, [](double x) { return std::sin(x); }},
    {"cos", 'F', 0.0, [](double x) { return std::cos(x); }},
    {"tan", 'F', 0.0, [](double x) { return std::tan(x); }},
    {"asin", 'F', 0.0, [](double x) { return std::asin(x); }},
    {"acos", 'F', 0.0, [](double x) { return std::acos(x); }},
    {"atan", 'F', 0.0, [](double x) { return std::atan(x); }},
    {"abs", 'F', 0.0, [](double x) { return std::fabs(x); }},
    {"ceil", 'F', 0.0, [](double x) { return std::ceil(x); }},
    {"cosh", 'F', 0.0, [](double x) { return std::cosh(x); }},
    {"sinh", 'F', 0.0, [](double x) { return std::sinh(x); }},
    {"exp", 'F', 0.0, [](double x) { return std::exp(x); }},
    {"floor", 'F', 0.0, [](double x) { return std::floor(x); }},
    {"log10", 'F', 0.0, [](double x) { return std::log10(x); }},
    {"log", 'F', 0.0, [](double x) { return std::log(x); }},
    {"sqrt", 'F', 0.0, [](double x) { return std::sqrt(x); }},
};

const char* g_pszCallPosition = nullptr;

// glibc reports math errors through errno and the floating-point exception flags; an
// underflow counts only when errno says the result lost its precision.
std::optional<EvalMathFault> ClassifyFault(double result, int flags, int error) {
  if (error == EDOM || (flags & FE_INVALID) || std::isnan(result)) return EvalMathFault::Domain;
  if (flags & FE_DIVBYZERO) return EvalMathFault::Singularity;
  if ((flags & FE_OVERFLOW) || std::isinf(result)) return EvalMathFault::Overflow;
  if ((flags & FE_UNDERFLOW) && error == ERANGE) return EvalMathFault::Underflow;
  return std::nullopt;
}

template <typename Routine>
double CallGuarded(Routine routine) {
  errno = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  // The volatile store keeps the routine from being moved past the flag test.
  volatile double result = routine();
  double value = result;
  std::optional<EvalMathFault> fault =
      ClassifyFault(value, std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW),
                    errno);
  if (fault && EvalMathError(*fault)) return 0.0;
  return value;
}

}  // namespace

std::span<const EvalBuiltin> EvalBuiltinSymbols() { return g_aBuiltins; }

void EvalSetCallPosition(const char* pszPosition) { g_pszCallPosition = pszPosition; }

bool EvalMathError(EvalMathFault fault) {
  switch (fault) {
    case EvalMathFault::Domain:
      EvalSetError(kEvalParamOutOfRange, g_pszCallPosition);
      return true;
    case EvalMathFault::Singularity:
      EvalSetError(kEvalIllegalValue, g_pszCallPosition);
      return true;
    case EvalMathFault::Overflow:
    case EvalMathFault::Underflow:
      EvalSetError(kEvalOverflow, g_pszCallPosition);
      return true;
    case EvalMathFault::TotalLoss:
      EvalSetError(kEvalResultOutOfRange, g_pszCallPosition);
      return true;
    case EvalMathFault::PartialLoss:
      break;
  }
  return false;
}

double EvalCallFunction(EvalFunction pfnFunction, double dArgument) {
  return CallGuarded([&] { return pfnFunction(dArgument); });
}

double EvalPower(double dBase, double dExponent) {
  return CallGuarded([&] { return std::pow(dBase, dExponent); });
}
