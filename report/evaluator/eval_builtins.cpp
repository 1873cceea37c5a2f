/*
 * Supplies the evaluator's table of built-in names and runs math routines so that their faults
 * become evaluator errors. CallGuarded clears the fault indicators, runs the routine and has
 * ClassifyFault judge the outcome; RecordMathFault then maps the fault to an error code. The
 * error's position is read from the state, not set here, so a stale one would misplace the error.
 */
#include "report/evaluator/eval_builtins.h"

#include "report/evaluator/eval_errors.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <optional>

namespace eval {

namespace {

// The kind decides which field counts: dValue for 'V' and 'C', the function pointer for 'F'. "@@"
// starts at 0 and takes the argument's value while a macro runs.
const Builtin g_aBuiltins[] = {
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

// glibc reports math errors through errno and the floating-point exception flags; an
// underflow counts only when errno says the result lost its precision.
std::optional<EvalMathFault> ClassifyFault(double result, int flags, int error) {
  // The order matters, since one result can match several tests. The log of 0 is minus infinity
  // with the divide-by-zero flag, and must count as a singularity before the infinity test calls
  // it an overflow.
  if (error == EDOM || (flags & FE_INVALID) || std::isnan(result)) return EvalMathFault::Domain;
  if (flags & FE_DIVBYZERO) return EvalMathFault::Singularity;
  if ((flags & FE_OVERFLOW) || std::isinf(result)) return EvalMathFault::Overflow;
  if ((flags & FE_UNDERFLOW) && error == ERANGE) return EvalMathFault::Underflow;
  return std::nullopt;
}

template <typename Routine>
double CallGuarded(State& state, Routine routine) {
  // Successful library calls need not clear errno, and the flags stay up until cleared, so
  // leftovers of earlier arithmetic would be blamed on this routine.
  errno = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  // The volatile store keeps the routine from being moved past the flag test.
  volatile double result = routine();
  double value = result;
  std::optional<EvalMathFault> fault =
      ClassifyFault(value, std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW),
                    errno);
  // For sqrt(-1) the fault is Domain, so kEvalParamOutOfRange is recorded and 0 is returned in
  // place of the NaN.
  if (fault && RecordMathFault(state, *fault)) return 0.0;
  return value;
}

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Builtin> BuiltinSymbols() { return g_aBuiltins; }

bool RecordMathFault(State& state, EvalMathFault fault) {
  int iCode = kEvalNoError;
  switch (fault) {
    case EvalMathFault::Domain:
      iCode = kEvalParamOutOfRange;
      break;
    case EvalMathFault::Singularity:
      iCode = kEvalIllegalValue;
      break;
    case EvalMathFault::Overflow:
    case EvalMathFault::Underflow:
      iCode = kEvalOverflow;
      break;
    case EvalMathFault::TotalLoss:
      iCode = kEvalResultOutOfRange;
      break;
    case EvalMathFault::PartialLoss:
      return false;
  }
  // SetError keeps an earlier error, so the true below does not prove that this fault is the one
  // on record.
  SetError(state, iCode, state.pszCallPosition);
  return true;
}

double CallFunction(State& state, EvalFunction pfnFunction, double dArgument) {
  return CallGuarded(state, [&] { return pfnFunction(dArgument); });
}

// Power(10, 400) becomes infinite and gives 0 with kEvalOverflow; 0 raised to -1 is a singularity
// and gives kEvalIllegalValue.
double Power(State& state, double dBase, double dExponent) {
  return CallGuarded(state, [&] { return std::pow(dBase, dExponent); });
}

}  // namespace eval

bool EvalMathError(EvalMathFault fault) { return eval::RecordMathFault(eval::EvaluatorState(), fault); }
