// The evaluator's symbol store, as seen by the evaluator's own components.
#pragma once

#include "report/evaluator/eval_state.h"

#include <string_view>

namespace eval {

// Registers the built-in symbols when the store is empty.
void EnsureBuiltins(State& state);

// Looks a name up without regard to case; a missing name is linked in as a new leaf when
// asked (an '@' name as a variable 0, any other undefined). *pbCreated tells whether it was.
// Null when missing and not created, or with error 11 when memory runs out.
EvalSymbol* LookupSymbol(State& state, std::string_view name, bool bCreate,
                         bool* pbCreated = nullptr);

}  // namespace eval
