// The printout of the error list: the contract's header lines, then one line per message, through
// the page spooler onto a print device.
#pragma once

#include "contract/checks/error_list.h"
#include "contract/records/contract.h"
#include "platform/print_device.h"

namespace editor {

// Prints the header and the entries' texts in list order; false when the device failed.
bool PrintErrorList(PrintDevice& device, const CContract& contract, ErrorEntry* const* ppEntries, int nEntries);

}  // namespace editor
