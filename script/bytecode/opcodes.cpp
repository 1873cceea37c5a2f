// The opcode table and lookups over it.
#include "script/bytecode/opcodes.h"

#include <array>
#include <cstring>

namespace script::bytecode {
namespace {

using K = OperandKind;
using F = TypeForms;

// One row per base opcode. A row that comes in typed forms also takes the byte values right after
// its base, so the base values in Op must leave gaps for them: three after a four-type row, one
// after a long-or-double row. Where two rows overlapped, the later one would overwrite the earlier
// in BuildTable. The order of rows has no effect on lookups, which go by byte value.
constexpr OpcodeRow kRows[] = {
    {Op::kNop, "NOP", K::kNone, F::kOne},
    {Op::kCallN, "CALLN", K::kName, F::kOne},
    {Op::kCallX, "CALLX", K::kI16, F::kOne},
    {Op::kJmp, "JMP", K::kI16, F::kOne},
    {Op::kJz, "JZ", K::kI16, F::kOne},
    {Op::kJnz, "JNZ", K::kI16, F::kOne},
    {Op::kJzk, "JZK", K::kI16, F::kOne},
    {Op::kJnzk, "JNZK", K::kI16, F::kOne},
    {Op::kPushSf, "PUSHSF", K::kNone, F::kOne},
    {Op::kPushSp, "PUSHSP", K::kNone, F::kOne},
    {Op::kPopSf, "POPSF", K::kNone, F::kOne},
    {Op::kPush0, "PUSH0", K::kNone, F::kOne},
    {Op::kPush1, "PUSH1", K::kNone, F::kOne},
    {Op::kDup, "DUP", K::kNone, F::kOne},
    {Op::kSwap, "SWAP", K::kNone, F::kOne},

    {Op::kStLoc, "STLOC", K::kI16, F::kFourTypes},
    {Op::kStLocX, "STLOCX", K::kNone, F::kFourTypes},
    {Op::kStAbs, "STABS", K::kU32, F::kFourTypes},
    {Op::kStInd, "STIND", K::kNone, F::kFourTypes},
    {Op::kLdLoc, "LDLOC", K::kI16, F::kFourTypes},
    {Op::kLdLocX, "LDLOCX", K::kNone, F::kFourTypes},
    {Op::kLdAbs, "LDABS", K::kU32, F::kFourTypes},
    {Op::kLdInd, "LDIND", K::kNone, F::kFourTypes},

    {Op::kLit32, "LIT32", K::kU32, F::kOne},
    {Op::kLit64, "LIT64", K::kDouble, F::kOne},
    {Op::kLit8, "LIT8", K::kU8, F::kOne},
    {Op::kLit16, "LIT16", K::kI16, F::kOne},

    {Op::kInc, "INC", K::kNone, F::kFourTypes},
    {Op::kDec, "DEC", K::kNone, F::kFourTypes},

    {Op::kResv, "RESV", K::kI16, F::kOne},
    {Op::kDrop, "DROP", K::kI16, F::kOne},
    {Op::kDtoL, "DTOL", K::kNone, F::kOne},
    {Op::kLtoD, "LTOD", K::kNone, F::kOne},
    {Op::kLAddr, "LADDR", K::kNone, F::kOne},
    {Op::kXAddr, "XADDR", K::kNone, F::kOne},
    {Op::kTruncC, "TRUNC.C", K::kNone, F::kOne},
    {Op::kTruncS, "TRUNC.S", K::kNone, F::kOne},

    {Op::kPutLoc, "PUTLOC", K::kI16, F::kFourTypes},
    {Op::kPutLocX, "PUTLOCX", K::kNone, F::kFourTypes},
    {Op::kPutAbs, "PUTABS", K::kU32, F::kFourTypes},
    {Op::kPutInd, "PUTIND", K::kNone, F::kFourTypes},

    {Op::kSwitch, "SWITCH", K::kSwitch, F::kOne},
    {Op::kPushBlkLoc, "PUSHBLK.LOC", K::kI16, F::kOne},
    {Op::kPushBlkAbs, "PUSHBLK.ABS", K::kU32, F::kOne},
    {Op::kPopBlkLoc, "POPBLK.LOC", K::kI16, F::kOne},
    {Op::kPopBlkAbs, "POPBLK.ABS", K::kU32, F::kOne},
    {Op::kPopBlkLocX, "POPBLK.LOCX", K::kNone, F::kOne},
    {Op::kPutBlkLoc, "PUTBLK.LOC", K::kI16, F::kOne},
    {Op::kPutBlkAbs, "PUTBLK.ABS", K::kU32, F::kOne},

    {Op::kGt, "GT", K::kNone, F::kLongDouble},
    {Op::kLt, "LT", K::kNone, F::kLongDouble},
    {Op::kGe, "GE", K::kNone, F::kLongDouble},
    {Op::kLe, "LE", K::kNone, F::kLongDouble},
    {Op::kEq, "EQ", K::kNone, F::kLongDouble},
    {Op::kNe, "NE", K::kNone, F::kLongDouble},
    {Op::kEqz, "EQZ", K::kNone, F::kLongDouble},
    {Op::kNez, "NEZ", K::kNone, F::kLongDouble},

    {Op::kAdd, "ADD", K::kNone, F::kLongDouble},
    {Op::kSub, "SUB", K::kNone, F::kLongDouble},
    {Op::kMul, "MUL", K::kNone, F::kLongDouble},
    {Op::kDiv, "DIV", K::kNone, F::kLongDouble},
    {Op::kMod, "MOD", K::kNone, F::kLongDouble},
    {Op::kNeg, "NEG", K::kNone, F::kLongDouble},

    {Op::kShr, "SHR", K::kNone, F::kOne},
    {Op::kShl, "SHL", K::kNone, F::kOne},
    {Op::kAnd, "AND", K::kNone, F::kOne},
    {Op::kXor, "XOR", K::kNone, F::kOne},
    {Op::kOr, "OR", K::kNone, F::kOne},
    {Op::kCpl, "CPL", K::kNone, F::kOne},

    {Op::kLAnd, "LAND", K::kNone, F::kLongDouble},
    {Op::kLOr, "LOR", K::kNone, F::kLongDouble},
    {Op::kLNot, "LNOT", K::kNone, F::kLongDouble},
    {Op::kScl2, "SCL2", K::kNone, F::kOne},
    {Op::kScl4, "SCL4", K::kNone, F::kOne},
    {Op::kScl8, "SCL8", K::kNone, F::kOne},
};

// Indexed by the offset of a form from its base byte, so the order must match the values of
// ValueKind.
constexpr const char* kTypeSuffixes[] = {".L", ".D", ".C", ".S"};

// How many consecutive byte values a row takes, its base included.
constexpr int FormCount(TypeForms forms) {
  return forms == F::kFourTypes ? 4 : forms == F::kLongDouble ? 2 : 1;
}

// Spreads the rows over all 256 byte values, so that a lookup is a plain index. The ADD row, for
// instance, fills two entries, ADD.L at its base and ADD.D one above. Bytes that no row claims
// keep a null name, which is how LookupOpcode tells them apart.
constexpr std::array<OpcodeInfo, 256> BuildTable() {
  std::array<OpcodeInfo, 256> table{};
  for (const OpcodeRow& row : kRows) {
    for (int type = 0; type < FormCount(row.forms); ++type) {
      OpcodeInfo& info = table[static_cast<std::uint8_t>(row.base) + type];
      info.name = row.name;
      info.suffix = row.forms == F::kOne ? "" : kTypeSuffixes[type];
      info.operand = row.operand;
      info.base = row.base;
      info.forms = row.forms;
      // For a row with a single form this is just the kind numbered 0 and says nothing about its
      // operands.
      info.type = static_cast<ValueKind>(type);
    }
  }
  return table;
}

// Built at compile time, so a row whose forms ran past byte 255 would not compile.
constexpr std::array<OpcodeInfo, 256> kTable = BuildTable();

// Low byte first: 34 12 in hex reads as 0x1234. It does no bounds check, so callers first make
// sure that both bytes are there.
std::uint16_t ReadU16(std::span<const std::uint8_t> code, std::size_t pos) {
  return static_cast<std::uint16_t>(code[pos] | (code[pos + 1] << 8));
}

}  // namespace

std::span<const OpcodeRow> OpcodeRows() { return kRows; }

// The result points into the static table and stays valid; null means the byte is no opcode.
const OpcodeInfo* LookupOpcode(std::uint8_t byte) {
  return kTable[byte].name ? &kTable[byte] : nullptr;
}

// The suffix is empty for rows with one form. The dot in names such as TRUNC.C belongs to the name
// itself and marks no typed form.
std::string Mnemonic(std::uint8_t byte) {
  const OpcodeInfo* info = LookupOpcode(byte);
  return info ? std::string(info->name) + info->suffix : std::string();
}

// Base must be the first byte of its row, since the offset is added to whatever is passed in. With
// kShort, LDLOC gives base + 3 (LDLOC.S), while ADD gives its base (ADD.L).
std::uint8_t TypedOp(Op base, ValueKind type) {
  int offset = 0;
  switch (kTable[OpByte(base)].forms) {
    case F::kFourTypes: offset = static_cast<int>(type); break;
    // A long-or-double row has no char or short form: those count as longs.
    case F::kLongDouble: offset = type == ValueKind::kDouble ? 1 : 0; break;
    case F::kOne: break;
  }
  return static_cast<std::uint8_t>(OpByte(base) + offset);
}

// Counts the opcode byte and its operands. The result is 0 when pos is past the end, the byte is
// no opcode or the operands are cut off, so a loop that steps by this length must stop on 0 or it
// never advances.
std::size_t InstructionLength(std::span<const std::uint8_t> code, std::size_t pos) {
  if (pos >= code.size()) return 0;
  const OpcodeInfo* info = LookupOpcode(code[pos]);
  if (!info) return 0;
  std::size_t length = 1;
  // Cannot wrap below zero, because pos was checked against the size above.
  std::size_t left = code.size() - pos - 1;
  switch (info->operand) {
    case OperandKind::kName: {
      const void* nul = std::memchr(code.data() + pos + 1, 0, left);
      if (!nul) return 0;
      // Opcode, name and its closing zero: CALLN with the name "ab" is 1 + 2 + 1 = 4 bytes long.
      return length + (static_cast<const std::uint8_t*>(nul) - (code.data() + pos + 1)) + 1;
    }
    case OperandKind::kSwitch: {
      if (left < 4) return 0;
      // The count is signed. A negative one counts as 0, as it would otherwise turn into a huge
      // unsigned size.
      std::size_t count = static_cast<std::int16_t>(ReadU16(code, pos + 1)) > 0
                              ? static_cast<std::int16_t>(ReadU16(code, pos + 1))
                              : 0;
      bool hasDefault = ReadU16(code, pos + 3) != 0;
      // Four bytes for the count and the default flag, six per case and two more for a default.
      // Three cases with a default take 4 + 18 + 2 = 24 bytes, which makes the instruction 25
      // long.
      std::size_t operands = 4 + count * 6 + (hasDefault ? 2 : 0);
      return operands <= left ? length + operands : 0;
    }
    default: {
      std::size_t operands = static_cast<std::size_t>(OperandSize(info->operand));
      // Operands may end exactly at the end of the code.
      return operands <= left ? length + operands : 0;
    }
  }
}

}  // namespace script::bytecode
