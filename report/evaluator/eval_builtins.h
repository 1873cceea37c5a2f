// Built-in symbols of the evaluator and the guarded calls of math routines.
#pragma once

#include "report/evaluator/eval_state.h"

#include <span>

namespace eval {

struct Builtin {
  const char* pszName;
  char cKind;  // 'V', 'C' or 'F'
  double dValue;
  EvalFunction pfnFunction;
};

// The built-in symbols in the order they are registered; "@@" (the macro argument) is first.
std::span<const Builtin> BuiltinSymbols();

// Records the error a math routine reported at the state's call position; true when the
// routine's result is to become 0 (every fault but a partial loss of significance).
bool RecordMathFault(State& state, EvalMathFault fault);

// Apply a routine and record any math error it reports; a reported error makes the result 0,
// and a result that is not finite is reported too. Set the call position first.
double CallFunction(State& state, EvalFunction pfnFunction, double dArgument);
double Power(State& state, double dBase, double dExponent);

}  // namespace eval
