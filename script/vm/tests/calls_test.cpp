// Calls between script functions and from the host, their frames and returns, and the built-ins.
#include <cstring>

#include "script/vm/tests/sample_programs.h"
#include "script/vm/tests/vm_fixture.h"

namespace script::vm::testing {
namespace {

using VK = ValueKind;

class Calls : public VmTest {
 protected:
  // difference(a, b) = a - b: argument 0 at [iSF-5], argument 1 below it.
  void FileDifference() {
    Assembler code;
    // SUB takes the top word away from the one beneath it, so loading argument 0 first gives a -
    // b: 10 - 3 = 7. Swapped loads would give -7.
    code.Enter(0).Local(Op::kLdLoc, VK::kLong, -5).Local(Op::kLdLoc, VK::kLong, -6).Emit(Op::kSub);
    code.ReturnLong().Leave(0);
    File("difference", code);
  }
};

TEST_F(Calls, ArgumentsLocalsAndLongResults) {
  FileDifference();
  EXPECT_EQ(Call("difference", {10, 3}), 7);
  // A script caller: reserve, arguments last to first, frame words, call, drop.
  Assembler caller;
  caller.Enter(0).Emit(Op::kResv).I16(1).Lit(3).Lit(10);
  // The final 1 matches the word RESV set aside. The callee writes its result there, and that word
  // is what remains for the caller once the arguments and frame words are dropped.
  caller.CallName("difference", 0, CountWord(2, 2, 2), 1).ReturnLong().Leave(0);
  File("caller", caller);
  EXPECT_EQ(Call("caller"), 7);
  // Compiled recursion.
  File("fib", FibProgram());
  EXPECT_EQ(Call("fib", {20}), 6765);
}

TEST_F(Calls, DoubleStructAndMissingResults) {
  Assembler half;
  half.Enter(0).LitD(2.5).ReturnDouble().Leave(0);
  File("half", half);
  EXPECT_EQ(CallDouble("half"), 2.5);
  // A three-word struct returned with POPBLK.LOCX at the size word's index.
  Assembler triple;
  triple.Enter(3).Lit(1).Local(Op::kStLoc, VK::kLong, 0).Lit(2).Local(Op::kStLoc, VK::kLong, 1);
  triple.Lit(3).Local(Op::kStLoc, VK::kLong, 2).Lit(12).Emit(Op::kPushBlkLoc).I16(0);
  // The block has to be pushed first, because POPBLK.LOCX expects the destination index and then
  // the byte size above it. The word at iSF-2 supplies that index, and 12 bytes are three words.
  triple.Local(Op::kLdLoc, VK::kLong, -2).Lit(12).Emit(Op::kPopBlkLocX).Leave(3);
  File("triple", triple);
  Assembler caller;
  // RESV and the call must agree on 3 result words, or the arithmetic below would start from the
  // wrong word.
  caller.Enter(0).Emit(Op::kResv).I16(3).CallName("triple", 0, 0, 3);
  caller.Lit(10).Emit(Op::kMul).Emit(Op::kAdd).Lit(10).Emit(Op::kMul).Emit(Op::kAdd);
  caller.ReturnLong().Leave(0);
  File("caller", caller);
  // Words in memory order: 1 deepest, 3 on top: ((3 * 10) + 2) * 10 + 1.
  EXPECT_EQ(Call("caller"), 321);
  // No return statement leaves the host's zero; a local holding 5 does not leak.
  Assembler none;
  none.Enter(1).Lit(5).Local(Op::kStLoc, VK::kLong, 0).Leave(1);
  File("none", none);
  EXPECT_EQ(Call("none"), 0);
  // The host entry must take back everything it pushed, even when the function returned nothing.
  EXPECT_EQ(vm.iSP, 0);
}

TEST_F(Calls, MissingFunctions) {
  // The last argument decides what a missing name means: true gives 0 and leaves the stack
  // untouched, false stops.
  EXPECT_EQ(VMCall(vm, "nope", true), 0);
  EXPECT_EQ(vm.iSP, 0);
  EXPECT_EQ(StopMessage([&] { VMCall(vm, "nope", false); }), "cannot find function: nope");
  Assembler caller;
  // A script call has no such choice. Filing the caller is fine; the stop is expected only once
  // the call runs.
  caller.Enter(0).CallName("nope", 0, 0, 0).Leave(0);
  File("caller", caller);
  EXPECT_EQ(StopMessage([&] { Call("caller"); }), "cannot find function: nope");
}

TEST_F(Calls, SamplePrograms) {
  File("ints", IntegerLoopProgram());
  EXPECT_EQ(Call("ints", {4}), 0 + 7 + 14 + 21);
  File("floats", FloatLoopProgram());
  EXPECT_EQ(Call("floats", {10}), 3);  // 0.5 * (10 - H(10)) = 3.54
  UseGlobals(100);
  File("sieve", SieveProgram());
  // There are 25 primes up to 100.
  EXPECT_EQ(Call("sieve", {100}), 25);
}

// f(1, 2.5, "x") reads its own arguments through the built-ins.
TEST_F(Calls, ArgumentBuiltins) {
  UseGlobals(16, {'x', 0});
  // Each argument has three bits of type code, argument 0 lowest: 0 for the long, 1 for the
  // double, 4 for the pointer, so the word is 8 + 256 = 264.
  constexpr std::int32_t kTypeWord = (1 << 3) | (4 << 6);
  // Calls one built-in with argument index k and leaves its result on the stack; a double result
  // needs returnWords 2.
  auto builtin = [](Assembler& code, int id, int k, int returnWords) {
    code.Emit(Op::kResv).I16(returnWords).Lit(k).CallHost(id, 0, CountWord(1, 1, 1), returnWords);
  };
  Assembler f;
  f.Enter(0);
  // Each answer is scaled to its own decimal digit, so a wrong sum shows which built-in failed.
  // The types give 0 * 100 + 1 * 10 + 4 = 14, and the count, word and double are added above that.
  builtin(f, kBuiltinArgumentType, 0, 1);
  f.Lit(100).Emit(Op::kMul);
  builtin(f, kBuiltinArgumentType, 1, 1);
  f.Lit(10).Emit(Op::kMul).Emit(Op::kAdd);
  builtin(f, kBuiltinArgumentType, 2, 1);
  f.Emit(Op::kAdd);
  builtin(f, kBuiltinArgumentCount, 0, 1);
  f.Lit(1000).Emit(Op::kMul).Emit(Op::kAdd);
  builtin(f, kBuiltinArgumentWord, 0, 1);
  f.Lit(10000).Emit(Op::kMul).Emit(Op::kAdd);
  builtin(f, kBuiltinArgumentDouble, 1, 2);
  // 2.5 * 2.0 is exactly 5, so the conversion to long loses nothing.
  f.LitD(2.0).Emit(Op::kMul, VK::kDouble).Emit(Op::kDtoL).Lit(100000).Emit(Op::kMul).Emit(Op::kAdd);
  // Argument 12 was not passed, and its three bits would start at bit 36, past the end of the type
  // word. Its type must read as 0, or the last digit changes.
  builtin(f, kBuiltinArgumentType, 12, 1);
  f.Emit(Op::kAdd).ReturnLong().Leave(0);
  File("f", f);
  Assembler caller;
  // The double fills two words, so three arguments take four words, hence the 4 in CountWord(3, 3,
  // 4).
  caller.Enter(0).Emit(Op::kResv).I16(1).Lit(0).LitD(2.5).Lit(1);
  caller.CallName("f", kTypeWord, CountWord(3, 3, 4), 1).ReturnLong().Leave(0);
  File("caller", caller);
  EXPECT_EQ(Call("caller"), 5 * 100000 + 1 * 10000 + 3 * 1000 + 0 * 100 + 1 * 10 + 4);
}

TEST_F(Calls, CallByComputedName) {
  UseGlobals(16, {'p', 'a', 'i', 'r', 0, 'n', 'o', 0});
  Assembler pair;
  // pair(a, b) = a * 10 + b, so swapped or shifted arguments change the result.
  pair.Enter(0).Local(Op::kLdLoc, VK::kLong, -5).Lit(10).Emit(Op::kMul);
  pair.Local(Op::kLdLoc, VK::kLong, -6).Emit(Op::kAdd).ReturnLong().Leave(0);
  File("pair", pair);
  // call("pair", 1, 2) and the caller's drop still fits.
  Assembler caller;
  // The name's address is argument 0 and so is pushed last; type word 4 marks it as a pointer. The
  // called function must not see it: pair has to find 1 at iSF-5 and 2 at iSF-6, which gives 12.
  caller.Enter(0).Emit(Op::kResv).I16(1).Lit(2).Lit(1).Lit(0);
  caller.CallHost(kBuiltinCallByName, 4, CountWord(3, 3, 3), 1).ReturnLong().Leave(0);
  File("caller", caller);
  EXPECT_EQ(Call("caller"), 12);
  // The function-exists built-in.
  auto exists = [this](std::int32_t nameAddress) {
    return Eval([&](Assembler& c) {
      c.Emit(Op::kResv).I16(1).Lit(nameAddress).CallHost(kBuiltinFunctionExists, 4, CountWord(1, 1, 1), 1);
    });
  };
  EXPECT_EQ(exists(0), 1);
  EXPECT_EQ(exists(5), 0);
  Assembler missing;
  // Address 5 is the text "no", just past the terminator of "pair".
  missing.Enter(0).Emit(Op::kResv).I16(1).Lit(5).CallHost(kBuiltinCallByName, 4, CountWord(1, 1, 1), 1);
  missing.Emit(Op::kDrop).I16(1).Leave(0);
  File("missing", missing);
  EXPECT_EQ(StopMessage([&] { Call("missing"); }), "cannot find function: no");
}

TEST_F(Calls, StackDumpFormat) {
  Assembler code;
  // The argument 2 matches the two words printed. The second of them, 00010101, is the call's own
  // CountWord(1, 1, 1).
  code.Enter(0).Lit(2).CallHost(kBuiltinStackDump, 0, CountWord(1, 1, 1), 0).Leave(0);
  File("dump", code);
  Call("dump");
  // Host frame: 5 words; the prologue puts iSF at 6; argument and frame words bring iSP to 10.
  EXPECT_EQ(Output(),
            "-----------------------[Stack Dump]-----------------------\n"
            "iSF=0006  iSP=000a\n"
            "[000b] FFFFFFFB (-5)\n"
            "[000a] 00010101 (65793)\n"
            "----------------------------------------------------------\n");
}

TEST_F(Calls, MemoryDumpFormat) {
  GlobalBlock* globals = UseGlobals(32);
  // Offset 0x12 is two bytes into its 16-byte row, so the expected row starts with two blank
  // columns. The unprintable byte 1 appears as a dot in the text part.
  std::memcpy(globals->bytes.data() + 0x12, "AB\x01", 3);
  Assembler code;
  code.Enter(0).Lit(3).Lit(0x12).CallHost(kBuiltinMemoryDump, 0, CountWord(2, 2, 2), 0);
  // A length of 0 still prints the heading and one row, with 48 blanks for the hex columns and 16
  // for the text.
  code.Lit(0).Lit(0x12).CallHost(kBuiltinMemoryDump, 0, CountWord(2, 2, 2), 0).Leave(0);
  File("dump", code);
  Call("dump");
  char expected[512];
  // The dump shows absolute addresses, while the script passed the offset 0x12 within its globals.
  std::uint32_t address = globals->address + 0x12;
  std::uint32_t row = globals->address + 0x10;
  std::snprintf(expected, sizeof expected,
                "Dump: ADDR:%08X  LEN:3\n------------------------------------\n"
                "%08X:       41 42 01                                     "
                "  AB.           \n"
                "Dump: ADDR:%08X  LEN:0\n------------------------------------\n"
                "%08X: %48s   %16s\n",
                address, row, address, row, "", "");
  EXPECT_EQ(Output(), expected);
}

TEST_F(Calls, CurrentFunctionRecordIsAHandle) {
  std::int32_t first = Eval([](Assembler& c) {
    c.Emit(Op::kResv).I16(1).CallHost(kBuiltinCurrentFunction, 0, 0, 1);
  });
  // Asking the handle table again for the same record must give the number the script received, so
  // a handle stays the same across requests.
  EXPECT_EQ(static_cast<std::uint32_t>(first),
            vm.handles.Handle(vm.functions.FindFunction("eval")));
  EXPECT_GE(static_cast<std::uint32_t>(first), kHandleBase);
}

}  // namespace
}  // namespace script::vm::testing
