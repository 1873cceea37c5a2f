// Heap copies of host texts.
#include "script/host/script_heap.h"

#include <cstring>

#include "contract/helpers/fatal_error.h"
#include "script/vm/vm_access.h"

namespace script::host {

std::uint32_t HeapText(vm::Vm& vm, std::string_view text) {
  // The size with its NUL must fit 32 bits; a length of UINT32_MAX would wrap to 0.
  if (text.size() >= UINT32_MAX) FatalError("Text too long for the script heap");
  auto size = static_cast<std::uint32_t>(text.size() + 1);
  std::uint32_t address = vm.memory.AllocateHeap(size);
  // Only the characters are copied; the closing NUL is the last byte of the zero-filled block.
  std::memcpy(vm.memory.Resolve(address, size, vm::Access::kWrite), text.data(), text.size());
  return address;
}

// Null and empty stay distinct: "" gets a block of one byte, null gets address 0.
std::uint32_t HeapCopy(vm::Vm& vm, const char* text) {
  return text == nullptr ? 0 : HeapText(vm, text);
}

std::uint32_t ArgumentAddress(const vm::Vm& vm, std::uint32_t address) {
  return vm::AbsoluteAddress(vm::CurrentGlobals(vm), address);
}

}  // namespace script::host
