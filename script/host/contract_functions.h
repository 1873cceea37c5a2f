// The contract bindings (ids 1000-1010): the current contract, its template sections and the
// generator's two file names, as scripts see them.
#pragma once

#include "script/vm/vm_state.h"

class CContract;

// The contract the section functions work on and 1008 returns; none at start.
extern CContract* g_pScriptContract;

namespace script::host {

// Registers ids 1000 to 1010 and lends the two file-name buffers to the machine's memory.
void RegisterContractFunctions(vm::Vm& vm);

}  // namespace script::host
