// The instruction set of the macro language: the one table of opcodes that the code generator
// emits and the virtual machine runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace script::bytecode {

// What follows an opcode byte. Numbers are little-endian.
enum class OperandKind : std::uint8_t {
  kNone,
  kI16,     // signed 16 bits: frame index, jump offset, word count, host-function id
  kU32,     // 32 bits: absolute address or literal
  kU8,      // 8 bits, zero-extended
  kDouble,  // 8 bytes, an IEEE double
  kName,    // bytes up to and including a NUL
  kSwitch,  // i16 count, i16 hasDefault, count x {u32 key, i16 offset}, [i16 default offset]
};

// Bytes of a fixed-size operand; -1 for the kinds whose length depends on the bytes.
constexpr int OperandSize(OperandKind kind) {
  switch (kind) {
    case OperandKind::kNone: return 0;
    case OperandKind::kI16: return 2;
    case OperandKind::kU32: return 4;
    case OperandKind::kU8: return 1;
    case OperandKind::kDouble: return 8;
    case OperandKind::kName:
    case OperandKind::kSwitch: return -1;
  }
  return -1;
}

// The value type of a typed opcode, added to its group's base: the opcode's low two bits.
enum class ValueKind : std::uint8_t { kLong = 0, kDouble = 1, kChar = 2, kShort = 3 };

// Opcode bytes; for a typed row the byte of its .L form (the others follow it).
enum class Op : std::uint8_t {
  // control
  kNop = 0x00, kCallN = 0x01, kCallX = 0x02, kJmp = 0x03, kJz = 0x04, kJnz = 0x05,
  kJzk = 0x06, kJnzk = 0x07, kPushSf = 0x08, kPushSp = 0x09, kPopSf = 0x0A, kPush0 = 0x0B,
  kPush1 = 0x0C, kDup = 0x0D, kSwap = 0x0E,
  // store and pop, load (four types each)
  kStLoc = 0x10, kStLocX = 0x14, kStAbs = 0x18, kStInd = 0x1C,
  kLdLoc = 0x20, kLdLocX = 0x24, kLdAbs = 0x28, kLdInd = 0x2C,
  // literals
  kLit32 = 0x30, kLit64 = 0x31, kLit8 = 0x32, kLit16 = 0x33,
  // increment and decrement in place (four types each)
  kInc = 0x40, kDec = 0x48,
  // stack and conversions
  kResv = 0x50, kDrop = 0x51, kDtoL = 0x52, kLtoD = 0x53, kLAddr = 0x54, kXAddr = 0x55,
  kTruncC = 0x56, kTruncS = 0x57,
  // store keeping the value (four types each)
  kPutLoc = 0x60, kPutLocX = 0x64, kPutAbs = 0x68, kPutInd = 0x6C,
  // switch and blocks
  kSwitch = 0x70, kPushBlkLoc = 0x72, kPushBlkAbs = 0x73, kPopBlkLoc = 0x74,
  kPopBlkAbs = 0x75, kPopBlkLocX = 0x76, kPutBlkLoc = 0x77, kPutBlkAbs = 0x78,
  // comparisons (long, double)
  kGt = 0x80, kLt = 0x82, kGe = 0x84, kLe = 0x86, kEq = 0x88, kNe = 0x8A, kEqz = 0x8C,
  kNez = 0x8E,
  // arithmetic (long, double)
  kAdd = 0x90, kSub = 0x92, kMul = 0x94, kDiv = 0x96, kMod = 0x98, kNeg = 0x9A,
  // bitwise on words
  kShr = 0xA0, kShl = 0xA2, kAnd = 0xA4, kXor = 0xA6, kOr = 0xA8, kCpl = 0xAA,
  // logical (long, double) and pointer scaling
  kLAnd = 0xB0, kLOr = 0xB2, kLNot = 0xB4, kScl2 = 0xB8, kScl4 = 0xB9, kScl8 = 0xBA,
};

// How many opcodes one row of the table stands for.
enum class TypeForms : std::uint8_t {
  kOne,         // one opcode, no type
  kFourTypes,   // .L .D .C .S at base + 0 .. 3
  kLongDouble,  // .L at base, .D at base + 1
};

// One row: a mnemonic with its operand, standing for one opcode or a typed family.
struct OpcodeRow {
  Op base;
  const char* name;
  OperandKind operand;
  TypeForms forms;
};

// What one opcode byte is. An invalid byte has a null name.
struct OpcodeInfo {
  const char* name = nullptr;    // the row's mnemonic without type suffix
  const char* suffix = "";       // ".L", ".D", ".C", ".S" or ""
  OperandKind operand = OperandKind::kNone;
  Op base = Op::kNop;            // the row's base opcode
  TypeForms forms = TypeForms::kOne;
  ValueKind type = ValueKind::kLong;
};

// Every row of the instruction set.
std::span<const OpcodeRow> OpcodeRows();

// The description of an opcode byte, or null for an invalid byte.
const OpcodeInfo* LookupOpcode(std::uint8_t byte);

// The full mnemonic of an opcode byte ("LDLOC.S"), or "" for an invalid byte.
std::string Mnemonic(std::uint8_t byte);

// The opcode of a typed row for a value type: base + type for four-type rows, and for the
// long-or-double rows base + 1 for a double, base otherwise.
std::uint8_t TypedOp(Op base, ValueKind type);

// The byte of an untyped opcode (or the .L form of a typed one).
constexpr std::uint8_t OpByte(Op op) { return static_cast<std::uint8_t>(op); }

// Length in bytes of the instruction that starts at code[pos], opcode included; 0 when the
// byte is invalid or its operands run past the end of the code.
std::size_t InstructionLength(std::span<const std::uint8_t> code, std::size_t pos);

}  // namespace script::bytecode
