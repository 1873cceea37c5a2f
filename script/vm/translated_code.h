// The form the run loop executes: each instruction of a code object decoded once, with its
// operands in place and its branch targets as instruction indexes, and frequent sequences
// marked to run as one step.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace script::vm {

// One decoded instruction. Every instruction of the code keeps its own entry, so a branch into
// the middle of a fused sequence runs the rest of it one by one.
struct Insn {
  const void* handler = nullptr;  // where the run loop goes for this entry (kind)
  std::uint16_t kind = 0;         // a handler kind (handler_kinds.h)
  std::uint16_t plainKind = 0;    // the kind of this instruction alone
  std::uint32_t at = 0;           // the instruction's byte position
  std::int32_t a = 0;  // the first operand (of the first instruction when fused); at an end
                       // entry, 1 when it stands at a truncated instruction
  std::int32_t b = 0;  // the second: another frame index, a literal, a double's high word
  std::int32_t c = 0;  // the frame index a fused sequence stores to; a call's own index
  std::uint32_t target = 0;       // a branch's instruction index
};

// A SWITCH table with its targets as instruction indexes.
struct SwitchTable {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cases;  // key, target
  std::uint32_t otherwise = 0;  // the default, or the instruction after the table
};

struct TranslatedCode {
  std::vector<Insn> insns;  // the instructions, then the end entries
  std::vector<SwitchTable> switches;
  bool threaded = false;  // handler addresses filled in by the run loop
};

}  // namespace script::vm
