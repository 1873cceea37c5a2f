// The module-level machine and the host's stack operations on it.
#include "script/vm/script_vm.h"

#include "contract/helpers/fatal_error.h"
#include "script/vm/vm_access.h"

namespace script::vm {

// Holds the engine's single machine, built on the first call, and lets the host work on its stack.
// iSP is the index of the next free word, so pushes write there and count up. After VMShutdown the
// stack has no words, and a push overflows until VMAllocStack runs again.
Vm& ModuleVm() {
  static Vm vm;
  return vm;
}

void VMAllocStack(Vm& vm, std::int32_t words) {
  if (words < 0 || words > kMaxStackWords) {
    FatalError("Bad stack size %d (at most %d words)", words, kMaxStackWords);
  }
  // The old region goes first, since assign may move the words it points to.
  if (vm.stackAddress != 0) vm.memory.Unmap(vm.stackAddress);
  vm.stack.assign(static_cast<std::size_t>(words), 0);
  vm.stackAddress = vm.memory.Map(reinterpret_cast<std::uint8_t*>(vm.stack.data()),
                                  static_cast<std::uint32_t>(words) * 4, RegionKind::kStack, true);
  vm.iSP = 0;
  vm.iSF = 0;
}

void VMShutdown(Vm& vm) {
  vm.hosts.FreeInternals();
  vm.calls.clear();
  vm.functions.FreeFunctions();
  vm.globalsSink = GlobalsUnderConstruction{};
  vm.globalBlocks.clear();
  vm.handles.Clear();
  vm.memory.Clear();
  vm.stack.clear();
  vm.stack.shrink_to_fit();
  // With 0 here, the next VMAllocStack won't unmap a region that memory.Clear already dropped.
  vm.stackAddress = 0;
  vm.iSP = 0;
  vm.iSF = 0;
}

void VMPush(Vm& vm, std::int32_t word) {
  if (vm.iSP >= static_cast<std::int64_t>(vm.stack.size())) StackOverflow();
  vm.stack[vm.iSP++] = word;
}

std::int32_t VMPop(Vm& vm) {
  if (vm.iSP <= 0) StackUnderflow();
  return vm.stack[--vm.iSP];
}

// With iSP 5, n = 0 reads index 4 and n = 2 reads index 2.
std::int32_t VMPeek(Vm& vm, std::int32_t n) { return StackWord(vm, std::int64_t{vm.iSP} - 1 - n); }

void VMPushDouble(Vm& vm, double value) {
  std::int32_t words[2];
  DoubleToWords(value, words);
  VMPush(vm, words[0]);
  VMPush(vm, words[1]);
}

double VMPopDouble(Vm& vm) {
  std::int32_t words[2];
  // The second word was pushed last, so it comes off first.
  words[1] = VMPop(vm);
  words[0] = VMPop(vm);
  return WordsToDouble(words);
}

std::uint32_t VMToNative(const Vm& vm, std::uint32_t address) {
  return AbsoluteAddress(CurrentGlobals(vm), address);
}

}  // namespace script::vm
