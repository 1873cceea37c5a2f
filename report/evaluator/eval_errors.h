// The evaluator's error record, as seen by the evaluator's own components.
#pragma once

#include "report/evaluator/eval_state.h"

namespace eval {

// Records an error at a text position (null: none) unless one is already recorded. Codes
// outside 1..12 are not recorded.
void SetError(State& state, int iCode, const char* pszPosition);

// True once an error is recorded in the current evaluation.
inline bool ErrorPending(const State& state) { return state.error.iCode != kEvalNoError; }

// Turns the recorded position into an offset from the start of the evaluated text; a position
// outside that text (or none) gives offset 0.
void FinishError(State& state, const char* pszText);

}  // namespace eval
