// The error list's printout.
#include "editor/core/error_printout.h"

#include "contract/helpers/dates.h"
#include "editor/core/record_text.h"
#include "report/spooler/spooler.h"

namespace editor {
namespace {

// FormatDate's code for the default form, 01-31-99.
constexpr int kDefaultDateCode = 0;

}  // namespace

// All output has to fall between SpoolOpen and SpoolClose, and the result is whatever SpoolClose
// returns. With nEntries 0 the loop body never runs, so the header lines are printed alone.
bool PrintErrorList(PrintDevice& device, const CContract& contract, ErrorEntry* const* ppEntries, int nEntries) {
  SpoolOpen(kSpoolPrinter | kSpoolCreateFont, &device);
  char szDate[kDateTextSize];
  SpoolPrintf("\n");
  SpoolPrintf("    Prime ID: %s - %s\n", TextOrEmpty(contract.pszPrimeID), TextOrEmpty(contract.pszPrimeName));
  SpoolPrintf(" Contract ID: %s\n", TextOrEmpty(contract.pszContractID));
  SpoolPrintf("  Letting ID: %s\n", TextOrEmpty(contract.pszLettingID));
  SpoolPrintf("Letting Date: %s\n", FormatDate(szDate, contract.dLetingDate, kDefaultDateCode));
  SpoolPrintf("  Call Order: %s\n", TextOrEmpty(contract.pszCallOrder));
  SpoolPrintf("\n\n\n");
  // The message is passed as an argument rather than as the format, so a '%' in its text is not
  // taken for a conversion.
  for (int i = 0; i < nEntries; ++i) SpoolPrintf("%s\n", TextOrEmpty(ppEntries[i]->pszText));
  return SpoolClose(true);
}

}  // namespace editor
