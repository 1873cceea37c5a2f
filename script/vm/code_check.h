// The check that code passes once before it first runs, so that the run loop can decode without
// testing each operand against the end of the code.
#pragma once

#include <string_view>

#include "script/vm/script_func.h"

namespace script::vm {

// Checks the code (once; later calls return at once): every jump and switch target must be the
// start of an instruction or at or past the end. Decoding stops before an instruction whose
// operands run past the end. Stops the run for a bad target, naming the function.
void CheckCode(Code& code, std::string_view functionName);

}  // namespace script::vm
