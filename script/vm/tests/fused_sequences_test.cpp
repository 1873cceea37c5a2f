// Fused sequences against the plain run of the same bytes: the same result or stop, the same
// stack words (above the top too), and the fused step chosen where the sequence starts.
#include <algorithm>

#include "script/vm/handler_kinds.h"
#include "script/vm/tests/vm_fixture.h"

namespace script::vm::testing {
namespace {

using VK = ValueKind;

// Locals 0 and 1 hold the longs 7 and -3, 2 a long, 2-3 a double.
constexpr int kLocals = 4;
// The size sets the limit for the store cases: a long at 12 just fits, while one at 14 would need
// bytes 14 to 17 and must stop.
constexpr std::uint32_t kGlobalBytes = 16;
// The words the body finds above the stack top before the run.
constexpr std::int32_t kFillWord = 0x5A5A5A5A;
// Stack words in use once the body starts: the host frame, the saved frame index, the locals.
constexpr int kWordsAtBody = 6 + kLocals;

// One body, run both fused and plain. The result counts only when stop is empty; stopping cases
// give 0 there.
struct FusedCase {
  const char* what;
  std::function<void(Assembler&)> body;  // leaves one word, which is returned
  std::uint16_t fusedKind;               // a step the translation must choose in the body
  std::int32_t result;
  const char* stop;  // "" when it runs to the end
};

// All that is compared between two runs. The defaulted comparison covers the whole stack, so a
// fused step must also leave the same words above the top as the plain instructions would. After a
// stop, result keeps its 0.
struct Outcome {
  std::int32_t result = 0;
  std::string stop;
  std::vector<std::int32_t> stack;
  bool operator==(const Outcome&) const = default;
};

class FusedSequences : public VmTest {
 protected:
  // Builds the body into a function, runs it from a known stack and records what it left behind.
  // The body has to leave exactly one word for the return that follows it.
  Outcome Run(const FusedCase& c, bool fuse, const std::string& name) {
    // Must be set before the function is filed and called, since it governs the translation that
    // Chose and AnyFused later inspect.
    vm.fuseSequences = fuse;
    // Both runs must start from identical words. Leftovers of the previous run would otherwise
    // show up as differences above the top.
    std::fill(vm.stack.begin(), vm.stack.end(), kFillWord);
    // A case that stopped did not unwind its frame, so the next run cannot rely on these being 0.
    vm.iSP = vm.iSF = 0;
    Assembler code;
    code.Enter(kLocals).Lit(7).Local(Op::kStLoc, VK::kLong, 0);
    code.Lit(-3).Local(Op::kStLoc, VK::kLong, 1);
    c.body(code);
    code.ReturnLong().Leave(kLocals);
    File(name, code);
    Outcome outcome;
    outcome.stop = StopMessage([&] { outcome.result = Call(name); });
    outcome.stack = vm.stack;
    return outcome;
  }

  // Looks through the whole translation, not just the steps that ran, so it also finds a fused
  // step that a branch jumped over.
  bool Chose(const std::string& name, std::uint16_t kind) {
    const auto& insns = vm.functions.FindFunction(name)->code->translated.insns;
    return std::any_of(insns.begin(), insns.end(), [kind](const Insn& insn) { return insn.kind == kind; });
  }

