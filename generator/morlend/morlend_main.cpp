/*
 * Chooses one of three jobs from the command line: the usage text, the list-file packer or the
 * generation of contract files. Run parses the options first, since the log file and the choice of
 * job depend on them, and MorlendMain turns a template error from any step into exit code 1. In
 * GenerateContracts one template contract is configured, shown to the script, tested and then
 * handed to the contract loop. Options, log and evaluator symbols live outside the run object, so
 * each normal way out calls FreeRunState.
 */
#include "generator/morlend/morlend_main.h"

#include <cstdio>
#include <cstring>

#include "contract/helpers/version_text.h"
#include "contract/records/contract.h"
#include "generator/morlend/contract_loop.h"
#include "generator/morlend/heap_reuse.h"
#include "generator/morlend/list_packer.h"
#include "generator/morlend/morlend_run.h"
#include "generator/morlend/template_test.h"
#include "generator/morlend/usage.h"
#include "generator/readers/options.h"
#include "generator/readers/run_state.h"
#include "generator/readers/value_list.h"
#include "report/evaluator/evaluator.h"
#include "report/templates/template_error.h"

namespace {

// Room of a "Var" name and of its value: at most 63 characters each.
constexpr std::size_t kVarTextSize = 64;

// What a run holds at module level besides the run object, released at its normal end.
void FreeRunState() {
  CloseLogFile();
  ArgFreeBlk();
  EvalFreeSymbols();
}

// The pass file of the first plain argument, "CONTRACT.CSV" without one; ".CSV" appended to a name
// without any '.'.
void SetPassFileName() {
  const char* name = ArgCount(nullptr) > 0 ? ArgGetValue(nullptr, 0) : kDefaultPassFile;
  // Example: "JUNE" gives "JUNE.CSV", while "JUNE.TXT" stays as it is.
  std::snprintf(g_szPassFileName, sizeof g_szPassFileName, "%s%s", name,
                std::strchr(name, '.') == nullptr ? ".CSV" : "");
}

void PrintVarValues() {
  const int count = ArgCount("Var");
  for (int i = 0; i < count; ++i) {
    char name[kVarTextSize];
    char value[kVarTextSize];
    KvSplit(name, sizeof name, value, sizeof value, ArgGetValue("Var", i));
    std::printf("Using %s for variable @%s\n", value, name);
  }
}

int PackOnly() {
  // Without a file to pack the usage text is shown, and the exit code is 0 all the same.
  if (ArgCount(nullptr) == 0) {
    PrintUsage();
  } else {
    PackDataFile(ArgGetValue(nullptr, 0));
    LogPrint("Done.\n");
  }
  FreeRunState();
  return 0;
}

int GenerateContracts(morlend::ScriptHooks& hooks) {
  SetPassFileName();
  MorlendRun run(hooks);
  auto template_contract = std::make_unique<CContract>();
  char program_path[kRunFileNameSize];
  std::snprintf(program_path, sizeof program_path, "%s", ArgGetProgram());
  LoadConfiguration(run.m_Config, *template_contract, ArgGetValue("Cfg", -1), program_path);
  // Without the option the path in the run object stays as it was.
  if (const char* path = ArgGetValue("Timestamp", -1)) run.m_strTimestampPath = path;
  // Runs before the template test and the loop, so what the script changes in the template
  // contract is tested and copied into each contract.
  hooks.ScriptCallContract(morlend::kHookInit, template_contract.get());
  LogPrint("Testing Report Templates...\n");
  TestReportTemplates(*template_contract);
  PrintVarValues();
  KeepFreedHeapForNextContract();
  const int read = ProcessContracts(run, g_szPassFileName, *template_contract, nullptr);
  template_contract.reset();
  hooks.ScriptCall(morlend::kHookTerm);
  // The count includes contracts that were refused, filtered out or skipped; zero takes the
  // plural.
  LogPrint(read == 1 ? "%d Contract processed.\n" : "%d Contracts processed.\n", read);
  FreeRunState();
  // Comes last, because the "Term" hook above still needs the engine.
  hooks.ScriptTerm();
  return 0;
}

int Run(const char* const* argv, morlend::ScriptHooks& hooks) {
  std::fprintf(stderr, "Morlend %s: contract files from the Tarnhold pass file\n\n",
               GetVersionText(-1));
  // The option table must exist before parsing, and a failure in building it skips the parse, so
  // the error text belongs to the step that failed.
  if (ArgBuildBlk(kMorlendOptions) != kArgNoError || ArgParse(argv) != kArgNoError)
    LogFatal("%s", ArgGetErrorText());
  OpenLogFile(ArgGetValue("Log", -1));
  // Asked before "Encrypt", so the usage text wins when both are given.
  if (ArgCount("?") > 0) {
    PrintUsage();
    FreeRunState();
    return 0;
  }
  if (ArgCount("Encrypt") > 0) return PackOnly();
  return GenerateContracts(hooks);
}

}  // namespace

int MorlendMain(const char* const* argv, morlend::ScriptHooks& hooks) {
  try {
    return Run(argv, hooks);
  } catch (const TemplateError& error) {
    std::printf("%s\n", error.what());
    std::fflush(stdout);
    return 1;
  }
}
