// con_summary: one line per contract file naming what it holds, read back as the editor reads it.
#include <cstdio>
#include <memory>

#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"

namespace {

// Section headings stand in m_Items beside the real items and differ only by the kItemSection
// flag, so the caller subtracts this count from GetSize(): six entries with two flagged print as
// items 4, sections 2.
int CountSections(const CContract& contract) {
  int sections = 0;
  for (int i = 0; i < contract.m_Items.GetSize(); ++i)
    sections += IsFlagSet(contract.m_Items.GetAt(i)->m_wFlags, kItemSection) ? 1 : 0;
  return sections;
}

void PrintSummary(const char* path, const CContract& contract) {
  const CWinMeta* prime = contract.GetWinMeta();
  // Without a WinMeta the row count is 0, which also keeps the loop below from touching the null
  // pointer.
  const int rows = prime != nullptr ? prime->m_Rows.GetSize() : 0;
  int sub_items = 0;
  for (int i = 0; i < rows; ++i) sub_items += prime->m_Rows.GetAt(i)->GetSubItemCount();
  const int sections = CountSections(contract);
  // The layer counts only when its flag is set; the pointer may still be null then, so the print
  // tests it again.
  const CWinMeta* data = IsFlagSet(contract.m_wFlags, kContractSecondLayer) ? contract.m_pWinMeta2.get() : nullptr;
  std::printf("  %s: contract %s; items %d, sections %d, subcontractors %d, sub-items %d, sites %d, "
              "notes %d, report sections %d, data-screen fields %d\n",
              path, contract.pszContractID != nullptr ? contract.pszContractID : "",
              contract.m_Items.GetSize() - sections, sections, rows, sub_items,
              contract.m_Sites.GetSize(), contract.m_Notes.GetSize(), contract.m_Plates.GetCount(),
              data != nullptr ? data->GetColumnCount() : 0);
}

}  // namespace

int main(int argc, char** argv) {
  int exit_code = 0;
  for (int i = 1; i < argc; ++i) {
    std::unique_ptr<CContract> contract;
    const int status = ReadCon(contract, argv[i]);
    // Both the status and the pointer must be good before the contract is dereferenced. A file
    // that fails sets exit code 1 for the whole run, but the remaining files are still summarised.
    if (status != kConOk || !contract) {
      std::printf("  %s: %s\n", argv[i], ConErrorText(status, false));
      exit_code = 1;
      continue;
    }
    PrintSummary(argv[i], *contract);
  }
  return exit_code;
}
