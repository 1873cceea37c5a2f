// The check that code passes once before it first runs, so that the run loop can decode without
// testing each operand against the end of the code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "script/vm/script_func.h"

namespace script::vm {

// Checks the code (once; later calls return at once): every jump and switch target must be the
// start of an instruction or at or past the end. Decoding stops before an instruction whose
// operands run past the end. Stops the run for a bad target, naming the function. Then
// translates the code for the run loop, fusing frequent sequences when fuse is set.
void CheckCode(Code& code, std::string_view functionName, bool fuse);

// Adds the byte positions that the instruction of that length at code position pos can branch
// to: a jump's target; a SWITCH's entry targets, then its default or the position after it.
void CollectTargets(const std::uint8_t* at, std::size_t pos, std::size_t length,
                    std::vector<std::int64_t>& targets);

}  // namespace script::vm
