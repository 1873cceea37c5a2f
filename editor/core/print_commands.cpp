// Print and Print Preview.
#include "editor/core/print_commands.h"

#include "editor/core/command_ids.h"

namespace editor {

// Runs the steps before a print in a fixed order: the pending edit goes into the contract first,
// so that the save, the check and the report all include it. The contract is fetched last, and
// without one nothing is printed.
void PrintCommands::OnFilePrint() {
  if (!m_session.CommitPendingEdit()) return;
  if (m_settings.bPrintSave) m_session.Save();
  if (m_settings.bPrintCheck) m_session.RunCheck(false);
  CContract* pContract = m_session.Document().Contract();
  if (pContract != nullptr) PrintStandardReport(*pContract, m_host, m_ui);
}

bool PrintCommands::HandlesCommand(int nId) const { return nId == kCmdFilePrint || nId == kCmdFilePrintPreview; }

bool PrintCommands::OnCommand(int nId) {
  switch (nId) {
    case kCmdFilePrint: OnFilePrint(); return true;
    case kCmdFilePrintPreview:
      // Without a contract or a preview callback nothing opens, yet the command still counts as
      // handled.
      if (CContract* pContract = m_session.Document().Contract(); pContract != nullptr && m_showPreview) {
        m_showPreview(*pContract);
      }
      return true;
    default: return false;
  }
}

}  // namespace editor
