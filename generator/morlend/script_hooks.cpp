// The script engine of this build: the hooks go to the engine that the configuration's macros
// started; without macros it is not ready and every hook is skipped.
#include "generator/morlend/script_hooks.h"

#include "script/engine/script_engine.h"

namespace morlend {
namespace {

class MacroEngine final : public ScriptHooks {
 public:
  long ScriptCall(const char* name) override { return ::ScriptCall(name); }
  long ScriptCallContract(const char* name, CContract* contract) override {
    return ::ScriptCallContract(name, contract);
  }
  void ScriptSetContract(CContract* contract) override { ::ScriptSetContract(contract); }
  bool ScriptIsReady() override { return ::ScriptIsReady() != 0; }
  void ScriptTerm() override { ::ScriptTerm(); }
};

}  // namespace

ScriptHooks& TheScriptEngine() {
  static MacroEngine engine;
  return engine;
}

}  // namespace morlend
