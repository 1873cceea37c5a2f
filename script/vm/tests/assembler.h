// A small assembler for hand-written bytecode, built on the opcode table, with the calling
// convention's prologue, epilogue and call sequences.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "script/bytecode/opcodes.h"

namespace script::vm::testing {

using bytecode::Op;
using bytecode::OpByte;
using bytecode::TypedOp;
using bytecode::ValueKind;

// Frame words of the calling convention.
inline constexpr int kArgumentFrameWords = 3;  // type, count and size words

// The count word of a call: written and passed arguments, argument words.
constexpr std::int32_t CountWord(int written, int passed, int words) {
  return written | (passed << 8) | (words << 16);
}

class Assembler {
 public:
  // A position to jump to, bound once.
  struct Label {
    int id;
  };

  Assembler& Emit(Op op) { return Byte(OpByte(op)); }
  Assembler& Emit(Op base, ValueKind type) { return Byte(TypedOp(base, type)); }
  Assembler& Byte(std::uint8_t value) {
    m_code.push_back(value);
    return *this;
  }
  Assembler& I16(int value) {
    auto word = static_cast<std::uint16_t>(value);
    return Byte(word & 0xFF).Byte(word >> 8);
  }
  Assembler& U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte((value >> shift) & 0xFF);
    return *this;
  }
  Assembler& F64(double value) {
    std::uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    for (std::uint8_t b : bytes) Byte(b);
    return *this;
  }
  Assembler& Name(const std::string& name) {
    for (char c : name) Byte(static_cast<std::uint8_t>(c));
    return Byte(0);
  }

  // Literals.
  Assembler& Lit(std::int32_t value) { return Emit(Op::kLit32).U32(static_cast<std::uint32_t>(value)); }
  Assembler& LitD(double value) { return Emit(Op::kLit64).F64(value); }

  // An instruction with a frame index or an absolute address.
  Assembler& Local(Op base, ValueKind type, int index) { return Emit(base, type).I16(index); }
  Assembler& Absolute(Op base, ValueKind type, std::uint32_t address) {
    return Emit(base, type).U32(address);
  }

  Label NewLabel() {
    m_labels.push_back(-1);
    return Label{static_cast<int>(m_labels.size()) - 1};
  }
  Assembler& Bind(Label label) {
    m_labels[label.id] = static_cast<int>(m_code.size());
    return *this;
  }
  // A jump whose offset counts from the end of the instruction.
  Assembler& Jump(Op op, Label label) {
    Emit(op);
    m_fixups.push_back({static_cast<int>(m_code.size()), label.id});
    return I16(0);
  }

  // Function entry with that many local words, and the matching end.
  Assembler& Enter(int locals) {
    Emit(Op::kPushSf).Emit(Op::kPushSp).Emit(Op::kPopSf);
    return Emit(Op::kResv).I16(locals);
  }
  Assembler& Leave(int locals) { return Emit(Op::kDrop).I16(locals).Emit(Op::kPopSf); }
  // Stores the value on top (one word) in the first return word.
  Assembler& ReturnLong() {
    return Local(Op::kLdLoc, ValueKind::kLong, -2).Emit(Op::kStLocX, ValueKind::kLong);
  }
  Assembler& ReturnDouble() {
    return Local(Op::kLdLoc, ValueKind::kLong, -2).Emit(Op::kStLocX, ValueKind::kDouble);
  }

  // The frame words of a call whose arguments are already pushed; then the call and the drop.
  Assembler& FrameWords(std::int32_t typeWord, std::int32_t countWord, int returnWords) {
    int words = (countWord >> 16) & 0xFF;
    Lit(typeWord).Lit(countWord);
    return Lit(-(returnWords + words + kArgumentFrameWords + 1));
  }
  Assembler& CallName(const std::string& name, std::int32_t typeWord, std::int32_t countWord,
                      int returnWords) {
    FrameWords(typeWord, countWord, returnWords).Emit(Op::kCallN).Name(name);
    return Emit(Op::kDrop).I16(((countWord >> 16) & 0xFF) + kArgumentFrameWords);
  }
  Assembler& CallHost(int id, std::int32_t typeWord, std::int32_t countWord, int returnWords) {
    FrameWords(typeWord, countWord, returnWords).Emit(Op::kCallX).I16(id);
    return Emit(Op::kDrop).I16(((countWord >> 16) & 0xFF) + kArgumentFrameWords);
  }

  std::vector<std::uint8_t> Code() const {
    std::vector<std::uint8_t> code = m_code;
    for (const Fixup& fixup : m_fixups) {
      auto offset = static_cast<std::uint16_t>(m_labels[fixup.label] - (fixup.at + 2));
      code[fixup.at] = offset & 0xFF;
      code[fixup.at + 1] = offset >> 8;
    }
    return code;
  }

 private:
  struct Fixup {
    int at;
    int label;
  };
  std::vector<std::uint8_t> m_code;
  std::vector<int> m_labels;
  std::vector<Fixup> m_fixups;
};

}  // namespace script::vm::testing
