// Small programs in the VM's bytecode, each a function of one long argument n, for the tests and
// the benchmark (until they can be compiled from script source).
#pragma once

#include "script/vm/tests/assembler.h"

namespace script::vm::testing {

inline constexpr std::int32_t kOneLongArgument = CountWord(1, 1, 1);

// fib(n): n below 2 gives n, else fib(n - 1) + fib(n - 2), by recursive calls by name.
inline Assembler FibProgram() {
  using VK = ValueKind;
  Assembler code;
  auto recurse = code.NewLabel(), end = code.NewLabel();
  code.Enter(0).Local(Op::kLdLoc, VK::kLong, -5).Lit(2).Emit(Op::kLt).Jump(Op::kJz, recurse);
  code.Local(Op::kLdLoc, VK::kLong, -5).ReturnLong().Jump(Op::kJmp, end);
  code.Bind(recurse);
  for (int minus : {1, 2}) {
    code.Emit(Op::kResv).I16(1).Local(Op::kLdLoc, VK::kLong, -5).Lit(minus).Emit(Op::kSub);
    code.CallName("fib", 0, kOneLongArgument, 1);
  }
  code.Emit(Op::kAdd).ReturnLong();
  code.Bind(end).Leave(0);
  return code;
}

// s = 0; for (i = 0; i < n; i++) s = (s + i * 7) & 0xFFFFFF; gives s.
inline Assembler IntegerLoopProgram() {
  using VK = ValueKind;
  Assembler code;
  auto loop = code.NewLabel(), end = code.NewLabel();
  code.Enter(2).Emit(Op::kPush0).Local(Op::kStLoc, VK::kLong, 0);
  code.Emit(Op::kPush0).Local(Op::kStLoc, VK::kLong, 1);
  code.Bind(loop).Local(Op::kLdLoc, VK::kLong, 0).Local(Op::kLdLoc, VK::kLong, -5).Emit(Op::kLt);
  code.Jump(Op::kJz, end);
  code.Local(Op::kLdLoc, VK::kLong, 1).Local(Op::kLdLoc, VK::kLong, 0).Lit(7).Emit(Op::kMul);
  code.Emit(Op::kAdd).Lit(0xFFFFFF).Emit(Op::kAnd).Local(Op::kStLoc, VK::kLong, 1);
  code.Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kPush1).Emit(Op::kAdd).Local(Op::kStLoc, VK::kLong, 0);
  code.Jump(Op::kJmp, loop);
  code.Bind(end).Local(Op::kLdLoc, VK::kLong, 1).ReturnLong().Leave(2);
  return code;
}

// x = 0.0; for (i = 0; i < n; i++) x = x + i * 0.5 / (i + 1.0); gives x truncated to a long.
inline Assembler FloatLoopProgram() {
  using VK = ValueKind;
  Assembler code;
  auto loop = code.NewLabel(), end = code.NewLabel();
  code.Enter(3).LitD(0.0).Local(Op::kStLoc, VK::kDouble, 0);
  code.Emit(Op::kPush0).Local(Op::kStLoc, VK::kLong, 2);
  code.Bind(loop).Local(Op::kLdLoc, VK::kLong, 2).Local(Op::kLdLoc, VK::kLong, -5).Emit(Op::kLt);
  code.Jump(Op::kJz, end);
  code.Local(Op::kLdLoc, VK::kDouble, 0);
  code.Local(Op::kLdLoc, VK::kLong, 2).Emit(Op::kLtoD).LitD(0.5).Emit(Op::kMul, VK::kDouble);
  code.Local(Op::kLdLoc, VK::kLong, 2).Emit(Op::kLtoD).LitD(1.0).Emit(Op::kAdd, VK::kDouble);
  code.Emit(Op::kDiv, VK::kDouble).Emit(Op::kAdd, VK::kDouble).Local(Op::kStLoc, VK::kDouble, 0);
  code.Local(Op::kLdLoc, VK::kLong, 2).Emit(Op::kPush1).Emit(Op::kAdd).Local(Op::kStLoc, VK::kLong, 2);
  code.Jump(Op::kJmp, loop);
  code.Bind(end).Local(Op::kLdLoc, VK::kDouble, 0).Emit(Op::kDtoL).ReturnLong().Leave(3);
  return code;
}

// The number of primes below n, sieved in a char array at global address 0 (n bytes of globals).
inline Assembler SieveProgram() {
  using VK = ValueKind;
  Assembler code;
  auto fill = code.NewLabel(), filled = code.NewLabel(), scan = code.NewLabel(),
       strike = code.NewLabel(), next = code.NewLabel(), done = code.NewLabel();
  auto increment = [&code](int local, int by) {
    code.Local(Op::kLdLoc, VK::kLong, local);
    if (by == 1) code.Emit(Op::kPush1); else code.Local(Op::kLdLoc, VK::kLong, by);
    code.Emit(Op::kAdd).Local(Op::kStLoc, VK::kLong, local);
  };
  auto whileBelowN = [&code](int local, Assembler::Label exit) {
    code.Local(Op::kLdLoc, VK::kLong, local).Local(Op::kLdLoc, VK::kLong, -5).Emit(Op::kLt);
    code.Jump(Op::kJz, exit);
  };
  // Locals: 0 i, 1 j, 2 count.
  code.Enter(3).Emit(Op::kPush0).Local(Op::kStLoc, VK::kLong, 2);
  code.Lit(2).Local(Op::kStLoc, VK::kLong, 0);
  code.Bind(fill);
  whileBelowN(0, filled);
  code.Emit(Op::kPush1).Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kStInd, VK::kChar);
  increment(0, 1);
  code.Jump(Op::kJmp, fill);
  code.Bind(filled).Lit(2).Local(Op::kStLoc, VK::kLong, 0);
  code.Bind(scan);
  whileBelowN(0, done);
  code.Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kLdInd, VK::kChar).Jump(Op::kJz, next);
  increment(2, 1);
  code.Local(Op::kLdLoc, VK::kLong, 0).Emit(Op::kDup).Emit(Op::kAdd).Local(Op::kStLoc, VK::kLong, 1);
  code.Bind(strike);
  whileBelowN(1, next);
  code.Emit(Op::kPush0).Local(Op::kLdLoc, VK::kLong, 1).Emit(Op::kStInd, VK::kChar);
  increment(1, 0);
  code.Jump(Op::kJmp, strike);
  code.Bind(next);
  increment(0, 1);
  code.Jump(Op::kJmp, scan);
  code.Bind(done).Local(Op::kLdLoc, VK::kLong, 2).ReturnLong().Leave(3);
  return code;
}

}  // namespace script::vm::testing
