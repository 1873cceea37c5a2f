// The in-memory sinks of the compile hooks: each finished function is filed in the directory,
// each unit's global data becomes a block of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>

#include "script/bytecode/compile_hooks.h"
#include "script/vm/vm_state.h"

namespace script::vm {

// A function for one of the five hook slots; slot k takes alternative k - 1.
using CompileHook = std::variant<decltype(bytecode::CompileHooks::recordTag),
                                 decltype(bytecode::CompileHooks::functionDone),
                                 decltype(bytecode::CompileHooks::globalsBegin),
                                 decltype(bytecode::CompileHooks::globalsAppend),
                                 decltype(bytecode::CompileHooks::globalsEnd)>;

// Stores the function in hook slot 1 to 5; any other slot, or a function of another slot's kind,
// stops the run.
void SetCompileFunction(bytecode::CompileHooks& hooks, CompileHook function, int slot);

// Fills the five slots with the sinks below, working on the VM.
void InstallMemorySinks(Vm& vm, bytecode::CompileHooks& hooks);

// Files a copy of the function's code under its name, without global data yet.
void FunctionSink(Vm& vm, const std::string& name, std::span<const std::uint8_t> code);

// Starts a zero-filled global data block of size bytes.
void GlobalsBegin(Vm& vm, std::uint32_t size);

// Copies the bytes to the block's fill position and advances it.
void GlobalsAppend(Vm& vm, std::span<const std::uint8_t> bytes);

// Gives the finished block to every function that has none yet.
void GlobalsEnd(Vm& vm);

// A new zero-filled global data block holding a copy of the bytes at its start, mapped in the
// address space; it lives as long as the VM.
GlobalBlock* NewGlobalBlock(Vm& vm, std::uint32_t size, std::span<const std::uint8_t> bytes);

}  // namespace script::vm
