// Function entry by name and the bound on nested calls.
#include "script/vm/vm_call.h"

#include "contract/helpers/fatal_error.h"
#include "script/vm/code_check.h"
#include "script/vm/vm_access.h"

namespace script::vm {

void FunctionNotFound(std::string_view name) {
  FatalError("cannot find function: %.*s", static_cast<int>(name.size()), name.data());
}

void EnterFunction(Vm& vm, ScriptFunc& function, bool pushZeroOnReturn) {
  // Every compiled call places at least three frame words, so a script that recurses without
  // end meets this bound no later than it would fill the stack.
  if (vm.calls.size() >= vm.stack.size()) StackOverflow();
  CheckCode(*function.code.get(), function.name, vm.fuseSequences);
  vm.calls.push_back(CallRecord{&function, function.code, function.globals, 0, pushZeroOnReturn});
}

int VMCall(Vm& vm, std::string_view name, bool quiet) {
  ScriptFunc* function = vm.functions.FindFunction(name);
  if (function == nullptr) {
    if (quiet) return 0;
    FunctionNotFound(name);
  }
  std::size_t depth = vm.calls.size();
  try {
    EnterFunction(vm, *function, false);
    RunCalls(vm, depth);
  } catch (...) {
    // A stopped run leaves no call behind: code that was replaced meanwhile is freed.
    vm.calls.resize(depth);
    throw;
  }
  return 1;
}

}  // namespace script::vm
