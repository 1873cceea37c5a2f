// The script engine of this build. No engine is linked yet, so no script is ever loaded: every hook
// is skipped, as for a configuration without macros.
#include "generator/morlend/script_hooks.h"

namespace morlend {
namespace {

class NoScriptLoaded final : public ScriptHooks {
 public:
  long ScriptCall(const char*) override { return 0; }
  long ScriptCallContract(const char*, CContract*) override { return 0; }
  void ScriptSetContract(CContract*) override {}
  bool ScriptIsReady() override { return false; }
  void ScriptTerm() override {}
};

}  // namespace

ScriptHooks& TheScriptEngine() {
  static NoScriptLoaded engine;
  return engine;
}

}  // namespace morlend
