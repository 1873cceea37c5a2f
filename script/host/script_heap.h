// Copies of host texts in the script heap, which the script owns and may free.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/vm/vm_state.h"

namespace script::host {

// A NUL-terminated heap copy of the text; its script address.
std::uint32_t HeapText(vm::Vm& vm, std::string_view text);

// The absolute script address of an address argument (a global offset becomes its block's).
std::uint32_t ArgumentAddress(const vm::Vm& vm, std::uint32_t address);

}  // namespace script::host
