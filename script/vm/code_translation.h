// Decoding checked code once into the form the run loop executes.
#pragma once

#include "script/vm/script_func.h"

namespace script::vm {

// Fills code.translated from code that the check has passed: one entry per instruction up to
// code.runEnd, then an end entry at runEnd and one at the end of the bytes (where branches past
// the end go). With fuse, entries that start a frequent sequence run it as one step.
void TranslateCode(Code& code, bool fuse);

}  // namespace script::vm
