// The evaluator's state: its symbol store, its error record and the switches of an evaluation.
// The process holds one; the public entry points take it from EvaluatorState() and hand it down.
#pragma once

#include "report/evaluator/evaluator.h"

namespace eval {

struct Operator;

// The first error of an evaluation (or of a definition made outside one).
struct ErrorRecord {
  int iCode = kEvalNoError;
  const char* pszPosition = nullptr;  // where it was detected; null: no position
  int iOffset = 0;                    // from the start of the evaluated text
};

// What the parser keeps while it reads one text.
struct ParseSwitches {
  EvalSymbol* pLastAtName = nullptr;    // target of the next assignment
  bool bSkip = false;                   // on while the part of a conditional not chosen is read
  int iNesting = 0;
  int iMacroDepth = 0;
  const char* pszMacroCall = nullptr;   // outermost macro call in the evaluated text
  long lMacroCalls = 0;                 // macro bodies run so far
  // Every level asks for the operator at the same cursor in turn; the answer is kept for the
  // evaluation (texts do not change while they are evaluated).
  const char* pszOperatorAt = nullptr;
  const Operator* pOperatorFound = nullptr;
};

struct State {
  EvalSymbol* pRoot = nullptr;  // the store: the first symbol ever created, kept for the run
  // The symbol the store's look-up gave last, tried before the tree: callers such as the generator
  // set the same variable for every line. Null whenever symbols are released.
  EvalSymbol* pLastFound = nullptr;
  ErrorRecord error;
  const char* pszCallPosition = nullptr;  // most recent function call, where math errors go
  ParseSwitches parse;

  // Starts an evaluation: clears the error record, the call position and the switches; the
  // store stays.
  void Reset();
};

// The process's one evaluator state.
State& EvaluatorState();

}  // namespace eval
