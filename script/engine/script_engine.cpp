// The engine's module state and the hook-call frame.
#include "script/engine/script_engine.h"

#include "contract/helpers/fatal_error.h"
#include "contract/records/contract.h"
#include "script/bytecode/compile_hooks.h"
#include "script/codegen/compile_script.h"
#include "script/frontend/diagnostics.h"
#include "script/host/contract_functions.h"
#include "script/host/library_functions.h"
#include "script/vm/builtins.h"
#include "script/vm/code_sinks.h"
#include "script/vm/frame_words.h"
#include "script/vm/script_vm.h"
#include "script/vm/vm_call.h"

namespace {

// Options that SetCompilerOption knows.
enum CompilerOption : int {
  kOptionOptFlags = 1,
  kOptionMaxStructAlign = 2,
  kOptionTraceMask = 3,
};

// The frame words of a hook call, as the calling convention lays them out.
constexpr std::int32_t kContractArgumentType = 4;     // argument 0 is a pointer
constexpr std::int32_t kContractArgumentCount = 0x10101;  // one written, one passed, one word
constexpr std::int32_t kNoArgumentsSize = -6;    // -(2 return words + 3 frame words + 1)
constexpr std::int32_t kContractArgumentSize = -7;  // one argument word more

// The engine-ready flag and the compiler's option words (g_nOptFlags, g_nMaxStructAlign and
// g_nTraceMask) that ScriptCompile hands the compiler.
int g_bScriptReady = 0;
script::codegen::CompileSettings g_compilerOptions;

// Pushes the frame, runs the function if the directory holds it, and gives return word 0.
std::int32_t CallHook(const char* name, const std::int32_t* argument) {
  if (!g_bScriptReady) return 0;
  script::vm::Vm& vm = script::vm::ModuleVm();
  std::int32_t saved = vm.iSP;
  script::vm::VMPush(vm, 0);
  script::vm::VMPush(vm, 0);
  if (argument != nullptr) script::vm::VMPush(vm, *argument);
  script::vm::VMPush(vm, argument != nullptr ? kContractArgumentType : 0);
  script::vm::VMPush(vm, argument != nullptr ? kContractArgumentCount : 0);
  script::vm::VMPush(vm, argument != nullptr ? kContractArgumentSize : kNoArgumentsSize);
  script::vm::VMCall(vm, name == nullptr ? "" : name, true);
  std::int32_t result = vm.stack[static_cast<std::size_t>(saved)];
  vm.iSP = saved;
  return result;
}

}  // namespace

int ScriptInit(int traceMask, int optFlags, int, int stackWords) {
  SetCompilerOption(kOptionTraceMask, traceMask);
  SetCompilerOption(kOptionOptFlags, optFlags);
  script::vm::Vm& vm = script::vm::ModuleVm();
  script::vm::InstallMemorySinks(vm, script::bytecode::ModuleCompileHooks());
  script::vm::VMAllocStack(vm, stackWords);
  script::vm::RegisterVMFunctions(vm.hosts);
  script::host::RegisterLibraryFunctions(vm);
  script::host::RegisterContractFunctions(vm);
  g_bScriptReady = 1;
  return 1;
}

void SetCompilerOption(int option, int value) {
  script::codegen::CompileSettings& settings = g_compilerOptions;
  switch (option) {
    case kOptionOptFlags: settings.optFlags = value; break;
    case kOptionMaxStructAlign: settings.maxStructAlign = value; break;
    case kOptionTraceMask: settings.traceMask = value; break;
    default: FatalError("unknown compiler option [%d]", option);
  }
}

int ScriptCompile(std::FILE* file, const char* fileName, int lineNumber) {
  try {
    script::codegen::CompileScript(file, fileName, lineNumber, g_compilerOptions,
                                   script::bytecode::ModuleCompileHooks());
  } catch (const script::CompileError&) {
    throw ProgramExitException(1);  // the compiler has printed the error
  }
  return 1;
}

int ScriptIsReady() { return g_bScriptReady; }

std::int32_t ScriptCall(const char* name) { return CallHook(name, nullptr); }

std::int32_t ScriptCallContract(const char* name, CContract* contract) {
  if (!g_bScriptReady) return 0;
  auto handle = static_cast<std::int32_t>(script::vm::ModuleVm().handles.Handle(contract));
  return CallHook(name, &handle);
}

void ScriptSetContract(CContract* contract) { g_pScriptContract = contract; }

void ScriptTerm() {
  script::vm::VMShutdown(script::vm::ModuleVm());
  script::host::ResetLibraryState();
  g_bScriptReady = 0;
  g_compilerOptions = script::codegen::CompileSettings{};
}
