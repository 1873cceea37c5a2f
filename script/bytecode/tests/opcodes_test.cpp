// The opcode table against the instruction encoding, written out here independently.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "script/bytecode/opcodes.h"

namespace script::bytecode {
namespace {

// Every valid byte, from the encoding's group tables.
std::set<int> ValidBytes() {
  std::set<int> bytes;
  // Both ends are included, so range(0x30, 0x33) adds four bytes. With step 2, the bitwise row
  // takes 0xA0, 0xA2 and so on up to 0xAA, and the odd bytes between them stay invalid.
  auto range = [&](int first, int last, int step = 1) {
    for (int b = first; b <= last; b += step) bytes.insert(b);
  };
  range(0x00, 0x0E);
  range(0x10, 0x2F);
  range(0x30, 0x33);
  range(0x40, 0x43);
  range(0x48, 0x4B);
  range(0x50, 0x57);
  range(0x60, 0x6F);
  bytes.insert(0x70);
  range(0x72, 0x78);
  range(0x80, 0x8F);
  range(0x90, 0x9B);
  range(0xA0, 0xAA, 2);
  range(0xB0, 0xB5);
  range(0xB8, 0xBA);
  return bytes;
}

TEST(OpcodeTable, ValidAndInvalidBytes) {
  std::set<int> valid = ValidBytes();
  // Guards the list itself against a slip: the ranges add 15, 32, 4, 4, 4, 8, 16, 1, 7, 16, 12, 6,
  // 6 and 3 bytes, which makes 134 if none overlap.
  EXPECT_EQ(valid.size(), 134u);
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(LookupOpcode(static_cast<std::uint8_t>(b)) != nullptr, valid.count(b) == 1)
        << std::hex << b;
  }
  // The invalid bytes the encoding names.
  for (int b : {0x0F, 0x44, 0x47, 0x4C, 0x4F, 0x71, 0x9C, 0x9F, 0xA1, 0xA9, 0xAB, 0xAF, 0xB6,
                0xB7, 0xBB, 0xBF, 0xC0, 0xFF}) {
    EXPECT_EQ(LookupOpcode(static_cast<std::uint8_t>(b)), nullptr) << std::hex << b;
    // An invalid byte must give an empty string besides the null lookup; EveryMnemonicOnce relies
    // on this to skip such bytes.
    EXPECT_EQ(Mnemonic(static_cast<std::uint8_t>(b)), "");
  }
}

TEST(OpcodeTable, EveryMnemonicOnce) {
  std::set<std::string> names;
  for (int b = 0; b < 256; ++b) {
    std::string name = Mnemonic(static_cast<std::uint8_t>(b));
    if (!name.empty()) {
      // The second member is false when the name is already in the set, so two bytes that share a
      // mnemonic fail here.
      EXPECT_TRUE(names.insert(name).second) << name;
    }
  }
  EXPECT_EQ(names.size(), 134u);
}

// The byte is an int so that std::hex prints it as a number in a failure message; a std::uint8_t
// would be streamed as a character.
struct Expected {
  int byte;
  const char* mnemonic;
  OperandKind operand;
};

TEST(OpcodeTable, MnemonicsAndOperands) {
  const Expected cases[] = {
      {0x00, "NOP", OperandKind::kNone},        {0x01, "CALLN", OperandKind::kName},
      {0x02, "CALLX", OperandKind::kI16},       {0x07, "JNZK", OperandKind::kI16},
      {0x0E, "SWAP", OperandKind::kNone},       {0x10, "STLOC.L", OperandKind::kI16},
      {0x15, "STLOCX.D", OperandKind::kNone},   {0x1A, "STABS.C", OperandKind::kU32},
      {0x1F, "STIND.S", OperandKind::kNone},    {0x23, "LDLOC.S", OperandKind::kI16},
      {0x2A, "LDABS.C", OperandKind::kU32},     {0x2D, "LDIND.D", OperandKind::kNone},
      {0x30, "LIT32", OperandKind::kU32},       {0x31, "LIT64", OperandKind::kDouble},
      {0x32, "LIT8", OperandKind::kU8},         {0x33, "LIT16", OperandKind::kI16},
      {0x41, "INC.D", OperandKind::kNone},      {0x4B, "DEC.S", OperandKind::kNone},
      {0x50, "RESV", OperandKind::kI16},        {0x51, "DROP", OperandKind::kI16},
      {0x54, "LADDR", OperandKind::kNone},      {0x57, "TRUNC.S", OperandKind::kNone},
      {0x62, "PUTLOC.C", OperandKind::kI16},    {0x6B, "PUTABS.S", OperandKind::kU32},
      {0x70, "SWITCH", OperandKind::kSwitch},   {0x73, "PUSHBLK.ABS", OperandKind::kU32},
      {0x76, "POPBLK.LOCX", OperandKind::kNone}, {0x77, "PUTBLK.LOC", OperandKind::kI16},
      {0x81, "GT.D", OperandKind::kNone},       {0x8C, "EQZ.L", OperandKind::kNone},
      {0x99, "MOD.D", OperandKind::kNone},      {0x9A, "NEG.L", OperandKind::kNone},
      {0xA6, "XOR", OperandKind::kNone},        {0xAA, "CPL", OperandKind::kNone},
      {0xB5, "LNOT.D", OperandKind::kNone},     {0xBA, "SCL8", OperandKind::kNone},
  };
  for (const Expected& c : cases) {
    const OpcodeInfo* info = LookupOpcode(static_cast<std::uint8_t>(c.byte));
    // ASSERT leaves the test at once, since the lines below read through info.
    ASSERT_NE(info, nullptr) << std::hex << c.byte;
    EXPECT_EQ(Mnemonic(static_cast<std::uint8_t>(c.byte)), c.mnemonic);
    EXPECT_EQ(info->operand, c.operand) << c.mnemonic;
  }
}

TEST(OpcodeTable, OperandSizes) {
  EXPECT_EQ(OperandSize(OperandKind::kNone), 0);
  EXPECT_EQ(OperandSize(OperandKind::kI16), 2);
  EXPECT_EQ(OperandSize(OperandKind::kU32), 4);
  EXPECT_EQ(OperandSize(OperandKind::kU8), 1);
  EXPECT_EQ(OperandSize(OperandKind::kDouble), 8);
  EXPECT_EQ(OperandSize(OperandKind::kName), -1);
  EXPECT_EQ(OperandSize(OperandKind::kSwitch), -1);
}

TEST(OpcodeTable, TypedOpcodes) {
  // Base plus type: 0x20 + 3 for a short.
  EXPECT_EQ(TypedOp(Op::kLdLoc, ValueKind::kShort), 0x23);
  EXPECT_EQ(TypedOp(Op::kPutInd, ValueKind::kDouble), 0x6D);
  EXPECT_EQ(TypedOp(Op::kDec, ValueKind::kChar), 0x4A);
  // Comparisons, arithmetic and logic have long and double forms only.
  EXPECT_EQ(TypedOp(Op::kAdd, ValueKind::kDouble), 0x91);
  // A char has no form of its own here and falls back to the long one, the base byte.
  EXPECT_EQ(TypedOp(Op::kAdd, ValueKind::kChar), 0x90);
  EXPECT_EQ(TypedOp(Op::kLNot, ValueKind::kShort), 0xB4);
  // An untyped row ignores the value type.
  EXPECT_EQ(TypedOp(Op::kSwap, ValueKind::kDouble), 0x0E);
}

TEST(OpcodeTable, InstructionLengths) {
  const std::vector<std::uint8_t> code = {
      0x0B,                                    // PUSH0
      0x30, 1, 2, 3, 4,                        // LIT32
      0x31, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,      // LIT64 1.0
      0x01, 'f', 0,                            // CALLN "f"
      0x70, 1, 0, 1, 0, 5, 0, 0, 0, 2, 0, 4, 0,  // SWITCH one entry with a default
      0x70, 0, 0, 0, 0,                        // SWITCH empty
      0x51, 3,                                 // DROP cut short
  };
  std::vector<std::size_t> lengths;
  // Walks the code as a disassembler would, each length leading to the next opcode. A length of 0
  // has to end the loop, because pos would no longer move.
  for (std::size_t pos = 0; pos < code.size();) {
    std::size_t length = InstructionLength(code, pos);
    lengths.push_back(length);
    if (length == 0) break;
    pos += length;
  }
  // The first SWITCH takes 1 opcode byte, 2 + 2 for the count and the default flag, 6 for its
  // entry and 2 for the default offset: 13. The empty one stops after the flag, at 5. DROP needs
  // two operand bytes and has one left, hence 0.
  EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 5, 9, 3, 13, 5, 0}));
  const std::vector<std::uint8_t> invalid = {0x71};
  EXPECT_EQ(InstructionLength(invalid, 0), 0u);
  // The name runs to the end of the code without its NUL, so no length can be given.
  const std::vector<std::uint8_t> unterminated = {0x01, 'f'};
  EXPECT_EQ(InstructionLength(unterminated, 0), 0u);
}

}  // namespace
}  // namespace script::bytecode
