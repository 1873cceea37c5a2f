// The engine's one set of compile hooks.
#include "script/bytecode/compile_hooks.h"

namespace script::bytecode {

CompileHooks& ModuleCompileHooks() {
  static CompileHooks hooks;
  return hooks;
}

}  // namespace script::bytecode
