// Every run-time stop, with its message, and that a stopped run leaves no call behind.
#include "script/vm/tests/vm_fixture.h"

namespace script::vm::testing {
namespace {

using VK = ValueKind;

// One row of the table of stops. The body goes between ENTER 0 and a long return, and the message
// must match in full. A row that runs to its end fails, since StopMessage then gives an empty
// string.
struct StopCase {
  const char* what;
  std::function<void(Assembler&)> body;  // runs inside a function with 16 bytes of globals
  const char* message;
};

class RunStops : public VmTest {};

TEST_F(RunStops, MessagesOfBadCode) {
  UseGlobals(16);
  // After ENTER 0, SP and SF are 6: two return words, three frame words and one that ENTER adds.
  // Index -7 then means word -1, and index 1000 lies past the 512 words. A long at offset 14 would
  // need 18 bytes of a 16-byte block.
  const StopCase cases[] = {
      {"stack overflow",
       [](Assembler& c) {
         // Each round pushes one word and pops none, so the small stack of the fixture fills after
         // a few hundred rounds.
         auto again = c.NewLabel();
         c.Bind(again).Emit(Op::kPush0).Jump(Op::kJmp, again);
       },
       "VM stack overflow"},
      {"stack underflow", [](Assembler& c) { c.Emit(Op::kDrop).I16(100); }, "VM stack underflow"},
      {"pop below 0", [](Assembler& c) { c.Emit(Op::kDrop).I16(7).Emit(Op::kAdd); }, "VM stack underflow"},
      {"RESV past the end", [](Assembler& c) { c.Emit(Op::kResv).I16(1000); }, "VM stack overflow"},
      {"frame index", [](Assembler& c) { c.Local(Op::kLdLoc, VK::kLong, 1000); }, "Bad frame index 1000 (SF:6)"},
      {"frame index below 0", [](Assembler& c) { c.Local(Op::kStLoc, VK::kLong, -7).Emit(Op::kPush0); },
       "Bad frame index -7 (SF:6)"},
      {"indexed frame slot", [](Assembler& c) { c.Lit(1).Lit(-100).Emit(Op::kStLocX, VK::kDouble); },
       "Bad frame index -100 (SF:6)"},
      {"LADDR outside the stack", [](Assembler& c) { c.Lit(9000).Emit(Op::kLAddr); }, "Bad frame index 9000 (SF:6)"},
      {"global past the block", [](Assembler& c) { c.Absolute(Op::kLdAbs, VK::kLong, 14); },
       "Bad address 0000000E (4 bytes)"},
      {"unmapped memory", [](Assembler& c) { c.Lit(0x00F00000).Emit(Op::kLdInd, VK::kChar); },
       "Bad address 00F00000 (1 bytes)"},
      {"handle is no memory", [](Assembler& c) { c.Lit(1).Lit(static_cast<std::int32_t>(kHandleBase)).Emit(Op::kStInd, VK::kLong); },
       "Bad address F0000000 (4 bytes)"},
      {"block past the block", [](Assembler& c) { c.Lit(17).Emit(Op::kPushBlkAbs).U32(0); },
       "Bad address 00000000 (17 bytes)"},
      {"negative block", [](Assembler& c) { c.Lit(-4).Emit(Op::kPushBlkLoc).I16(0); }, "Bad block size -4"},
      {"division by zero", [](Assembler& c) { c.Lit(1).Lit(0).Emit(Op::kDiv); }, "Division by zero"},
      {"remainder by zero", [](Assembler& c) { c.Lit(1).Lit(0).Emit(Op::kMod); }, "Division by zero"},
      {"invalid opcode", [](Assembler& c) { c.Byte(0x71); },
       "Bad Operand 71 IP:0007(    7) SP:0006(    6) SF:0006(    6)\n"},
  };
  for (const StopCase& c : cases) {
    Assembler code;
    code.Enter(0);
    c.body(code);
    code.ReturnLong().Leave(0);
    File("stop", code);
    EXPECT_EQ(StopMessage([&] { Call("stop"); }), c.message) << c.what;
    EXPECT_TRUE(vm.calls.empty()) << c.what;
    // The stop leaves Call before it restores the stack, so this is done by hand. Otherwise the
    // next row would start higher, and the SF:6 in its message would no longer hold.
    vm.iSP = 0;
    vm.iSF = 0;
  }
}

TEST_F(RunStops, CodeThatCannotBeDecoded) {
  struct CodeCase {
    const char* what;
    std::vector<std::uint8_t> code;
    const char* message;
  };
  // Offsets count from the end of the operand: a JMP at 0 ends at 3, so 0xFFFB, which is -5, gives
  // target -2. In the last row the entry ends at 12 and offset 1 leads to 13, the operand of the
  // LIT8 at 12.
  const CodeCase cases[] = {
      {"operands past the end", {OpByte(Op::kPush0), OpByte(Op::kLit32), 1, 2},
       "Truncated instruction at 0001 in t"},
      {"unterminated name", {OpByte(Op::kCallN), 'f'}, "Truncated instruction at 0000 in t"},
      {"switch entries past the end", {OpByte(Op::kPush0), OpByte(Op::kSwitch), 2, 0, 0, 0, 1, 0},
       "Truncated instruction at 0001 in t"},
      {"jump before the start", {OpByte(Op::kJmp), 0xFB, 0xFF}, "Bad jump target -2 in t"},
      {"jump into an operand", {OpByte(Op::kJmp), 1, 0, OpByte(Op::kLit8), 0x71}, "Bad jump target 4 in t"},
      {"switch entry into an operand",
       {OpByte(Op::kPush0), OpByte(Op::kSwitch), 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, OpByte(Op::kLit8), 0},
       "Bad jump target 13 in t"},
  };
  for (const CodeCase& c : cases) {
    // These codes take no arguments and return nothing, so they are called without the frame that
    // Call pushes.
    vm.functions.AddFunction("t", CodeRef::Make(c.code), nullptr);
    EXPECT_EQ(StopMessage([&] { VMCall(vm, "t", false); }), c.message) << c.what;
    vm.iSP = 0;
  }
  // A jump to the end, or past it, ends the function as its last byte does.
  vm.functions.AddFunction("t", CodeRef::Make(std::vector<std::uint8_t>{OpByte(Op::kJmp), 100, 0}), nullptr);
  // The target is 3 + 100 = 103 in a code of 3 bytes, yet the call returns 1 instead of stopping.
  EXPECT_EQ(VMCall(vm, "t", false), 1);
}

TEST_F(RunStops, RecursionIsBoundedByTheVmStack) {
  // A function that calls itself without touching the stack, and one that grows its frame.
  Assembler bare;
  // Without ENTER or arguments a level pushes no words of its own, so the depth of the calls must
  // be bounded as well as the stack pointer.
  bare.Emit(Op::kCallN).Name("bare");
  File("bare", bare);
  EXPECT_EQ(StopMessage([&] { VMCall(vm, "bare", false); }), "VM stack overflow");
  Assembler framed;
  framed.Enter(1).CallName("framed", 0, 0, 0).Leave(1);
  File("framed", framed);
  // With about a million words in place of 512, the recursion can go far deeper, and it must still
  // end in the same message.
  VMAllocStack(vm, 1 << 20);
  EXPECT_EQ(StopMessage([&] { Call("framed"); }), "VM stack overflow");
  EXPECT_TRUE(vm.calls.empty());
}

TEST_F(RunStops, ReadOnlyHostTexts) {
  static char text[] = "lent";
  // The size includes the terminating zero. The array is static, so the mapped bytes outlive the
  // test body.
  std::uint32_t address =
      vm.memory.Map(reinterpret_cast<std::uint8_t*>(text), sizeof text, RegionKind::kHost, false);
  EXPECT_EQ(Eval([&](Assembler& c) { c.Lit(static_cast<std::int32_t>(address + 1)).Emit(Op::kLdInd, VK::kChar); }), 'e');
  char expected[64];
  // Map chooses the address, so the expected text can only be built at run time.
  std::snprintf(expected, sizeof expected, "Write to read-only memory at %8.8X", address);
  EXPECT_EQ(StopMessage([&] {
              Eval([&](Assembler& c) { c.Lit(0).Lit(static_cast<std::int32_t>(address)).Emit(Op::kPutInd, VK::kChar); });
            }),
            expected);
  // The stop comes before the write, so the host's text is unchanged.
  EXPECT_EQ(text[0], 'l');
}

}  // namespace
}  // namespace script::vm::testing
