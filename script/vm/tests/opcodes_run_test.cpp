// Each opcode's effect, hand-assembled and run.
#include <climits>
#include <cmath>
#include <limits>

#include "script/vm/tests/vm_fixture.h"

namespace script::vm::testing {
namespace {

using VK = ValueKind;
// A NaN is unequal even to itself, so the rows below expect EQ 0, NE 1 and GE 0 for it, while NEZ
// and LOR count it as true.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the expression table. Eval puts the body between ENTER 0 and a long return, so the
// body must leave exactly one word; `what` names the row when it fails.
struct ExpressionCase {
  const char* what;
  std::function<void(Assembler&)> body;
  std::int32_t expected;
};

// Gtest builds a new fixture, and with it a new machine, for each test, so globals and filed
// functions last for one test only.
class Opcodes : public VmTest {};

TEST_F(Opcodes, ValuesOfExpressions) {
  // Pushes a, then b on top, and the operation computes a op b: SUB of 3 and 10 gives -7. The
  // inner lambda copies its captures because it runs after this one has returned.
  auto longs = [](std::int32_t a, std::int32_t b, Op op) {
    return [=](Assembler& code) { code.Lit(a).Lit(b).Emit(op); };
  };
  // Comparisons of doubles leave a long 0 or 1, so these rows need no DTOL. LOR.D and LNOT.D leave
  // a double, which their rows convert at the end.
  auto doubles = [](double a, double b, Op op) {
    return [=](Assembler& code) { code.LitD(a).LitD(b).Emit(op, VK::kDouble); };
  };
  // Long arithmetic wraps at 32 bits: 0x10000 * 0x10000 is 2^32, which leaves 0. LIT8 extends with
  // zeros (200 stays 200), LIT16 with the sign (0xFFFF gives -1). DTOL cuts toward zero, so 1.25 +
  // 2.5 = 3.75 gives 3.
  const ExpressionCase cases[] = {
      {"LIT8 200", [](Assembler& c) { c.Emit(Op::kLit8).Byte(200); }, 200},
      {"LIT16 0xFFFF", [](Assembler& c) { c.Emit(Op::kLit16).I16(0xFFFF); }, -1},
      {"PUSH1", [](Assembler& c) { c.Emit(Op::kPush1); }, 1},
      {"DTOL -2.7", [](Assembler& c) { c.LitD(-2.7).Emit(Op::kDtoL); }, -2},
      {"DTOL NaN", [](Assembler& c) { c.LitD(kNaN).Emit(Op::kDtoL); }, INT_MIN},
      {"LTOD then DTOL", [](Assembler& c) { c.Lit(-77).Emit(Op::kLtoD).Emit(Op::kDtoL); }, -77},
      {"ADD wraps", longs(INT_MAX, 1, Op::kAdd), INT_MIN},
      {"SUB", longs(3, 10, Op::kSub), -7},
      {"MUL wraps", longs(0x10000, 0x10000, Op::kMul), 0},
      {"DIV truncates", longs(-7, 2, Op::kDiv), -3},
      {"MOD sign of a", longs(-7, 2, Op::kMod), -1},
      {"INT_MIN / -1", longs(INT_MIN, -1, Op::kDiv), INT_MIN},
      {"INT_MIN % -1", longs(INT_MIN, -1, Op::kMod), 0},
      {"NEG INT_MIN", [](Assembler& c) { c.Lit(INT_MIN).Emit(Op::kNeg); }, INT_MIN},
      {"SHR arithmetic", longs(-8, 1, Op::kShr), -4},
      {"SHL count & 31", longs(1, 33, Op::kShl), 2},
      {"AND", longs(0xC, 0xA, Op::kAnd), 0x8},
      {"XOR", longs(0xC, 0xA, Op::kXor), 0x6},
      {"OR", longs(0xC, 0xA, Op::kOr), 0xE},
      {"CPL", [](Assembler& c) { c.Lit(0).Emit(Op::kCpl); }, -1},
      {"GT.L", longs(2, 1, Op::kGt), 1},
      {"LT.L", longs(2, 1, Op::kLt), 0},
      {"GE.L equal", longs(2, 2, Op::kGe), 1},
      {"LE.L", longs(3, 2, Op::kLe), 0},
      {"EQ.L", longs(5, 5, Op::kEq), 1},
      {"NE.L", longs(5, 5, Op::kNe), 0},
      {"EQZ.L", [](Assembler& c) { c.Lit(0).Emit(Op::kEqz); }, 1},
      {"NEZ.L", [](Assembler& c) { c.Lit(0).Emit(Op::kNez); }, 0},
      {"GT.D", doubles(2.5, 1.5, Op::kGt), 1},
      {"LT.D", doubles(2.5, 1.5, Op::kLt), 0},
      {"EQ.D NaN", doubles(kNaN, kNaN, Op::kEq), 0},
      {"NE.D NaN", doubles(kNaN, 1.0, Op::kNe), 1},
      {"GE.D NaN", doubles(kNaN, 1.0, Op::kGe), 0},
      {"EQZ.D", [](Assembler& c) { c.LitD(0.0).Emit(Op::kEqz, VK::kDouble); }, 1},
      {"NEZ.D NaN", [](Assembler& c) { c.LitD(kNaN).Emit(Op::kNez, VK::kDouble); }, 1},
      {"LAND.L", longs(3, 0, Op::kLAnd), 0},
      {"LOR.L", longs(3, 0, Op::kLOr), 1},
      {"LNOT.L", [](Assembler& c) { c.Lit(9).Emit(Op::kLNot); }, 0},
      {"SCL2", [](Assembler& c) { c.Lit(-3).Emit(Op::kScl2); }, -6},
      {"SCL4", [](Assembler& c) { c.Lit(5).Emit(Op::kScl4); }, 20},
      {"SCL8", [](Assembler& c) { c.Lit(5).Emit(Op::kScl8); }, 40},
      {"TRUNC.C", [](Assembler& c) { c.Lit(-1).Emit(Op::kTruncC); }, 0xFF},
      {"TRUNC.S", [](Assembler& c) { c.Lit(-1).Emit(Op::kTruncS); }, 0xFFFF},
      {"DUP ADD", [](Assembler& c) { c.Lit(21).Emit(Op::kDup).Emit(Op::kAdd); }, 42},
      {"SWAP SUB", [](Assembler& c) { c.Lit(1).Lit(10).Emit(Op::kSwap).Emit(Op::kSub); }, 9},
      {"ADD.D", [](Assembler& c) { c.LitD(1.25).LitD(2.5).Emit(Op::kAdd, VK::kDouble).Emit(Op::kDtoL); }, 3},
      {"DIV.D by zero is infinite",
       [](Assembler& c) {
         // Unlike the long division, a double division by zero does not stop the run. The quotient
         // is shown to be infinite by comparing it with 1e308, close to the largest finite double.
         c.LitD(1.0).LitD(0.0).Emit(Op::kDiv, VK::kDouble).LitD(1e308).Emit(Op::kGt, VK::kDouble);
       },
       1},
      {"MOD.D sign of a",
       [](Assembler& c) {
         // -7.5 is -3 * 2.0 - 1.5, so the remainder takes the sign of the dividend. All these
         // values are exact in binary, which lets EQ compare them.
         c.LitD(-7.5).LitD(2.0).Emit(Op::kMod, VK::kDouble).LitD(-1.5).Emit(Op::kEq, VK::kDouble);
       },
       1},
      {"NEG.D", [](Assembler& c) { c.LitD(2.0).Emit(Op::kNeg, VK::kDouble).Emit(Op::kDtoL); }, -2},
      {"LNOT.D", [](Assembler& c) { c.LitD(0.0).Emit(Op::kLNot, VK::kDouble).Emit(Op::kDtoL); }, 1},
      {"LOR.D", [](Assembler& c) { c.LitD(0.0).LitD(kNaN).Emit(Op::kLOr, VK::kDouble).Emit(Op::kDtoL); }, 1},
  };
  for (const ExpressionCase& c : cases) EXPECT_EQ(Eval(c.body), c.expected) << c.what;
}

TEST_F(Opcodes, LogicalDoublesLeaveADouble) {
  // The words an operation leaves: iSP after it less iSP before it, kept in local 0.
  auto wordsLeft = [this](const std::function<void(Assembler&)>& operation, int words) {
    Assembler code;
    // The store pops the pushed iSP again, so the operation starts at the very height that local 0
    // records.
    code.Enter(1).Emit(Op::kPushSp).Local(Op::kStLoc, VK::kLong, 0);
    operation(code);
    // Both readings of iSP are taken the same way, so the difference is just the words the
    // operation left: 2 for a double, 1 for a long.
    code.Emit(Op::kPushSp).Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kSub);
    // The count moves to local 0 so that the operation's own words can be dropped from the top;
    // otherwise they would stay on the stack beneath the result.
    code.Local(Op::kStLoc, VK::kLong, 0).Emit(Op::kDrop).I16(words);
    code.Local(Op::kLdLoc, VK::kLong, 0).ReturnLong().Leave(1);
    File("count", code);
    return Call("count");
  };
  EXPECT_EQ(wordsLeft([](Assembler& c) { c.LitD(1.0).LitD(2.0).Emit(Op::kLAnd, VK::kDouble); }, 2), 2);
  EXPECT_EQ(wordsLeft([](Assembler& c) { c.Lit(1).Lit(2).Emit(Op::kLAnd); }, 1), 1);
  // The width alone does not show the value, so this compares the result with 1.0: two nonzero
  // operands give exactly 1.0, not one of the operands.
  EXPECT_EQ(Eval([](Assembler& c) {
              c.LitD(1.0).LitD(2.0).Emit(Op::kLAnd, VK::kDouble).LitD(1.0).Emit(Op::kEq, VK::kDouble);
            }),
            1);
}

TEST_F(Opcodes, CharsAndShortsInFramesAndMemory) {
  // Only four of the 16 bytes are given. The checks at offset 8 rely on the rest being zero.
  UseGlobals(16, {0xFF, 0, 0x80, 0xFF});
  // A char global 0xFF loads as -1; the short 0xFF80 as -128.
  EXPECT_EQ(Eval([](Assembler& c) { c.Absolute(Op::kLdAbs, VK::kChar, 0); }), -1);
  // Bytes 0x80, 0xFF at offset 2 are read low byte first and then sign-extended.
  EXPECT_EQ(Eval([](Assembler& c) { c.Absolute(Op::kLdAbs, VK::kShort, 2); }), -128);
  // A char local holding 0xFF loads as 255; a short store keeps 16 bits.
  Assembler local;
  // Frame slots differ from memory here: a char loaded from a local is extended with zeros, so the
  // stored -1 comes back as 255, and 0x12345 is cut to 0x2345.
  local.Enter(2).Lit(-1).Local(Op::kStLoc, VK::kChar, 0).Lit(0x12345).Local(Op::kStLoc, VK::kShort, 1);
  local.Local(Op::kLdLoc, VK::kChar, 0).Local(Op::kLdLoc, VK::kShort, 1).Emit(Op::kAdd);
  local.ReturnLong().Leave(2);
  File("local", local);
  EXPECT_EQ(Call("local"), 255 + 0x2345);
  // A char store to memory writes one byte; the others stay.
  EXPECT_EQ(Eval([](Assembler& c) {
              c.Lit(0x41).Absolute(Op::kStAbs, VK::kChar, 8).Absolute(Op::kLdAbs, VK::kLong, 8);
            }),
            0x41);
  EXPECT_EQ(Eval([](Assembler& c) {
              // PUTABS keeps the stored value on the stack, hence the DROP. The short goes to the
              // odd offset 9, next to the 0x41 left by the check before, so the bytes 41 77 77 00
              // read as 0x00777741.
              c.Lit(0x7777).Absolute(Op::kPutAbs, VK::kShort, 9).Emit(Op::kDrop).I16(1);
              c.Absolute(Op::kLdAbs, VK::kLong, 8);
            }),
            0x777741);
}

TEST_F(Opcodes, IndirectAccessThroughLocalAndGlobalAddresses) {
  UseGlobals(16);
  // STIND.D puts the low word at a and the high word at a + 4.
  EXPECT_EQ(Eval([](Assembler& c) {
              // The address is on top of the value. 1.0 is 0x3FF0000000000000, so the low word at
              // 4 is 0 and the high word at 8 is what the load finds.
              c.LitD(1.0).Lit(4).Emit(Op::kStInd, VK::kDouble).Absolute(Op::kLdAbs, VK::kLong, 8);
            }),
            0x3FF00000);
  // LADDR of a local, then stores and loads through it.
  Assembler code;
  // Index -5 is argument 0: the three words of the call frame and the one ENTER adds lie between
  // it and local 0.
  code.Enter(1).Lit(0).Emit(Op::kLAddr).Local(Op::kStLoc, VK::kLong, -5);  // argument 0 := &local
  code.Lit(1234).Local(Op::kLdLoc, VK::kLong, -5).Emit(Op::kPutInd, VK::kLong).Emit(Op::kDrop).I16(1);
  // INC leaves the address on the stack, so LDIND can use it at once. Local 0 goes from 1234 to
  // 1235.
  code.Local(Op::kLdLoc, VK::kLong, -5).Emit(Op::kInc, VK::kLong).Emit(Op::kLdInd, VK::kLong);
  code.Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kAdd);  // 1235 through the address, 1235 direct
  code.ReturnLong().Leave(1);
  File("f", code);
  EXPECT_EQ(Call("f", {0}), 2470);
  // XADDR makes a global's offset the block's own address; 0 stays 0.
  EXPECT_EQ(Eval([](Assembler& c) { c.Lit(0).Emit(Op::kXAddr); }), 0);
  std::int32_t absolute = Eval([](Assembler& c) { c.Lit(12).Emit(Op::kXAddr); });
  EXPECT_GE(static_cast<std::uint32_t>(absolute), kFirstRegionAddress);
  // The globals block is the same for each Eval in this test, so the address found above still
  // holds, and a store through it shows up at offset 12.
  EXPECT_EQ(Eval([&](Assembler& c) {
              c.Lit(99).Lit(absolute).Emit(Op::kStInd, VK::kLong).Absolute(Op::kLdAbs, VK::kLong, 12);
            }),
            99);
  // INC.D, DEC.C and DEC.S in place.
  EXPECT_EQ(Eval([](Assembler& c) {
              c.LitD(2.5).Absolute(Op::kStAbs, VK::kDouble, 0).Lit(0).Emit(Op::kInc, VK::kDouble);
              c.Emit(Op::kLdInd, VK::kDouble).LitD(3.5).Emit(Op::kEq, VK::kDouble);
            }),
            1);
  EXPECT_EQ(Eval([](Assembler& c) {
              // DEC.C turns byte 0x00 into 0xFF without borrowing from the next byte. DEC.S then
              // takes the short 0x00FF to 0x00FE; with a borrow the result would differ.
              c.Lit(0).Absolute(Op::kStAbs, VK::kLong, 8).Lit(8).Emit(Op::kDec, VK::kChar);
              c.Emit(Op::kDec, VK::kShort).Emit(Op::kLdInd, VK::kLong);
            }),
            0xFE);
}

