#include "generator/morlend/contract_loop.h"

#include <memory>

#include "contract/checks/contract_totals.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/text_mode_file.h"
#include "contract/helpers/text_reader.h"
#include "contract/records/contract.h"
#include "generator/morlend/contid_filter.h"
#include "generator/morlend/morlend_run.h"
#include "generator/morlend/timestamp_file.h"
#include "generator/passfile/pass_file_reader.h"
#include "generator/readers/con_file_name.h"
#include "generator/readers/run_state.h"

namespace {

// The current contract of a pass: the engine's current contract for as long as it lives, and no
// longer, so that no host function reaches it once it is deleted.
class CurrentContract {
 public:
  explicit CurrentContract(morlend::ScriptHooks& hooks) : m_hooks(hooks) {}
  CurrentContract(const CurrentContract&) = delete;
  CurrentContract& operator=(const CurrentContract&) = delete;
  ~CurrentContract() { Delete(); }

  CContract& New(const CContract& template_contract) {
    Delete();
    m_contract = std::make_unique<CContract>();
    m_contract->Copy(template_contract);
    m_hooks.ScriptSetContract(m_contract.get());
    return *m_contract;
  }

  void Delete() {
    if (!m_contract) return;
    m_hooks.ScriptSetContract(nullptr);
    m_contract.reset();
  }

 private:
  morlend::ScriptHooks& m_hooks;
  std::unique_ptr<CContract> m_contract;
};

// The data screen's layer goes into the contract file whenever the screen built one: template lines
// or layout columns alike.
bool HasSecondLayer(const CContract& contract) {
  const CWinMeta* layer = contract.m_pWinMeta2.get();
  return layer != nullptr && (!layer->m_TemplateLines.IsEmpty() || layer->GetColumnCount() > 0);
}

// Warns when an earlier contract of the run already wrote the file about to be written.
void WarnOnSharedFileName(MorlendRun& run, const char* contract_id) {
  const std::string id = contract_id != nullptr ? contract_id : "";
  const auto [entry, is_new] = run.m_WrittenFiles.emplace(g_szConFileName, id);
  if (!is_new) {
    ReportWarning("Contract %s is written to %s, which already holds contract %s of this run",
                  id.c_str(), g_szConFileName, entry->second.c_str());
    entry->second = id;
  }
}

// The steps of one contract after it was read; true when its contract file was written.
bool WriteContract(MorlendRun& run, TimestampFile& timestamps, CContract& contract) {
  morlend::ScriptHooks& hooks = run.m_Hooks;
  hooks.ScriptCallContract(morlend::kHookPostReadProp, &contract);
  if (!MatchContIDFilter(contract.pszContractID)) return false;
  SetFlag(&contract.m_wFlags, kContractSecondLayer, HasSecondLayer(contract) ? 1 : 0);
  RecalcContract(contract);
  MakeConFileName(g_szConFileName, contract.pszContractID);
  timestamps.Update(contract.pszContractID, contract.dDateGenerated);
  if (hooks.ScriptCallContract(morlend::kHookSkipCont, &contract) != 0) return false;
  hooks.ScriptCallContract(morlend::kHookPreWriteProp, &contract);
  WarnOnSharedFileName(run, contract.pszContractID);
  LogPrint("Writing Contract File : %s\n", g_szConFileName);
  const int status = WriteCon(contract, g_szConFileName);
  // LogFatal begins the message with "Error: " itself.
  if (status != kConOk) LogFatal("%s", ConErrorText(status, false));
  hooks.ScriptCallContract(morlend::kHookPostWriteProp, &contract);
  return true;
}

}  // namespace

int ProcessContracts(MorlendRun& run, const char* pass_file_name, const CContract& template_contract,
                     int* written) {
  const std::unique_ptr<TextModeFile> file = OpenTextModeFile(pass_file_name);
  if (!file) LogFatal("Unable to open Input file %s.  Type MORLEND /? for help.", pass_file_name);
  g_lLineNumber = 1;
  PassFileReader reader(run.m_Config);
  TimestampFile timestamps(run.m_strTimestampPath);
  CurrentContract current(run.m_Hooks);
  int passes = 0;
  int files = 0;
  for (;; ++passes) {
    CContract& contract = current.New(template_contract);
    run.m_Hooks.ScriptCall(morlend::kHookPreReadProp);
    const int result = ReadContract(reader, *file, contract, passes == 0);
    if (result == kPassFileEnded) break;
    if (result != kContractRefused && WriteContract(run, timestamps, contract)) ++files;
  }
  current.Delete();
  timestamps.Finish();
  if (written != nullptr) *written = files;
  return passes;
}
