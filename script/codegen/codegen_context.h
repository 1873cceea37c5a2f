// The state of code generation for one compilation unit, handed to every phase after the parser.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "script/bytecode/compile_hooks.h"
#include "script/frontend/compile_context.h"

namespace script::codegen {

// Optimisation flag bits.
enum OptFlag : std::int32_t {
  kOptMergeStack = 1,      // merge RESV/DROP, turn a store-and-keep plus DROP into a store-and-pop
  kOptShortenLiterals = 2,
  kOptFuseStores = 4,      // literal address, LADDR/XADDR, PUTIND, DROP into one direct store
};
inline constexpr std::int32_t kDefaultOptFlags = 0xFF;

// One function's code must fit here.
inline constexpr std::size_t kCodeBufferSize = 16384;
// Instructions the peephole looks back over.
inline constexpr int kPeepholeWindow = 4;
// Script addresses below 0x10000 are global-data offsets, and a bin file stores the block's size
// in 16 bits: the block cannot grow beyond this.
inline constexpr std::int32_t kMaxGlobalDataSize = 0xFFFF;
// The count word has eight bits for the argument words.
inline constexpr std::int32_t kMaxArgumentWords = 255;
// Only the first ten arguments have a type code; a host function finds a double by it.
inline constexpr int kTypedArguments = 10;

struct Label {
  bool defined = false;
  std::int32_t target = 0;
  std::vector<std::int32_t> fixups;  // positions of 16-bit operands waiting for the target
};

struct Emitter {
  std::array<std::uint8_t, kCodeBufferSize> code{};
  std::int32_t ip = 0;
  std::int32_t window[kPeepholeWindow] = {};  // positions, newest first; 0 is empty
};

// An item of the global data block: a variable's declarator, or literal bytes.
struct DataItem {
  ParseNode* declarator = nullptr;
  std::string bytes;
  bool isFiller = false;
  std::int32_t offset = 0;
  std::int32_t size = 0;
};

struct GlobalData {
  std::vector<DataItem> items;  // in offset order
  std::int32_t size = 0;
  std::int32_t written = 0;
};

struct SwitchCase {
  std::int32_t value;
  Label* label;
};

struct SwitchRecord {
  std::vector<SwitchCase> cases;
  Label* defaultLabel = nullptr;
};

// Per function: the return label, the loop label stacks and the switch stack.
struct FunctionState {
  Label* returnLabel = nullptr;
  std::vector<Label*> continueLabels;
  std::vector<Label*> breakLabels;
  std::vector<SwitchRecord> switches;
  std::deque<Label> labels;  // every label of the function
};

struct CodeGen {
  CodeGen(CompileContext& context, bytecode::CompileHooks& compileHooks, std::int32_t flags = kDefaultOptFlags)
      : ctx(context), hooks(compileHooks), optFlags(flags) {}
  CodeGen(const CodeGen&) = delete;
  CodeGen& operator=(const CodeGen&) = delete;

  std::int32_t MaxAlign() const { return ctx.options.maxStructAlign; }

  CompileContext& ctx;
  bytecode::CompileHooks& hooks;
  std::int32_t optFlags;
  TypeNode* returnType = nullptr;  // of the function being checked
  Emitter emitter;
  GlobalData globals;
  FunctionState function;
};

}  // namespace script::codegen
