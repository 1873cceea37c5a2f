// The stack's run-time stops and the region-bounded views of script memory.
#include "script/vm/vm_access.h"

#include "contract/helpers/fatal_error.h"

namespace script::vm {

void StackOverflow() { FatalError("VM stack overflow"); }

void StackUnderflow() { FatalError("VM stack underflow"); }

void BadStackIndex(std::int64_t index) {
  FatalError("Bad stack index %lld", static_cast<long long>(index));
}

std::span<std::uint8_t> DataToRegionEnd(Vm& vm, std::uint32_t address, Access access) {
  // This one-byte check comes before the size is worked out: an address at or past the end of the
  // global block stops the run here, so the subtraction below cannot wrap around.
  std::uint8_t* start = DataAt(vm, CurrentGlobals(vm), address, 1, access);
  std::uint64_t size = 0;
  if (address < kGlobalWindow) {
    size = CurrentGlobals(vm)->bytes.size() - address;
  } else if (address - vm.stackAddress < vm.stack.size() * sizeof(std::int32_t)) {
    // An address below the stack makes the unsigned difference wrap to a large number, which fails
    // the test above. With 1024 stack words, an address 16 bytes in leaves 4096 - 16 = 4080.
    size = vm.stack.size() * sizeof(std::int32_t) - (address - vm.stackAddress);
  } else {
    const Region* region = vm.memory.Find(address);
    size = region->size - (address - region->address);
  }
  return {start, static_cast<std::size_t>(size)};
}

std::string_view TextAt(Vm& vm, std::uint32_t address) {
  std::span<std::uint8_t> bytes = DataToRegionEnd(vm, address, Access::kRead);
  const void* nul = std::memchr(bytes.data(), 0, bytes.size());
  if (nul == nullptr) FatalError("Unterminated text at %8.8X", address);
  // The view points straight into script memory, so a later script store to those bytes changes
  // the text.
  return {reinterpret_cast<const char*>(bytes.data()),
          static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes.data())};
}

}  // namespace script::vm
