// The frame words of a call as a host function or built-in sees them at the top of the stack,
// and the argument layout they describe.
#pragma once

#include <cstdint>

#include "script/vm/vm_access.h"
#include "script/vm/vm_limits.h"

namespace script::vm {

// The type code of an argument (0 long, 1 double, 2 char, 3 short, 4 anything else); arguments
// from the eleventh on have none and count as one word.
inline int ArgumentTypeCode(std::int32_t typeWord, std::int64_t k) {
  if (k < 0 || k >= kTypedArguments) return 0;
  return (static_cast<std::uint32_t>(typeWord) >> (3 * k)) & 7;
}

inline constexpr int kDoubleTypeCode = 1;

// Stack words an argument of a type code takes.
inline int ArgumentWords(int typeCode) { return typeCode == kDoubleTypeCode ? 2 : 1; }

// The count word's fields.
inline int WrittenArguments(std::int32_t countWord) { return countWord & 0xFF; }
inline int PassedArguments(std::int32_t countWord) { return (countWord >> 8) & 0xFF; }
inline int ArgumentWordCount(std::int32_t countWord) { return (countWord >> 16) & 0xFF; }

// The three frame words on top of the stack at a CALLX.
struct HostFrame {
  std::int64_t top = 0;  // iSP at the call
  std::int32_t sizeWord = 0;
  std::int32_t countWord = 0;
  std::int32_t typeWord = 0;

  // The index of the call's first return word.
  std::int64_t ReturnIndex() const { return top + 1 + sizeWord; }
  // The index just above argument 0.
  std::int64_t ArgumentsTop() const { return top - 3; }
};

// Reads the frame words of the host call being made.
inline HostFrame ReadHostFrame(Vm& vm) {
  if (vm.iSP < 3) StackUnderflow();
  HostFrame frame;
  frame.top = vm.iSP;
  frame.sizeWord = vm.stack[vm.iSP - 1];
  frame.countWord = vm.stack[vm.iSP - 2];
  frame.typeWord = vm.stack[vm.iSP - 3];
  return frame;
}

// Stores a word in the call's return words (offset 0 the first), which must lie among the words
// the call placed; for a call without return words that is a frame word the caller drops.
inline void StoreReturnWord(Vm& vm, const HostFrame& frame, std::int64_t offset,
                            std::int32_t word) {
  std::int64_t index = frame.ReturnIndex() + offset;
  if (index >= frame.top) BadStackIndex(index);
  StackWord(vm, index) = word;
}

}  // namespace script::vm
