// Loading compiled functions and their global data from a bin file.
#pragma once

#include <cstdint>

#include "script/vm/vm_state.h"

namespace script::vm {

// Record tags of the format, all 16-bit little-endian; the header is bytecode::kBinFileHeaderTag.
inline constexpr std::uint16_t kBinFunctionTag = 0xBBBB;
inline constexpr std::uint16_t kBinGlobalsTag = 0xCCCC;
inline constexpr std::uint16_t kBinRecordEndTag = 0xFFFF;
inline constexpr std::uint16_t kBinFileEndTag = 0;

// What LoadBinFile gives.
enum BinLoadStatus : int {
  kBinLoaded = 0,
  kBinCannotOpen = 1,
  kBinNotBinFile = 2,
  kBinUnknownTag = 3,
};

// Files every function of the bin file (replacing same-named ones) and gives them the global
// data that follows them; functions with no global data record after them share that of the
// directory's first function. A record cut short or not closed by its end tag stops the run;
// functions filed before a failure stay.
int LoadBinFile(Vm& vm, const char* path);

}  // namespace script::vm