TEST_F(Opcodes, BlocksKeepWordOrderAndExactBytes) {
  UseGlobals(32, {1, 2, 3, 4, 5, 6, 7, 8, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA});
  // Three words copied with PUSHBLK.LOC and POPBLK.LOC arrive in the same order.
  Assembler frame;
  frame.Enter(6).Lit(10).Local(Op::kStLoc, VK::kLong, 0).Lit(20).Local(Op::kStLoc, VK::kLong, 1);
  frame.Lit(30).Local(Op::kStLoc, VK::kLong, 2);
  // The block size is counted in bytes and lies on the stack, 12 for three words; the frame index
  // is an operand in the code.
  frame.Lit(12).Emit(Op::kPushBlkLoc).I16(0).Lit(12).Emit(Op::kPopBlkLoc).I16(3);
  // The weights 100, 10 and 1 make the order visible: 10, 20, 30 give 1230 / 100 = 12, while the
  // reverse order would give 32.
  frame.Local(Op::kLdLoc, VK::kLong, 3).Lit(100).Emit(Op::kMul);
  frame.Local(Op::kLdLoc, VK::kLong, 4).Lit(10).Emit(Op::kMul).Emit(Op::kAdd);
  frame.Local(Op::kLdLoc, VK::kLong, 5).Emit(Op::kAdd).Lit(100).Emit(Op::kDiv);
  frame.ReturnLong().Leave(6);
  File("frame", frame);
  EXPECT_EQ(Call("frame"), (1000 + 200 + 30) / 100);
  // A 6-byte block from memory has zero upper bytes in its last word and writes exactly 6 bytes.
  EXPECT_EQ(Eval([](Assembler& c) {
              // The block is the words 0x04030201 and 0x00000605. Storing 6 bytes at 8 changes
              // bytes 12 and 13 only, so 14 and 15 keep their 0xAA.
              c.Lit(6).Emit(Op::kPushBlkAbs).U32(0);
              c.Lit(6).Emit(Op::kPopBlkAbs).U32(8);
              c.Absolute(Op::kLdAbs, VK::kLong, 12);
            }),
            static_cast<std::int32_t>(0xAAAA0605));
  // The last word of a block lies on top. SWAP and DROP remove the first word and leave the last
  // one to check.
  EXPECT_EQ(Eval([](Assembler& c) { c.Lit(6).Emit(Op::kPushBlkAbs).U32(0).Emit(Op::kSwap).Emit(Op::kDrop).I16(1); }),
            0x0605);
  // PUTBLK keeps the block; POPBLK.LOCX takes the frame index from below the size.
  Assembler keep;
  // PUTBLK leaves the two words in place, and POPBLK.LOCX below then takes them into locals 0 and
  // 1.
  keep.Enter(2).Lit(8).Emit(Op::kPushBlkAbs).U32(0).Lit(8).Emit(Op::kPutBlkAbs).U32(16);
  keep.Lit(0).Lit(8).Emit(Op::kPopBlkLocX).Local(Op::kLdLoc, VK::kLong, 1);
  // Local 1 and the long at 20 both hold the second word, 0x08070605, so the difference is 0.
  keep.Absolute(Op::kLdAbs, VK::kLong, 20).Emit(Op::kSub);
  // A block written back onto itself: PUTBLK.LOC keeps its two words, so DROP 2 is needed to bring
  // the 0 back to the top.
  keep.Lit(8).Emit(Op::kPushBlkLoc).I16(0).Lit(8).Emit(Op::kPutBlkLoc).I16(0).Emit(Op::kDrop).I16(2);
  keep.ReturnLong().Leave(2);
  File("keep", keep);
  EXPECT_EQ(Call("keep"), 0);
}

