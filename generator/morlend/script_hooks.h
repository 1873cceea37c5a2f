// The generator's one door into the script engine: the hook calls of the contract loop, the
// current contract of the host functions, and the engine's shutdown.
#pragma once

class CContract;

namespace morlend {

// The script functions the driver calls, in the order of a run.
inline constexpr char kHookInit[] = "Init";
inline constexpr char kHookPreReadProp[] = "PreReadProp";
inline constexpr char kHookPostReadProp[] = "PostReadProp";
inline constexpr char kHookSkipCont[] = "SkipCont";
inline constexpr char kHookPreWriteProp[] = "PreWriteProp";
inline constexpr char kHookPostWriteProp[] = "PostWriteProp";
inline constexpr char kHookTerm[] = "Term";

// The script engine as the driver sees it. A hook the macros do not define, and every hook while
// no script is loaded, runs nothing and yields 0.
class ScriptHooks {
 public:
  virtual ~ScriptHooks() = default;

  // Calls the script function of that name without arguments; its result, or 0.
  virtual long ScriptCall(const char* name) = 0;
  // Calls the script function of that name with the contract as its one argument; its result, or 0.
  virtual long ScriptCallContract(const char* name, CContract* contract) = 0;
  // Makes the contract (or none) the one the host functions work on.
  virtual void ScriptSetContract(CContract* contract) = 0;
  // True once the configuration's macros have started the engine.
  virtual bool ScriptIsReady() = 0;
  // Releases everything the engine holds; harmless when it never started.
  virtual void ScriptTerm() = 0;
};

// The engine of this build.
ScriptHooks& TheScriptEngine();

}  // namespace morlend
