// The virtual machine's interface for the engine: the one module-level machine, its stack, and
// pushes and pops for building call frames from the host.
#pragma once

#include <cstdint>

#include "script/vm/vm_state.h"

namespace script::vm {

// The engine's machine.
Vm& ModuleVm();

// Replaces the stack with a zero-filled one of that many words.
void VMAllocStack(Vm& vm, std::int32_t words);

// Frees the host-function registry, the function directory, the stack and all script memory.
void VMShutdown(Vm& vm);

// Stack words for the host; n counts from the top (0 the top word).
void VMPush(Vm& vm, std::int32_t word);
std::int32_t VMPop(Vm& vm);
std::int32_t VMPeek(Vm& vm, std::int32_t n);
void VMPushDouble(Vm& vm, double value);
double VMPopDouble(Vm& vm);

// The address as the host and every other function see it: a global's offset in the running
// function's block becomes the block's own address; 0 stays 0.
std::uint32_t VMToNative(const Vm& vm, std::uint32_t address);

}  // namespace script::vm