  // An instruction counts as fused when its chosen kind differs from its plain one. This guards
  // the plain run: if it held fused steps, the comparison would test fusion against itself.
  bool AnyFused(const std::string& name) {
    const auto& insns = vm.functions.FindFunction(name)->code->translated.insns;
    return std::any_of(insns.begin(), insns.end(),
                       [](const Insn& insn) { return insn.kind != insn.plainKind; });
  }
};

// The body's branch: 10 when the jump is taken, else 20.
std::function<void(Assembler&)> Branch(std::function<void(Assembler&)> condition, Op jump) {
  // The captures are copies because the returned function outlives this call. The labels are made
  // inside, since each body is built twice, into a separate assembler each time. Both paths push
  // one word and meet at end, so the stack depth is the same either way.
  return [=](Assembler& code) {
    auto taken = code.NewLabel(), end = code.NewLabel();
    condition(code);
    code.Jump(jump, taken).Lit(20).Jump(Op::kJmp, end);
    code.Bind(taken).Lit(10).Bind(end);
  };
}

std::function<void(Assembler&)> LocLoc(Op op) {
  // Works on 7 and -3, in that order: SUB gives 10, MUL gives -21, GT is true.
  return [=](Assembler& c) { c.Local(Op::kLdLoc, VK::kLong, 0).Local(Op::kLdLoc, VK::kLong, 1).Emit(op); };
}
std::function<void(Assembler&)> LocLit(int local, std::int32_t literal, Op op) {
  return [=](Assembler& c) { c.Local(Op::kLdLoc, VK::kLong, local).Lit(literal).Emit(op); };
}
// The conversion turns one word into two. With three words free, that leaves room for one more, so
// a double literal after it must overflow.
void LocAsDouble(Assembler& c, int local) { c.Local(Op::kLdLoc, VK::kLong, local).Emit(Op::kLtoD); }
// Leaves the stack pointer that far below the stack's end.
std::function<void(Assembler&)> Leaving(int free, std::function<void(Assembler&)> then) {
  return [=](Assembler& c) {
    // For free = 2 this reserves 512 - 10 - 2 = 500 words. The count relies on kWordsAtBody, so a
    // change to the frame layout or to kLocals must be carried over there. RESV does not clear the
    // words it takes in.
    c.Emit(Op::kResv).I16(VmTest::kStackWords - kWordsAtBody - free);
    then(c);
  };
}

// Stores the literal through local 2, which holds the address, and loads it back.
std::function<void(Assembler&)> StoreThroughLocal(std::int32_t address, std::int32_t value, VK type) {
  return [=](Assembler& c) {
    c.Lit(address).Local(Op::kStLoc, VK::kLong, 2);
    // The address must be on top of the value when STIND runs, so it is loaded second.
    c.Lit(value).Local(Op::kLdLoc, VK::kLong, 2).Emit(Op::kStInd, type);
    // Loading with the same type shows the narrowing: 200 stored as a char comes back as -56.
    c.Absolute(Op::kLdAbs, type, static_cast<std::uint32_t>(address));
  };
}

TEST_F(FusedSequences, RunAsThePlainInstructions) {
  UseGlobals(kGlobalBytes);
  const FusedCase cases[] = {
      {"LIT SUB", [](Assembler& c) { c.Lit(100).Lit(7).Emit(Op::kSub); }, LongFamilyKind(kLitOp, kSub), 93, ""},
      {"LOC LIT SHL", LocLit(0, 3, Op::kShl), LongFamilyKind(kLocLitOp, kShl), 56, ""},
      {"LOC LOC MUL", LocLoc(Op::kMul), LongFamilyKind(kLocLocOp, kMul), -21, ""},
      {"LIT SHL STLOC",
       [](Assembler& c) {
         // 1 << 4 = 16. The fused store leaves nothing on the stack, so local 2 is loaded again to
         // give the body its one word.
         c.Emit(Op::kPush1).Lit(4).Emit(Op::kShl).Local(Op::kStLoc, VK::kLong, 2).Local(Op::kLdLoc, VK::kLong, 2);
       },
       LongFamilyKind(kLitOpStore, kShl), 16, ""},
      {"LOC LIT XOR STLOC",
       [](Assembler& c) {
         // -3 ends in the bits 11111101, and XOR with 5 turns them into 11111000, which is -8.
         LocLit(1, 5, Op::kXor)(c);
         c.Local(Op::kStLoc, VK::kLong, 2).Local(Op::kLdLoc, VK::kLong, 2);
       },
       LongFamilyKind(kLocLitOpStore, kXor), -8, ""},
      {"LOC LOC SUB STLOC",
       [](Assembler& c) {
         LocLoc(Op::kSub)(c);
         c.Local(Op::kStLoc, VK::kLong, 2).Local(Op::kLdLoc, VK::kLong, 2);
       },
       LongFamilyKind(kLocLocOpStore, kSub), 10, ""},
      {"GE JZ not taken", Branch([](Assembler& c) { c.Lit(2).Emit(Op::kDup).Emit(Op::kGe); }, Op::kJz),
       LongFamilyKind(kOpJz, kGe), 20, ""},
      {"NE JNZ not taken", Branch([](Assembler& c) { c.Lit(2).Emit(Op::kDup).Emit(Op::kNe); }, Op::kJnz),
       LongFamilyKind(kOpJnz, kNe), 20, ""},
      {"AND JZ taken", Branch([](Assembler& c) { c.Lit(2).Emit(Op::kDup).Emit(Op::kCpl).Emit(Op::kAnd); }, Op::kJz),
       LongFamilyKind(kOpJz, kAnd), 10, ""},
      {"LOC LIT EQ JZ", Branch(LocLit(0, 7, Op::kEq), Op::kJz), LongFamilyKind(kLocLitOpJz, kEq), 20, ""},
      {"LOC LIT LT JNZ", Branch(LocLit(1, 0, Op::kLt), Op::kJnz), LongFamilyKind(kLocLitOpJnz, kLt), 10, ""},
      {"LOC LOC GT JZ", Branch(LocLoc(Op::kGt), Op::kJz), LongFamilyKind(kLocLocOpJz, kGt), 20, ""},
      {"LOC LOC LE JNZ", Branch(LocLoc(Op::kLe), Op::kJnz), LongFamilyKind(kLocLocOpJnz, kLe), 20, ""},
      {"LOC LOC OR JNZ", Branch(LocLoc(Op::kOr), Op::kJnz), LongFamilyKind(kLocLocOpJnz, kOr), 10, ""},
      {"LOC LOC LIT MUL, then ADD",
       [](Assembler& c) {
         // MUL takes the top two words, 7 * 7 = 49, while the first load of -3 waits beneath for
         // the ADD: 46.
         c.Local(Op::kLdLoc, VK::kLong, 1).Local(Op::kLdLoc, VK::kLong, 0).Lit(7).Emit(Op::kMul).Emit(Op::kAdd);
       },
       LongFamilyKind(kLocLocLitOp, kMul), 46, ""},
      {"LOC LOC LIT past the stack",
       Leaving(2, [](Assembler& c) {
         // Two words are free, so both loads fit and the literal does not. The stop must leave the
         // two loaded words behind, just as the plain run does.
         c.Local(Op::kLdLoc, VK::kLong, 1).Local(Op::kLdLoc, VK::kLong, 0).Lit(7).Emit(Op::kMul);
       }),
       LongFamilyKind(kLocLocLitOp, kMul), 0, "VM stack overflow"},
      {"SHR of a negative", LocLit(1, 1, Op::kShr), LongFamilyKind(kLocLitOp, kShr), -2, ""},
      {"ADD wraps", [](Assembler& c) { c.Lit(INT32_MAX).Lit(1).Emit(Op::kAdd); }, LongFamilyKind(kLitOp, kAdd),
       INT32_MIN, ""},
      {"LIT8 and LIT16 operands",
       [](Assembler& c) {
         // LIT8 is unsigned and LIT16 signed: (7 + 200) * -5 = -1035. Reading 200 as -56 would
         // give 245.
         c.Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kLit8).Byte(200).Emit(Op::kAdd);
         c.Emit(Op::kLit16).I16(-5).Emit(Op::kMul);
       },
       LongFamilyKind(kLitOp, kMul), -1035, ""},
      {"DROP POPSF restores the saved frame index",
       [](Assembler& c) {
         // The first POPSF sets the frame index to 0, so the saved 6 can come back only through
         // the DROP POPSF pair. The PUSHSF after it returns the index as the result.
         c.Emit(Op::kPushSf).Emit(Op::kPush0).Emit(Op::kPopSf).Emit(Op::kDrop).I16(0).Emit(Op::kPopSf);
         c.Emit(Op::kPushSf);
       },
       kLeaveKind, 6, ""},
      {"a local returned", [](Assembler& c) { c.Local(Op::kLdLoc, VK::kLong, 1); }, kReturnLocalKind, -3, ""},
      {"LIT LOC STIND.S", StoreThroughLocal(4, 0x1234, VK::kShort), kLitLocStoreShortKind, 0x1234, ""},
      {"LIT LOC STIND.C", StoreThroughLocal(3, 200, VK::kChar), kLitLocStoreCharKind, -56, ""},
      {"LIT LOC STIND.L", StoreThroughLocal(12, -9, VK::kLong), kLitLocStoreLongKind, -9, ""},
      {"three literals", [](Assembler& c) { c.Lit(1).Lit(2).Lit(3).Emit(Op::kAdd).Emit(Op::kAdd); },
       kThreeLiteralsKind, 6, ""},
      {"LOC to LOC",
       [](Assembler& c) { c.Local(Op::kLdLoc, VK::kLong, 0).Local(Op::kStLoc, VK::kLong, 2).Local(Op::kLdLoc, VK::kLong, 2); },
       kLocToLocKind, 7, ""},
      {"LOC as double", [](Assembler& c) { LocAsDouble(c, 0); c.Emit(Op::kNeg, VK::kDouble).Emit(Op::kDtoL); },
       kLocAsDoubleKind, -7, ""},
      {"LOC as double, LIT64 SUB.D",
       [](Assembler& c) { LocAsDouble(c, 0); c.LitD(0.5).Emit(Op::kSub, VK::kDouble).Emit(Op::kDtoL); },
       DoubleFamilyKind(kLocAsDoubleLitOp, static_cast<int>(FusedDoubleOp::kSub)), 6, ""},
      {"LIT64 MUL.D", [](Assembler& c) { c.LitD(3.0).LitD(0.75).Emit(Op::kMul, VK::kDouble).Emit(Op::kDtoL); },
       DoubleFamilyKind(kDoubleLitOp, static_cast<int>(FusedDoubleOp::kMul)), 2, ""},
      {"ADD.D STLOC.D",
       [](Assembler& c) {
         LocAsDouble(c, 0);
         LocAsDouble(c, 1);
         // Locals 2 and 3 together hold the sum 7.0 + -3.0 = 4.0, which is read back as a double.
         c.Emit(Op::kAdd, VK::kDouble).Local(Op::kStLoc, VK::kDouble, 2);
         c.Local(Op::kLdLoc, VK::kDouble, 2).Emit(Op::kDtoL);
       },
       DoubleFamilyKind(kDoubleOpStore, static_cast<int>(FusedDoubleOp::kAdd)), 4, ""},
      // RESV uncovers the word an operand left above the top.
      {"LIT SUB leaves its literal above",
       [](Assembler& c) { c.Lit(100).Lit(7).Emit(Op::kSub).Emit(Op::kResv).I16(1).Emit(Op::kAdd); },
       LongFamilyKind(kLitOp, kSub), 100, ""},
      {"LOC LOC ADD leaves the second load above",
       [](Assembler& c) { LocLoc(Op::kAdd)(c); c.Emit(Op::kResv).I16(1).Emit(Op::kAdd); },
       LongFamilyKind(kLocLocOp, kAdd), 1, ""},
      // A branch into the middle of a fused sequence runs the rest of it.
      {"branch to the second load of LOC LOC ADD",
       [](Assembler& c) {
         auto middle = c.NewLabel();
         // The jump skips the load of local 0, leaving 100 as the left operand: 100 + -3 = 97.
         // Running the whole fused step instead would give 4.
         c.Lit(100).Jump(Op::kJmp, middle).Local(Op::kLdLoc, VK::kLong, 0);
         c.Bind(middle).Local(Op::kLdLoc, VK::kLong, 1).Emit(Op::kAdd);
       },
       LongFamilyKind(kLocLocOp, kAdd), 97, ""},
      {"loop back to the literal of LOC LIT SUB",
       [](Assembler& c) {
         auto again = c.NewLabel();
         // The first pass enters at the load of local 0 and can take the fused step. Later passes
         // enter at the literal, with the running value already on the stack.
         c.Lit(0).Local(Op::kStLoc, VK::kLong, 2).Local(Op::kLdLoc, VK::kLong, 0).Bind(again).Lit(1).Emit(Op::kSub);
         c.Local(Op::kLdLoc, VK::kLong, 2).Emit(Op::kPush1).Emit(Op::kAdd).Local(Op::kStLoc, VK::kLong, 2);
         // DUP keeps the value for the next pass, as JNZ consumes its copy. Counting down from 7
         // by 1 takes seven passes, and local 2 holds that count.
         c.Emit(Op::kDup).Jump(Op::kJnz, again).Emit(Op::kDrop).I16(1).Local(Op::kLdLoc, VK::kLong, 2);
       },
       LongFamilyKind(kLocLitOp, kSub), 7, ""},
      {"branch to the jump of LOC LOC LT JZ",
       [](Assembler& c) {
         auto jump = c.NewLabel(), out = c.NewLabel();
         // The pushed 0 stands in for the comparison's result, so JZ is taken and the body gives
         // 30. The loads, the LT and the literal 20 are never run.
         c.Emit(Op::kPush0).Jump(Op::kJmp, jump);
         c.Local(Op::kLdLoc, VK::kLong, 0).Local(Op::kLdLoc, VK::kLong, 1).Emit(Op::kLt).Bind(jump).Jump(Op::kJz, out);
         c.Lit(20).Jump(Op::kJmp, jump);
         c.Bind(out).Lit(30);
       },
       LongFamilyKind(kLocLocOpJz, kLt), 30, ""},
      // Where a check fails the plain instructions run and stop as they do.
      {"second load out of the frame",
       [](Assembler& c) { c.Local(Op::kLdLoc, VK::kLong, 0).Local(Op::kLdLoc, VK::kLong, 1000).Emit(Op::kAdd); },
       LongFamilyKind(kLocLocOp, kAdd), 0, "Bad frame index 1000 (SF:6)"},
      {"store out of the frame",
       [](Assembler& c) { LocLit(0, 1, Op::kAdd)(c); c.Local(Op::kStLoc, VK::kLong, -7); },
       LongFamilyKind(kLocLitOpStore, kAdd), 0, "Bad frame index -7 (SF:6)"},
      {"operand below the stack",
       [](Assembler& c) { c.Emit(Op::kDrop).I16(kWordsAtBody).Lit(1).Emit(Op::kAdd); },
       LongFamilyKind(kLitOp, kAdd), 0, "VM stack underflow"},
      {"comparison below the stack",
       Branch([](Assembler& c) { c.Emit(Op::kDrop).I16(kWordsAtBody - 1).Emit(Op::kEq); }, Op::kJz),
       LongFamilyKind(kOpJz, kEq), 0, "VM stack underflow"},
      {"second load past the stack", Leaving(1, LocLoc(Op::kAdd)), LongFamilyKind(kLocLocOp, kAdd), 0,
       "VM stack overflow"},
      {"third literal past the stack", Leaving(2, [](Assembler& c) { c.Lit(1).Lit(2).Lit(3); }),
       kThreeLiteralsKind, 0, "VM stack overflow"},
      {"double literal past the stack",
       Leaving(3, [](Assembler& c) { LocAsDouble(c, 0); c.LitD(1.0).Emit(Op::kAdd, VK::kDouble); }),
       DoubleFamilyKind(kLocAsDoubleLitOp, static_cast<int>(FusedDoubleOp::kAdd)), 0, "VM stack overflow"},
      {"double stored past the stack",
       [](Assembler& c) {
         LocAsDouble(c, 0);
         LocAsDouble(c, 1);
         // Index 505 from frame index 6 is word 511, the last of 512. A long would still fit
         // there, but the second half of the double would not, so the check has to cover both
         // words.
         c.Emit(Op::kMul, VK::kDouble).Local(Op::kStLoc, VK::kDouble, VmTest::kStackWords - 7);
       },
       DoubleFamilyKind(kDoubleOpStore, static_cast<int>(FusedDoubleOp::kMul)), 0, "Bad frame index 505 (SF:6)"},
      {"LIT LOC STIND.L past the block", StoreThroughLocal(14, 1, VK::kLong), kLitLocStoreLongKind, 0,
       "Bad address 0000000E (4 bytes)"},
      {"drop below the saved frame index",
       [](Assembler& c) { c.Emit(Op::kDrop).I16(kWordsAtBody).Emit(Op::kPopSf); }, kLeaveKind, 0,
       "VM stack underflow"},
      {"return index out of the frame",
       [](Assembler& c) {
         c.Lit(-1000).Local(Op::kStLoc, VK::kLong, 2);
         // STLOC.X takes its index from the top and the value from beneath, the same shape as a
         // return, but here the index is the -1000 in local 2. The final PUSH0 is the body's one
         // word and is not reached.
         c.Emit(Op::kPush1).Local(Op::kLdLoc, VK::kLong, 2).Emit(Op::kStLocX, VK::kLong).Emit(Op::kPush0);
       },
       kReturnWordKind, 0, "Bad frame index -1000 (SF:6)"},
  };
  int number = 0;
  for (const FusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each run gets its own name, so both translations can still be looked up after the two runs.
    std::string fused = "fused" + std::to_string(number), plain = "plain" + std::to_string(number);
    ++number;
    Outcome withFusion = Run(c, true, fused);
    Outcome without = Run(c, false, plain);
    EXPECT_EQ(withFusion.stop, c.stop);
    // The expected stop is checked on the fused run alone; the comparison below extends it to the
    // plain run.
    if (withFusion.stop.empty()) {
      EXPECT_EQ(withFusion.result, c.result);
    }
    EXPECT_TRUE(withFusion == without) << "fused and plain runs differ";
    // Without this, a translation that fused nothing would pass every comparison.
    EXPECT_TRUE(Chose(fused, c.fusedKind));
    EXPECT_FALSE(AnyFused(plain));
  }
}

}  // namespace
}  // namespace script::vm::testing
