// Entering script functions: by name from the host or from compiled code, and the run loop.
#pragma once

#include <cstddef>
#include <string_view>

#include "script/vm/code_check.h"
#include "script/vm/vm_access.h"
#include "script/vm/vm_state.h"

namespace script::vm {

// Runs the named function on the stack as it stands: 1 when it ran; a name that the directory
// does not hold gives 0 in quiet mode and stops the run otherwise. iSF and iSP are left to the
// code that runs.
int VMCall(Vm& vm, std::string_view name, bool quiet);

// Makes the function the innermost running call, from the start of its code (the run loop
// carries it out). pushZeroOnReturn leaves one 0 word on the stack when it returns.
inline void EnterFunction(Vm& vm, ScriptFunc& function, bool pushZeroOnReturn) {
  // Every compiled call places at least three frame words, so a script that recurses without
  // end meets this bound no later than it would fill the stack.
  if (vm.calls.size() >= vm.stack.size()) StackOverflow();
  if (!function.code->checked) CheckCode(*function.code.get(), function.name, vm.fuseSequences);
  vm.calls.push_back(CallRecord{&function, function.code, function.globals, 0, pushZeroOnReturn});
}

// Runs the innermost call, and every call it makes, until the call stack is back to depth.
void RunCalls(Vm& vm, std::size_t depth);

// Stops the run for a name that the directory does not hold.
[[noreturn]] void FunctionNotFound(std::string_view name);

}  // namespace script::vm
