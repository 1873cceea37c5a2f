// The host-function library as scripts reach it: every id from 101 to 11201.
#pragma once

#include "script/vm/vm_state.h"

namespace script::host {

// Registers the library's functions in ascending id order.
void RegisterLibraryFunctions(vm::Vm& vm);

// Puts the library's module state (random numbers, RC4, the keyboard's modes) back as at start.
void ResetLibraryState();

}  // namespace script::host
