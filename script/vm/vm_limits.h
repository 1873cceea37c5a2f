// The limits of the virtual machine, each with its reason.
#pragma once

#include <cstddef>
#include <cstdint>

namespace script::vm {

// Script addresses below this are offsets into the running function's global data block, so a
// block can hold at most this many bytes.
inline constexpr std::uint32_t kGlobalWindow = 0x10000;

// Where the regions above the global window start; the gap below catches small offsets from a
// null or global pointer that were meant for another region.
inline constexpr std::uint32_t kFirstRegionAddress = 0x00100000;

// Unmapped bytes left after every region, so a pointer just past one never lands in the next.
inline constexpr std::uint32_t kRegionGuardBytes = 16;

// Handles (files, lists, the contract, function records) are numbered from here: values that no
// load or store can reach, because no region is ever mapped at or above it.
inline constexpr std::uint32_t kHandleBase = 0xF0000000;

// The stack is one region of the address space; its words are counted in 32-bit ints by the
// frame instructions, so it must fit below the handle range with room for other regions.
inline constexpr std::int32_t kMaxStackWords = 0x01000000;

// Bin file function names: the loader's name buffer held 127 characters and a NUL.
inline constexpr std::size_t kMaxBinNameChars = 127;

// Only bits 16-23 of a count word give the number of argument words.
inline constexpr int kMaxArgumentWords = 255;

// Arguments from the eleventh on have no type code in the type word.
inline constexpr int kTypedArguments = 10;

}  // namespace script::vm
