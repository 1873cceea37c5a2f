// Built-in symbols of the evaluator and the guarded calls of math routines.
#pragma once

#include "report/evaluator/evaluator.h"

#include <span>

struct EvalBuiltin {
  const char* pszName;
  char cKind;  // 'V', 'C' or 'F'
  double dValue;
  EvalFunction pfnFunction;
};

// The built-in symbols in the order they are registered; "@@" (the macro argument) is first.
std::span<const EvalBuiltin> EvalBuiltinSymbols();

// Text position that a math error is recorded at: the most recent call.
void EvalSetCallPosition(const char* pszPosition);

// Apply a routine and pass any math error it reports to EvalMathError; a reported error
// makes the result 0, and a result that is not finite is reported too.
double EvalCallFunction(EvalFunction pfnFunction, double dArgument);
double EvalPower(double dBase, double dExponent);
