// What a decoded instruction runs as: its own opcode, or a fused sequence that starts with it.
#pragma once

#include <cstdint>

namespace script::vm {

// The long operations fused with the loads, literals, stores and jumps around them: the ones
// that cannot stop the run, so a fused step stops only where its guard sends it back to the
// plain instructions.
#define SCRIPT_VM_FUSED_LONG_OPS(X) \
  X(Add) X(Sub) X(Mul) X(And) X(Or) X(Xor) X(Shl) X(Shr) X(Gt) X(Lt) X(Ge) X(Le) X(Eq) X(Ne)
// The double operations fused likewise.
#define SCRIPT_VM_FUSED_DOUBLE_OPS(X) X(Add) X(Sub) X(Mul) X(Div)

enum FusedOp : std::uint16_t {
#define SCRIPT_VM_ENUM(name) k##name,
  SCRIPT_VM_FUSED_LONG_OPS(SCRIPT_VM_ENUM)
#undef SCRIPT_VM_ENUM
  kFusedLongOps
};
enum class FusedDoubleOp : std::uint16_t {
#define SCRIPT_VM_ENUM(name) k##name,
  SCRIPT_VM_FUSED_DOUBLE_OPS(SCRIPT_VM_ENUM)
#undef SCRIPT_VM_ENUM
  kCount
};
inline constexpr int kFusedDoubleOps = static_cast<int>(FusedDoubleOp::kCount);

// Sequences around a long operation OP; LOC is LDLOC.L, LIT any one-word literal
// (LIT32, LIT8, LIT16, PUSH0, PUSH1), STLOC is STLOC.L, JZ and JNZ the popping jumps.
enum LongFamily : std::uint16_t {
  kLitOp,          // LIT OP
  kLocLitOp,       // LOC LIT OP
  kLocLocOp,       // LOC LOC OP
  kLitOpStore,     // LIT OP STLOC
  kLocLitOpStore,  // LOC LIT OP STLOC
  kLocLocOpStore,  // LOC LOC OP STLOC
  kOpJz,           // OP JZ
  kOpJnz,          // OP JNZ
  kLocLitOpJz,     // LOC LIT OP JZ
  kLocLitOpJnz,    // LOC LIT OP JNZ
  kLocLocOpJz,     // LOC LOC OP JZ
  kLocLocOpJnz,    // LOC LOC OP JNZ
  kLocLocLitOp,    // LOC LOC LIT OP: the first load stays below
  kLongFamilies
};

// Sequences around a double operation DOP; LIT64 is the double literal.
enum DoubleFamily : std::uint16_t {
  kDoubleLitOp,        // LIT64 DOP
  kLocAsDoubleLitOp,   // LDLOC.L LTOD LIT64 DOP
  kDoubleOpStore,      // DOP STLOC.D
  kDoubleFamilies
};

// Handler kinds: 0-255 the opcode bytes, then the end of the code and the fused sequences.
inline constexpr std::uint16_t kOpcodeKinds = 256;
// The fused sequences of their own, each with the instructions it stands for.
#define SCRIPT_VM_SINGLE_KINDS(X)                          \
  X(Enter)             /* PUSHSF PUSHSP POPSF */           \
  X(EnterReserve)      /* PUSHSF PUSHSP POPSF RESV */      \
  X(Leave)             /* DROP POPSF */                    \
  X(ReturnWord)        /* LDLOC.L STLOCX.L */              \
  X(ReturnLocal)       /* LDLOC.L LDLOC.L STLOCX.L */      \
  X(LitLocStoreLong)   /* LIT LDLOC.L STIND.L */           \
  X(LitLocStoreChar)   /* LIT LDLOC.L STIND.C */           \
  X(LitLocStoreShort)  /* LIT LDLOC.L STIND.S */           \
  X(LocToLoc)          /* LDLOC.L STLOC.L */               \
  X(LocAsDouble)       /* LDLOC.L LTOD */                  \
  X(ThreeLiterals)     /* LIT LIT LIT */
enum SingleKind : std::uint16_t {
  kEndKind = kOpcodeKinds,  // past the last instruction: return, or stop at a truncated one
#define SCRIPT_VM_ENUM(name) k##name##Kind,
  SCRIPT_VM_SINGLE_KINDS(SCRIPT_VM_ENUM)
#undef SCRIPT_VM_ENUM
  kFirstFamilyKind
};

constexpr std::uint16_t LongFamilyKind(LongFamily family, int op) {
  return static_cast<std::uint16_t>(kFirstFamilyKind + family * int{kFusedLongOps} + op);
}
constexpr std::uint16_t DoubleFamilyKind(DoubleFamily family, int op) {
  return static_cast<std::uint16_t>(kFirstFamilyKind + int{kLongFamilies} * int{kFusedLongOps} +
                                    family * kFusedDoubleOps + op);
}
inline constexpr std::uint16_t kHandlerKinds = DoubleFamilyKind(kDoubleFamilies, 0);

}  // namespace script::vm
