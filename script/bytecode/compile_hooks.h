// Where the compiler hands its output: five replaceable hooks, filled by the engine with the
// in-memory sinks or by a tool that writes a bin file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace script::bytecode {

// The hook slots, numbered as SetCompileFunction numbers them.
enum CompileHookSlot : int {
  kHookRecordTag = 1,      // a 16-bit record tag (the header tag at the start of a compile)
  kHookFunctionDone = 2,   // a function's code is complete in the code buffer
  kHookGlobalsBegin = 3,   // the unit's global data size in bytes
  kHookGlobalsAppend = 4,  // a piece of the global data
  kHookGlobalsEnd = 5,     // the global data is complete
};

// The tag handed to slot 1 at the start of every compile (a bin file's header).
inline constexpr std::uint16_t kBinFileHeaderTag = 0xD2C2;

// The five hooks. An empty one does nothing.
struct CompileHooks {
  std::function<void(std::uint16_t tag)> recordTag;
  // The name and the code buffer up to its current length.
  std::function<void(const std::string& name, std::span<const std::uint8_t> code)> functionDone;
  std::function<void(std::uint32_t size)> globalsBegin;
  std::function<void(std::span<const std::uint8_t> bytes)> globalsAppend;
  std::function<void()> globalsEnd;
};

// The engine's hook slots: what a compile started by the engine hands its output to.
CompileHooks& ModuleCompileHooks();

}  // namespace script::bytecode
