// The printf family's format interpreter: each conversion takes the next script argument by its
// type code, so a mismatch is found instead of reading the wrong words.
#pragma once

#include <string>

#include "script/vm/host_adapter.h"

namespace script::host {

// The text of the format with the arguments. A conversion whose argument is missing or of another
// type, "%n", a length modifier other than h or l, or a field wider than kMaxFieldWidth stops the
// run. "%p" prints the script address as eight hex digits; "%s" of null prints "(null)".
std::string FormatScriptText(const char* format, const vm::HostArgs& arguments);

// Field widths and precisions above this are script faults, not output anyone wants.
inline constexpr int kMaxFieldWidth = 4096;

}  // namespace script::host
