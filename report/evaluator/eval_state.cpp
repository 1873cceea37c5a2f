/*
 * Owns the process's single evaluator state; Reset leaves pRoot and pLastFound untouched between
 * evaluations.
 */
#include "report/evaluator/eval_state.h"

namespace eval {

namespace {
constinit State g_state;
}  // namespace

void State::Reset() {
  error = ErrorRecord{};
  pszCallPosition = nullptr;
  parse = ParseSwitches{};
}

State& EvaluatorState() { return g_state; }

}  // namespace eval