TEST_F(Opcodes, SwitchTablesAndJumps) {
  // switch (argument 0) { case 1: 10; case 7: 70; default: 99 }, and the same without a default.
  // After the table: 55 (8 bytes), 10 (8 bytes), 70 (8 bytes), 99. Entry offsets count from the
  // end of each entry, the default's from its own end.
  auto build = [](bool withDefault) {
    Assembler code;
    auto done = code.NewLabel();
    code.Enter(0).Local(Op::kLdLoc, VK::kLong, -5);
    code.Emit(Op::kSwitch).I16(2).I16(withDefault ? 1 : 0);
    if (withDefault) {
      // An entry is a 4-byte key and a 2-byte offset. From the end of the first, 6 bytes of the
      // second, 2 of the default and 8 of the 55 branch make 16; the next entry skips 2 + 16 = 18.
      code.U32(1).I16(16).U32(7).I16(18).I16(24);
    } else {
      // With no default offset in the table, both distances are 2 shorter.
      code.U32(1).I16(14).U32(7).I16(16);
    }
    // Directly after the table, so this is where a key without a match goes when there is no
    // default.
    code.Lit(55).Jump(Op::kJmp, done);
    code.Lit(10).Jump(Op::kJmp, done);
    code.Lit(70).Jump(Op::kJmp, done);
    code.Lit(99);
    code.Bind(done).ReturnLong().Leave(0);
    return code;
  };
  File("withDefault", build(true));
  File("noDefault", build(false));
  EXPECT_EQ(Call("withDefault", {1}), 10);
  EXPECT_EQ(Call("withDefault", {7}), 70);
  EXPECT_EQ(Call("withDefault", {3}), 99);
  EXPECT_EQ(Call("noDefault", {7}), 70);
  EXPECT_EQ(Call("noDefault", {3}), 55);

  // JZK and JNZK keep the tested value; JZ and JNZ pop it.
  EXPECT_EQ(Eval([](Assembler& c) {
              auto skip = c.NewLabel();
              // The jump is taken with the 0 still on the stack, and that 0 is the one word Eval
              // returns.
              c.Lit(0).Jump(Op::kJzk, skip).Lit(5).Emit(Op::kAdd).Bind(skip);
            }),
            0);
  EXPECT_EQ(Eval([](Assembler& c) {
              auto skip = c.NewLabel();
              // JNZ removes the 1 and leaves the 4 beneath it; had the jump not been taken, 100
              // would have been added.
              c.Lit(4).Lit(1).Jump(Op::kJnz, skip).Lit(100).Emit(Op::kAdd).Bind(skip);
            }),
            4);
}

}  // namespace
}  // namespace script::vm::testing
