// Entering a script function by name.
#include "script/vm/vm_call.h"

#include "contract/helpers/fatal_error.h"

namespace script::vm {

void FunctionNotFound(std::string_view name) {
  FatalError("cannot find function: %.*s", static_cast<int>(name.size()), name.data());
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
