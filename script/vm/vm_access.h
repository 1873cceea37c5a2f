// Checked access to the VM's stack words and to script memory, for the run loop, the built-ins
// and the host adapters.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "script/vm/address_space.h"
#include "script/vm/vm_limits.h"
#include "script/vm/vm_state.h"

namespace script::vm {

// The run stops with these.
[[noreturn]] void StackOverflow();
[[noreturn]] void StackUnderflow();
[[noreturn]] void BadStackIndex(std::int64_t index);

// The stack word at an index, which must lie inside the stack.
inline std::int32_t& StackWord(Vm& vm, std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(vm.stack.size())) BadStackIndex(index);
  return vm.stack[static_cast<std::size_t>(index)];
}

// The global data block that addresses below the global window mean right now.
inline GlobalBlock* CurrentGlobals(const Vm& vm) {
  return vm.calls.empty() ? nullptr : vm.calls.back().globals;
}

// The bytes of [address, address + length) for an access, checked against their region:
// the running function's global block below the global window, else the stack or another region.
inline std::uint8_t* DataAt(Vm& vm, GlobalBlock* globals, std::uint32_t address,
                            std::uint64_t length, Access access) {
  if (address < kGlobalWindow) {
    if (globals != nullptr && address + length <= globals->bytes.size()) {
      return globals->bytes.data() + address;
    }
    BadAddress(address, length);
  }
  std::uint64_t offset = address - vm.stackAddress;
  std::uint64_t stackBytes = vm.stack.size() * sizeof(std::int32_t);
  if (offset < stackBytes && length <= stackBytes - offset) {
    return reinterpret_cast<std::uint8_t*>(vm.stack.data()) + offset;
  }
  return vm.memory.Resolve(address, length, access);
}

// The address as every function sees it: a global's offset becomes its block's region address;
// 0 stays 0, and so does any address when the function has no global data.
inline std::uint32_t AbsoluteAddress(const GlobalBlock* globals, std::uint32_t address) {
  if (address == 0 || address >= kGlobalWindow || globals == nullptr) return address;
  return globals->address + address;
}

// The bytes from the address to the end of its region.
std::span<std::uint8_t> DataToRegionEnd(Vm& vm, std::uint32_t address, Access access);

// The NUL-terminated text at a script address (without the NUL); the NUL must lie in the same
// region.
std::string_view TextAt(Vm& vm, std::uint32_t address);

// A value of type T read from or written to script memory.
template <typename T>
T Load(Vm& vm, GlobalBlock* globals, std::uint32_t address) {
  T value;
  std::memcpy(&value, DataAt(vm, globals, address, sizeof(T), Access::kRead), sizeof(T));
  return value;
}
template <typename T>
void Store(Vm& vm, GlobalBlock* globals, std::uint32_t address, T value) {
  std::memcpy(DataAt(vm, globals, address, sizeof(T), Access::kWrite), &value, sizeof(T));
}

// A double from two stack words, the low half at the lower index, and back.
inline double WordsToDouble(const std::int32_t* low) {
  double value;
  std::memcpy(&value, low, sizeof value);
  return value;
}
inline void DoubleToWords(double value, std::int32_t* low) {
  std::memcpy(low, &value, sizeof value);
}

}  // namespace script::vm
