// The evaluator's error record, as seen by the evaluator's own components.
#pragma once

// Clears the record at the start of an evaluation.
void EvalClearError();

// True once an error is recorded in the current evaluation.
bool EvalErrorPending();

// Turns the recorded position into an offset from the start of the evaluated text; a position
// outside that text (or none) gives offset 0.
void EvalFinishError(const char* pszText);
