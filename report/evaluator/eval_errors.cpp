/*
 * Keeps the one error an evaluation can report. SetError stores the first with a pointer into the
 * text, FinishError turns that pointer into an offset, and EvalGetError hands out code, message
 * and offset.
 */
#include "report/evaluator/eval_errors.h"

#include <cstdint>
#include <cstring>

// The error code is the index, so a text inserted or moved here shifts the messages after it.
const char* const EvalErrorTexts[kEvalErrorCount] = {
    "No Error",
    "Closing Parenthesis expected ')'",
    "Opening Parenthesis expected '('",
    "Unrecognized character",
    "Empty String",
    "Function Overflow",
    "Function param out of range",
    "Illegal function value",
    "Function result out of range",
    "Divide by zero error",
    "Colon Expected ':'",
    "Not enough memory",
    "Cannot change identifier type",
};

namespace eval {

void SetError(State& state, int iCode, const char* pszPosition) {
  // The first error wins; the range test also keeps EvalGetError from indexing past the texts.
  if (ErrorPending(state) || iCode <= kEvalNoError || iCode >= kEvalErrorCount) return;
  state.error = ErrorRecord{iCode, pszPosition, 0};
}

void FinishError(State& state, const char* pszText) {
  if (state.error.pszPosition == nullptr || pszText == nullptr) return;
  // Compared as addresses: a position set by a caller's function may lie in another text.
  auto start = reinterpret_cast<std::uintptr_t>(pszText);
  auto position = reinterpret_cast<std::uintptr_t>(state.error.pszPosition);
  // The terminating null counts as inside: for "(1" the missing ')' is reported at offset 2.
  if (position >= start && position <= start + std::strlen(pszText))
    state.error.iOffset = static_cast<int>(position - start);
}

}  // namespace eval

void EvalSetError(int iCode, const char* pszPosition) {
  eval::SetError(eval::EvaluatorState(), iCode, pszPosition);
}

int EvalGetError(const char** ppszMessage, int* piOffset) {
  const eval::ErrorRecord& error = eval::EvaluatorState().error;
  if (ppszMessage != nullptr) *ppszMessage = EvalErrorTexts[error.iCode];
  if (piOffset != nullptr) *piOffset = error.iOffset;
  return error.iCode;
}
