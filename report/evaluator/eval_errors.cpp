#include "report/evaluator/eval_errors.h"

#include "report/evaluator/evaluator.h"

#include <cstdint>
#include <cstring>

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

namespace {

struct ErrorRecord {
  int iCode = kEvalNoError;
  const char* pszPosition = nullptr;
  int iOffset = 0;
};

ErrorRecord g_error;

}  // namespace

void EvalClearError() { g_error = ErrorRecord{}; }

bool EvalErrorPending() { return g_error.iCode != kEvalNoError; }

void EvalSetError(int iCode, const char* pszPosition) {
  if (EvalErrorPending() || iCode <= kEvalNoError || iCode >= kEvalErrorCount) return;
  g_error.iCode = iCode;
  g_error.pszPosition = pszPosition;
  g_error.iOffset = 0;
}

void EvalFinishError(const char* pszText) {
  if (g_error.pszPosition == nullptr || pszText == nullptr) return;
  // Compared as addresses: a position set by a caller's function may lie in another text.
  auto start = reinterpret_cast<std::uintptr_t>(pszText);
  auto position = reinterpret_cast<std::uintptr_t>(g_error.pszPosition);
  if (position >= start && position <= start + std::strlen(pszText))
    g_error.iOffset = static_cast<int>(position - start);
}

int EvalGetError(const char** ppszMessage, int* piOffset) {
  if (ppszMessage != nullptr) *ppszMessage = EvalErrorTexts[g_error.iCode];
  if (piOffset != nullptr) *piOffset = g_error.iOffset;
  return g_error.iCode;
}
