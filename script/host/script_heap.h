// Copies of host texts in the script heap, which the script owns and may free.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/vm/vm_state.h"

namespace script::host {

// A NUL-terminated heap copy of the text; its script address.
std::uint32_t HeapText(vm::Vm& vm, std::string_view text);

// A heap copy of a host text; 0 for null.
std::uint32_t HeapCopy(vm::Vm& vm, const char* text);

// The absolute script address of an address argument (a global offset becomes its block's).
std::uint32_t ArgumentAddress(const vm::Vm& vm, std::uint32_t address);

}  // namespace script::host
