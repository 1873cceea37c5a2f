// The hook slots and the sinks that fill the directory and the global data blocks.
#include "script/vm/code_sinks.h"

#include <algorithm>

#include "contract/helpers/fatal_error.h"
#include "script/vm/vm_limits.h"

namespace script::vm {

void SetCompileFunction(bytecode::CompileHooks& hooks, CompileHook function, int slot) {
  if (slot < bytecode::kHookRecordTag || slot > bytecode::kHookGlobalsEnd) {
    FatalError("Unknown fn id in SetCompileFunction [%d]", slot);
  }
  // Checked before std::get below, which would throw on a variant holding another alternative.
  if (static_cast<int>(function.index()) != slot - bytecode::kHookRecordTag) {
    FatalError("Compile hook of another kind for slot %d", slot);
  }
  switch (slot) {
    case bytecode::kHookRecordTag: hooks.recordTag = std::get<0>(std::move(function)); break;
    case bytecode::kHookFunctionDone: hooks.functionDone = std::get<1>(std::move(function)); break;
    case bytecode::kHookGlobalsBegin: hooks.globalsBegin = std::get<2>(std::move(function)); break;
    case bytecode::kHookGlobalsAppend: hooks.globalsAppend = std::get<3>(std::move(function)); break;
    default: hooks.globalsEnd = std::get<4>(std::move(function)); break;
  }
}

// The functions capture the VM by reference, so it must outlive the hooks. Each alternative is
// chosen by index, so the kind does not depend on which function types a lambda happens to convert
// to.
void InstallMemorySinks(Vm& vm, bytecode::CompileHooks& hooks) {
  using Hooks = bytecode::CompileHooks;
  SetCompileFunction(hooks, CompileHook(std::in_place_index<0>, [](std::uint16_t) {}),
                     bytecode::kHookRecordTag);
  SetCompileFunction(hooks,
                     CompileHook(std::in_place_index<1>,
                                 decltype(Hooks::functionDone)(
                                     [&vm](const std::string& name,
                                           std::span<const std::uint8_t> code) {
                                       FunctionSink(vm, name, code);
                                     })),
                     bytecode::kHookFunctionDone);
  SetCompileFunction(
      hooks, CompileHook(std::in_place_index<2>, [&vm](std::uint32_t size) { GlobalsBegin(vm, size); }),
      bytecode::kHookGlobalsBegin);
  SetCompileFunction(hooks,
                     CompileHook(std::in_place_index<3>,
                                 [&vm](std::span<const std::uint8_t> bytes) {
                                   GlobalsAppend(vm, bytes);
                                 }),
                     bytecode::kHookGlobalsAppend);
  SetCompileFunction(hooks, CompileHook(std::in_place_index<4>, [&vm] { GlobalsEnd(vm); }),
                     bytecode::kHookGlobalsEnd);
}

// The null global data marks the function as still waiting; GlobalsEnd fills it in, so a unit's
// functions must be filed before its global data is finished.
void FunctionSink(Vm& vm, const std::string& name, std::span<const std::uint8_t> code) {
  vm.functions.AddFunction(name, CodeRef::Make(code), nullptr);
}

GlobalBlock* NewGlobalBlock(Vm& vm, std::uint32_t size, std::span<const std::uint8_t> bytes) {
  if (size > kGlobalWindow) {
    FatalError("Global data of %u bytes exceeds %u bytes", size, kGlobalWindow);
  }
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.assign(size, 0);
  // Fewer bytes than size leave the rest zero, and surplus bytes are dropped: 3 bytes in a block
  // of 8 leave 5 zeros.
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), size), block->bytes.begin());
  // The address space keeps this raw pointer, so the vector must have its final size before the
  // mapping and must not be resized later. Moving the unique_ptr afterwards leaves the block where
  // it is.
  block->address = vm.memory.Map(block->bytes.data(), size, RegionKind::kGlobals, true);
  vm.globalBlocks.push_back(std::move(block));
  return vm.globalBlocks.back().get();
}

void GlobalsBegin(Vm& vm, std::uint32_t size) {
  vm.globalsSink = GlobalsUnderConstruction{NewGlobalBlock(vm, size, {}), 0};
}

void GlobalsAppend(Vm& vm, std::span<const std::uint8_t> bytes) {
  GlobalsUnderConstruction& sink = vm.globalsSink;
  // A null block means no GlobalsBegin came first. As fill never passes the block's size, the
  // subtraction cannot wrap: with 10 bytes announced and 6 filled, 4 more fit and 5 stop the run.
  if (sink.block == nullptr || bytes.size() > sink.block->bytes.size() - sink.fill) {
    FatalError("Global data exceeds its announced size");
  }
  std::copy(bytes.begin(), bytes.end(), sink.block->bytes.begin() + sink.fill);
  sink.fill += static_cast<std::uint32_t>(bytes.size());
}

void GlobalsEnd(Vm& vm) {
  // A block filled only in part is accepted, its tail still zero. The reset below makes a further
  // append stop the run until the next GlobalsBegin.
  vm.functions.SetGlobalsBase(vm.globalsSink.block);
  vm.globalsSink = GlobalsUnderConstruction{};
}

}  // namespace script::vm
