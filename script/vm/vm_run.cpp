// The run loop: direct-threaded dispatch over the translated instructions, with every stack,
// frame and memory access checked where it happens. A fused sequence checks up front what its
// instructions would check one by one; when any of that fails it runs its first instruction
// alone, so every stop is the plain one.
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

#include "contract/helpers/fatal_error.h"
#include "script/bytecode/opcodes.h"
#include "script/vm/handler_kinds.h"
#include "script/vm/vm_access.h"
#include "script/vm/vm_call.h"

namespace script::vm {
namespace {

using bytecode::Op;
using bytecode::OpByte;

// The caller passes the absolute slot, and the message gives it relative to the frame again. With
// the frame at 10 and operand -12 the slot is -2, and the text reads -12 (SF:10).
[[noreturn]] void BadFrameIndex(std::int64_t slot, std::int32_t frame) {
  FatalError("Bad frame index %lld (SF:%d)", static_cast<long long>(slot - frame), frame);
}

[[noreturn]] void BadBlockSize(std::int32_t bytes) { FatalError("Bad block size %d", bytes); }

[[noreturn]] void DivisionByZero() { FatalError("Division by zero"); }

// The three positions are each printed twice, in hex and in decimal, which is why ip, sp and sf
// are passed twice to the format.
[[noreturn]] void BadOperand(std::uint8_t op, std::uint32_t ip, std::int32_t sp,
                             std::int32_t sf) {
  FatalError("Bad Operand %2.2x IP:%4.4x(%5d) SP:%4.4x(%5d) SF:%4.4x(%5d)\n", op, ip,
             static_cast<int>(ip), sp, sp, sf, sf);
}

[[noreturn]] void TruncatedInstruction(std::uint32_t ip, const std::string& function) {
  FatalError("Truncated instruction at %4.4x in %s", ip, function.c_str());
}

// Doubles out of the long range (and NaN) give the most negative long, as the x86 conversion does.
std::int32_t DoubleToLong(double value) {
  // Both bounds are exclusive because the cast drops the fraction: -2147483648.9 still becomes
  // -2147483648 and 2147483647.9 becomes 2147483647. A cast outside this range is undefined in
  // C++, so the test must come first. NaN fails both comparisons and takes the other path.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
  return INT32_MIN;
}

// Callers compute in unsigned arithmetic, where overflow wraps modulo 2^32, and bring the result
// back here. Signed overflow would be undefined. For example 0x7FFFFFFF + 1 becomes the most
// negative long.
std::int32_t Wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Rounds a byte count up to whole stack words: 0 gives 0, 1 and 4 give 1, 5 gives 2.
std::int32_t BlockWords(std::int32_t bytes) { return (bytes + 3) / 4; }

// Copies a double's two words word by word, as one 8-byte move where that gives the same words,
// so that the 8-byte read of the double that follows is served from the store.
void CopyTwoWords(std::int32_t* to, const std::int32_t* from) {
  // When the target starts one word above the source, the first store overwrites from[1] before it
  // is read, so the low word ends up in both places. Words 7, 9 followed by a free word become 7,
  // 7, 7, where a single 8-byte move would give 7, 7, 9. Scripts must see the word-by-word result,
  // so this case stays separate.
  if (to == from + 1) {
    to[0] = from[0];
    to[1] = from[1];
    return;
  }
  std::memcpy(to, from, 8);
}

// The double whose words an instruction holds in two consecutive operands.
void StoreOperandDouble(std::int32_t* to, const std::int32_t& low) { std::memcpy(to, &low, 8); }

}  // namespace

// The long and double operations by name, for the plain and the fused handlers; a below b.
#define LONG_Add Wrap(std::uint32_t(a) + std::uint32_t(b))
// These macros take a and b from the place that uses them, so a handler must declare both under
// exactly these names first. The part after the underscore is pasted from the operation lists and
// must match the names there.
#define LONG_Sub Wrap(std::uint32_t(a) - std::uint32_t(b))
#define LONG_Mul Wrap(std::uint32_t(a) * std::uint32_t(b))
#define LONG_And (a & b)
#define LONG_Or (a | b)
#define LONG_Xor (a ^ b)
// The count is cut to its low five bits, so a shift by 33 shifts by 1. Shifting the unsigned form
// lets bits fall off the top without signed overflow.
#define LONG_Shl Wrap(std::uint32_t(a) << (b & 31))
// The left operand stays signed, so the sign bit is copied in from the left: -8 shifted by 1 gives
// -4.
#define LONG_Shr (a >> (b & 31))
// A comparison yields a bool, which becomes the word 0 or 1 when it is stored on the stack.
#define LONG_Gt (a > b)
#define LONG_Lt (a < b)
#define LONG_Ge (a >= b)
#define LONG_Le (a <= b)
#define LONG_Eq (a == b)
#define LONG_Ne (a != b)
#define DOUBLE_Add (a + b)
#define DOUBLE_Sub (a - b)
#define DOUBLE_Mul (a * b)
// There is no test for a zero divisor here, unlike the long division handler, which stops the run.
// Long division and remainder have no macro in this list, because their handlers need extra cases
// for divisors 0 and -1.
#define DOUBLE_Div (a / b)

// The fused sequences of each long operation, named as in handler_kinds.h.
#define LONG_FAMILIES(X, name)                                                         \
  X(LitOp, name) X(LocLitOp, name) X(LocLocOp, name) X(LitOpStore, name)               \
  X(LocLitOpStore, name) X(LocLocOpStore, name) X(OpJz, name) X(OpJnz, name)           \
  X(LocLitOpJz, name) X(LocLitOpJnz, name) X(LocLocOpJz, name) X(LocLocOpJnz, name)            \
  X(LocLocLitOp, name)
// X is called with a family and an operation name. A family added here also needs a label for each
// operation in DOUBLE_HANDLERS, since the table below takes the address of that label and would
// not compile without it.
#define DOUBLE_FAMILIES(X, name) X(DoubleLitOp, name) X(LocAsDoubleLitOp, name) X(DoubleOpStore, name)

// Works on local copies of the stack top, frame index and instruction pointer, and writes them
// back to the Vm before a call or built-in and on return. Each handler ends by jumping straight to
// the next one, so there is no central loop. At least one call above depth must exist on entry,
// because the innermost one is loaded at once. If VMCall saw depth 2 and entered a function, the
// loop runs with 3 calls and returns when an end brings the count back to 2.
void RunCalls(Vm& vm, std::size_t depth) {
  // The handler of every kind: the opcode bytes by the opcode table, then the fused sequences;
  // built on the first run.
  static const void* kHandlers[kHandlerKinds] = {};
  // A filled entry 0 marks the table as built, since the loop below gives every kind a non-null
  // address. The table lives inside this function because label addresses can be taken only where
  // the labels are.
  if (kHandlers[0] == nullptr) {
    // Starting from op_invalid gives unassigned bytes a defined stop, and it lets the two checks
    // further down find entries that were never set.
    for (const void*& target : kHandlers) target = &&op_invalid;
#define ONE(op, label) kHandlers[OpByte(Op::op)] = &&label
// The typed forms of an operation take four consecutive bytes in the order long, double, char,
// short, and Op names the first. So kStLoc + 1 leads to op_stloc_d. The order must agree with the
// opcode table.
#define FOUR(op, label)                        \
  kHandlers[OpByte(Op::op) + 0] = &&label##_l; \
  kHandlers[OpByte(Op::op) + 1] = &&label##_d; \
  kHandlers[OpByte(Op::op) + 2] = &&label##_c; \
  kHandlers[OpByte(Op::op) + 3] = &&label##_s
// Covers operations with a long and a double form, in the same byte order.
#define TWO(op, label)                         \
  kHandlers[OpByte(Op::op) + 0] = &&label##_l; \
  kHandlers[OpByte(Op::op) + 1] = &&label##_d
    ONE(kNop, op_nop); ONE(kCallN, op_calln); ONE(kCallX, op_callx); ONE(kJmp, op_jmp);
    ONE(kJz, op_jz); ONE(kJnz, op_jnz); ONE(kJzk, op_jzk); ONE(kJnzk, op_jnzk);
    ONE(kPushSf, op_pushsf); ONE(kPushSp, op_pushsp); ONE(kPopSf, op_popsf);
    ONE(kPush0, op_push0); ONE(kPush1, op_push1); ONE(kDup, op_dup); ONE(kSwap, op_swap);
    FOUR(kStLoc, op_stloc); FOUR(kStLocX, op_stlocx); FOUR(kStAbs, op_stabs);
    FOUR(kStInd, op_stind); FOUR(kLdLoc, op_ldloc); FOUR(kLdLocX, op_ldlocx);
    FOUR(kLdAbs, op_ldabs); FOUR(kLdInd, op_ldind);
    ONE(kLit32, op_lit32); ONE(kLit64, op_lit64); ONE(kLit8, op_lit8); ONE(kLit16, op_lit16);
    FOUR(kInc, op_inc); FOUR(kDec, op_dec);
    ONE(kResv, op_resv); ONE(kDrop, op_drop); ONE(kDtoL, op_dtol); ONE(kLtoD, op_ltod);
    ONE(kLAddr, op_laddr); ONE(kXAddr, op_xaddr); ONE(kTruncC, op_truncc);
    ONE(kTruncS, op_truncs);
    // The put forms store like the st forms above but leave the value on the stack. The handlers
    // share their macros and differ in the keep argument.
    FOUR(kPutLoc, op_putloc); FOUR(kPutLocX, op_putlocx); FOUR(kPutAbs, op_putabs);
    FOUR(kPutInd, op_putind);
    ONE(kSwitch, op_switch); ONE(kPushBlkLoc, op_pushblkloc); ONE(kPushBlkAbs, op_pushblkabs);
    ONE(kPopBlkLoc, op_popblkloc); ONE(kPopBlkAbs, op_popblkabs);
    ONE(kPopBlkLocX, op_popblklocx); ONE(kPutBlkLoc, op_putblkloc);
    ONE(kPutBlkAbs, op_putblkabs);
    // No char or short forms are needed for these: loads push a whole word, so narrow values are
    // compared and computed as longs.
    TWO(kGt, op_gt); TWO(kLt, op_lt); TWO(kGe, op_ge); TWO(kLe, op_le); TWO(kEq, op_eq);
    TWO(kNe, op_ne); TWO(kEqz, op_eqz); TWO(kNez, op_nez);
    TWO(kAdd, op_add); TWO(kSub, op_sub); TWO(kMul, op_mul); TWO(kDiv, op_div);
    TWO(kMod, op_mod); TWO(kNeg, op_neg);
    ONE(kShr, op_shr); ONE(kShl, op_shl); ONE(kAnd, op_and); ONE(kXor, op_xor);
    ONE(kOr, op_or); ONE(kCpl, op_cpl);
    TWO(kLAnd, op_land); TWO(kLOr, op_lor); TWO(kLNot, op_lnot);
    ONE(kScl2, op_scl2); ONE(kScl4, op_scl4); ONE(kScl8, op_scl8);
#undef ONE
#undef FOUR
#undef TWO
    // The dispatch must cover exactly the bytes the opcode table declares valid.
    for (int byte = 0; byte < 256; ++byte) {
      // Equal truth values mean a mismatch: either the table declares the byte and no handler was
      // set, or a handler was set for a byte the table does not declare. Both stop the run.
      bool valid = bytecode::LookupOpcode(static_cast<std::uint8_t>(byte)) != nullptr;
      if (valid == (kHandlers[byte] == &&op_invalid)) {
        FatalError("VM dispatch out of step with the opcode table at %2.2x", byte);
      }
    }
    // The end of a function's code has a kind of its own, so running off the last instruction is
    // dispatched like anything else and needs no bounds test on each step.
    kHandlers[kEndKind] = &&op_end;
#define SINGLE_ENTRY(name) kHandlers[k##name##Kind] = &&sx_##name;
    SCRIPT_VM_SINGLE_KINDS(SINGLE_ENTRY)
#undef SINGLE_ENTRY
#define LONG_ENTRY(family, name) kHandlers[LongFamilyKind(k##family, k##name)] = &&sx_##family##_##name;
#define LONG_ENTRIES(name) LONG_FAMILIES(LONG_ENTRY, name)
    SCRIPT_VM_FUSED_LONG_OPS(LONG_ENTRIES)
#define DOUBLE_ENTRY(family, name) \
  kHandlers[DoubleFamilyKind(k##family, static_cast<int>(FusedDoubleOp::k##name))] = &&sx_##family##_##name;
#define DOUBLE_ENTRIES(name) DOUBLE_FAMILIES(DOUBLE_ENTRY, name)
    SCRIPT_VM_FUSED_DOUBLE_OPS(DOUBLE_ENTRIES)
#undef LONG_ENTRY
#undef LONG_ENTRIES
#undef DOUBLE_ENTRY
#undef DOUBLE_ENTRIES
    for (int kind = kOpcodeKinds; kind < kHandlerKinds; ++kind) {
      // A fused kind that still has the default entry would be reported as a bad operand in the
      // middle of a script. Stopping here names the kind before any instruction runs.
      if (kHandlers[kind] == &&op_invalid) FatalError("VM handler kind %d has no handler", kind);
    }
  }

  // A raw pointer kept for speed. It must be read again after code outside this loop has run,
  // which RESTORE_STACK does.
  std::int32_t* st = vm.stack.data();
  // Kept in 64 bits so that sums of a 32-bit index and an operand can be compared with it without
  // overflow.
  const std::int64_t stackWords = static_cast<std::int64_t>(vm.stack.size());
  // The index of the first free word, which is also the number of words in use. The top value is
  // therefore at sp - 1.
  std::int32_t sp = vm.iSP;
  // The stack index that frame operands are added to. Scripts can set it to any word, so it is not
  // trusted here; each slot derived from it is checked when used.
  std::int32_t sf = vm.iSF;
  // Points into vm.calls, and the three pointers below derive from it. Entering or leaving a
  // function can move or drop the record, so LOAD_CALL must run after each such change before any
  // of the four is used.
  CallRecord* call;
  const Insn* base;
  const Insn* pc;
  GlobalBlock* globals;

// Makes the innermost call current. The first time a piece of code is loaded, the kind of each
// instruction is turned into the handler address it jumps to; the threaded flag keeps that to one
// pass. Execution starts at the saved instruction index, which is 0 for a call that EnterFunction
// has just made.
#define LOAD_CALL()                                            \
  do {                                                         \
    call = &vm.calls.back();                                   \
    TranslatedCode& translated = call->code->translated;       \
    if (!translated.threaded) {                                \
      for (Insn& insn : translated.insns) {                    \
        insn.handler = kHandlers[insn.kind];                   \
      }                                                        \
      translated.threaded = true;                              \
    }                                                          \
    base = translated.insns.data();                            \
    pc = base + call->ip;                                      \
    globals = call->globals;                                   \
  } while (0)
  // The call resumes at the instruction after the one that calls.
#define SAVE_STATE()                                          \
  do {                                                        \
    vm.iSP = sp;                                              \
    vm.iSF = sf;                                              \
    call->ip = static_cast<std::uint32_t>(pc->c) + 1;         \
  } while (0)
// Takes over whatever stack top and frame index the built-in left in the Vm. The data pointer is
// read again as well, so no copy from before the call is used.
#define RESTORE_STACK() \
  do {                  \
    st = vm.stack.data(); \
    sp = vm.iSP;        \
    sf = vm.iSF;        \
  } while (0)
// Jumps to an address held in the instruction itself, using the computed goto extension of GCC and
// Clang.
#define DISPATCH() goto* pc->handler
#define NEXT()   \
  do {           \
    ++pc;        \
    DISPATCH();  \
  } while (0)
// A fused handler does the work of n instructions, which still stand one by one in the array, so
// it steps over all of them. The count must equal the number of instructions in the sequence.
#define SKIP(n)  \
  do {           \
    pc += (n);   \
    DISPATCH();  \
  } while (0)
// The target is an index into the translated instructions, counted from the start of the function,
// not a byte offset in the script code.
#define JUMP(index)          \
  do {                       \
    pc = base + (index);     \
    DISPATCH();              \
  } while (0)
// Runs the first instruction of a fused sequence by its plain handler, and the rest follow by
// normal dispatch. A guard must use this before it changes anything. If one free word is left for
// LOC LIT OP, the load succeeds alone and the literal then stops with the overflow, exactly as
// unfused code would.
#define FALLBACK() goto* kHandlers[pc->plainKind]
// Must run before the words are read, because the stack array itself is not bounds-checked.
// NEED(2) with one word on the stack stops the run.
#define NEED(n) (sp < (n) ? StackUnderflow() : void())
// The sum is made in 64 bits, so a large word count cannot wrap past the test.
#define ROOM(n) (sp + static_cast<std::int64_t>(n) > stackWords ? StackOverflow() : void())
// Checks a whole range of slots against the stack, not against the current top: a frame access may
// reach words above sp. The slot must be a 64-bit value, as LOCAL gives, so that a negative one is
// still recognisable.
#define SLOT(slot, words)                                                          \
  ((slot) < 0 || (slot) + static_cast<std::int64_t>(words) > stackWords ? BadFrameIndex(slot, sf) \
                                                                         : void())
  // The same checks as conditions, for the guards of fused sequences.
#define FITS(n) (sp + static_cast<std::int64_t>(n) <= stackWords)
// One comparison covers both ends, because a negative slot turns into a huge unsigned number: -1
// becomes 2^64 - 1.
#define IN_STACK(slot) (static_cast<std::uint64_t>(slot) < static_cast<std::uint64_t>(stackWords))
// Widens before adding, so a frame index and an operand near the 32-bit limits give the true sum,
// which the slot checks can then reject.
#define LOCAL(index) (static_cast<std::int64_t>(sf) + (index))
// Counts doubles down from the top, starting at 1. TOP_DOUBLE(1) reads words sp - 2 and sp - 1,
// and TOP_DOUBLE(2) the two below them. The caller must have checked that 2 * k words are there.
#define TOP_DOUBLE(k) WordsToDouble(st + sp - 2 * (k))
// Passes the cached globals of the running call, so an address below the global window is resolved
// in that function's own block.
#define DATA(address, bytes, access) DataAt(vm, globals, address, bytes, access)

  LOAD_CALL();
  DISPATCH();

op_invalid:
  // The stack top exists only in a local until now, so it is written back before the stop.
  vm.iSP = sp;
  BadOperand(static_cast<std::uint8_t>(pc->plainKind), pc->at + 1, sp, sf);

op_nop:
  NEXT();

op_calln: {
  Code& current = *call->code.get();
  // Each piece of code remembers the functions its call instructions resolved to. A different
  // generation in the directory means those pointers may be stale, so all of them are cleared and
  // looked up again when next needed.
  if (current.callGeneration != vm.functions.Generation()) {
    current.callTargets.assign(current.callTargets.size(), nullptr);
    current.callGeneration = vm.functions.Generation();
  }
  // The operand c is the index of this call among the instructions: it selects the remembered
  // target here, and SAVE_STATE adds 1 to it for the place to resume. A call at index 12 resumes
  // at 13.
  ScriptFunc*& target = current.callTargets[static_cast<std::size_t>(pc->c)];
  if (target == nullptr) {
    // The name is not copied: a and b are its offset and length within the script's own code
    // bytes.
    std::string_view name(reinterpret_cast<const char*>(current.bytes.data() + pc->a),
                          static_cast<std::size_t>(pc->b));
    // Because target is a reference into the list, this also fills the remembered entry, and the
    // next run of this instruction skips the search.
    target = vm.functions.FindFunction(name);
    if (target == nullptr) FunctionNotFound(name);
  }
  // The resume index must be written before the new call is added, because adding a record can
  // move the one that call points to.
  SAVE_STATE();
  EnterFunction(vm, *target, false);
  LOAD_CALL();
  DISPATCH();
}

op_callx: {
  auto id = static_cast<std::uint16_t>(pc->a);
  // The built-in finds its arguments through vm.iSP, so the local top has to be written back
  // first. The resume index is stored now too, since the built-in may enter a script function.
  SAVE_STATE();
  CallInternal(vm, id);
  RESTORE_STACK();
  // Loads whichever call is innermost now. That is this function at its next instruction, or a
  // function the built-in entered, which then runs first.
  LOAD_CALL();
  DISPATCH();
}

op_jmp:
  JUMP(pc->target);
op_jz:
  NEED(1);
  // The tested word is popped on both paths, since the decrement is part of the condition.
  if (st[--sp] == 0) JUMP(pc->target);
  NEXT();
op_jnz:
  NEED(1);
  if (st[--sp] != 0) JUMP(pc->target);
  NEXT();
op_jzk:
  NEED(1);
  // Unlike the form above, the word stays on the stack whether or not the jump is taken, so code
  // on both paths must account for it.
  if (st[sp - 1] == 0) JUMP(pc->target);
  NEXT();
op_jnzk:
  NEED(1);
  if (st[sp - 1] != 0) JUMP(pc->target);
  NEXT();
op_pushsf:
  ROOM(1);
  st[sp++] = sf;
  NEXT();
op_pushsp:
  ROOM(1);
  // The pushed value is the top before the push, which is the index of the word being written.
  // With sp 10, word 10 receives 10 and sp becomes 11.
  st[sp] = sp;
  ++sp;
  NEXT();
op_popsf:
  NEED(1);
  // The word is accepted as it is. A bad frame index shows itself at the next frame access, where
  // the slot is checked.
  sf = st[--sp];
  NEXT();
op_push0:
  ROOM(1);
  st[sp++] = 0;
  NEXT();
op_push1:
  ROOM(1);
  st[sp++] = 1;
  NEXT();
op_dup:
  NEED(1);
  ROOM(1);
  st[sp] = st[sp - 1];
  ++sp;
  NEXT();
op_swap:
  NEED(2);
  std::swap(st[sp - 1], st[sp - 2]);
  NEXT();

  // Stores: the value's words are on top; `slot` or `address` says where they go.
#define STORE_SLOT_CASES(prefix, getSlot, keep)                               \
  prefix##_l : {                                                              \
    std::int64_t slot = getSlot;                                              \
    NEED(1);                                                                  \
    SLOT(slot, 1);                                                            \
    st[slot] = st[sp - 1];                                                    \
    sp -= 1 - keep;                                                           \
    NEXT();                                                                   \
  }                                                                           \
  prefix##_d : {                                                              \
    std::int64_t slot = getSlot;                                              \
    NEED(2);                                                                  \
    SLOT(slot, 2);                                                            \
    CopyTwoWords(st + slot, st + sp - 2);                                     \
    sp -= 2 * (1 - keep);                                                     \
    NEXT();                                                                   \
  }                                                                           \
  prefix##_c : {                                                              \
    std::int64_t slot = getSlot;                                              \
    NEED(1);                                                                  \
    SLOT(slot, 1);                                                            \
    st[slot] = st[sp - 1] & 0xFF;                                             \
    sp -= 1 - keep;                                                           \
    NEXT();                                                                   \
  }                                                                           \
  prefix##_s : {                                                              \
    std::int64_t slot = getSlot;                                              \
    NEED(1);                                                                  \
    SLOT(slot, 1);                                                            \
    st[slot] = st[sp - 1] & 0xFFFF;                                           \
    sp -= 1 - keep;                                                           \
    NEXT();                                                                   \
  }

// A char or short store writes one or two bytes and leaves its neighbours alone, whereas the slot
// stores above replace the whole word and clear its upper bits. For the popped form the address
// lies above the value: with 7 words on the stack, word 6 is the address and word 5 the value, and
// 5 words remain unless the value is kept.
#define STORE_MEMORY_CASES(prefix, getAddress, keep)                                       \
  prefix##_l : {                                                                           \
    std::uint32_t address = getAddress;                                                    \
    NEED(1);                                                                               \
    Store<std::int32_t>(vm, globals, address, st[sp - 1]);                                 \
    sp -= 1 - keep;                                                                        \
    NEXT();                                                                                \
  }                                                                                        \
  prefix##_d : {                                                                           \
    std::uint32_t address = getAddress;                                                    \
    NEED(2);                                                                               \
    std::memcpy(DATA(address, 8, Access::kWrite), st + sp - 2, 8);                         \
    sp -= 2 * (1 - keep);                                                                  \
    NEXT();                                                                                \
  }                                                                                        \
  prefix##_c : {                                                                           \
    std::uint32_t address = getAddress;                                                    \
    NEED(1);                                                                               \
    Store<std::uint8_t>(vm, globals, address, static_cast<std::uint8_t>(st[sp - 1]));      \
    sp -= 1 - keep;                                                                        \
    NEXT();                                                                                \
  }                                                                                        \
  prefix##_s : {                                                                           \
    std::uint32_t address = getAddress;                                                    \
    NEED(1);                                                                               \
    Store<std::uint16_t>(vm, globals, address, static_cast<std::uint16_t>(st[sp - 1]));    \
    sp -= 1 - keep;                                                                        \
    NEXT();                                                                                \
  }

// Operands and popped addresses, read before the value is touched.
#define FRAME_OPERAND LOCAL(pc->a)
// Evaluating this pops a word, so the handler macros evaluate it exactly once, into a local. The
// check comes first through the comma operator. Later checks of the value then count from the
// lowered top.
#define POPPED_SLOT (NEED(1), static_cast<std::int64_t>(sf) + st[--sp])
#define ABS_OPERAND static_cast<std::uint32_t>(pc->a)
// Pops as a side effect, like the slot form, and reads the word as unsigned so that high addresses
// keep their value.
#define POPPED_ADDRESS (NEED(1), static_cast<std::uint32_t>(st[--sp]))

  // The last argument is keep: 0 pops the value after the store and 1 leaves it. It multiplies the
  // change of sp, so with 1 the top does not move.
  STORE_SLOT_CASES(op_stloc, FRAME_OPERAND, 0)
  STORE_SLOT_CASES(op_stlocx, POPPED_SLOT, 0)
  STORE_MEMORY_CASES(op_stabs, ABS_OPERAND, 0)
  STORE_MEMORY_CASES(op_stind, POPPED_ADDRESS, 0)
  STORE_SLOT_CASES(op_putloc, FRAME_OPERAND, 1)
  STORE_SLOT_CASES(op_putlocx, POPPED_SLOT, 1)
  STORE_MEMORY_CASES(op_putabs, ABS_OPERAND, 1)
  STORE_MEMORY_CASES(op_putind, POPPED_ADDRESS, 1)

  // Loads from a frame slot push whole words; the indexed forms replace the index on top.
#define LOAD_SLOT_CASES(prefix, getSlot, popped)   \
  prefix##_l : prefix##_c : prefix##_s : {         \
    std::int64_t slot = getSlot;                   \
    ROOM(1);                                       \
    SLOT(slot, 1);                                 \
    st[sp++] = st[slot];                           \
    NEXT();                                        \
  }                                                \
  prefix##_d : {                                   \
    std::int64_t slot = getSlot;                   \
    ROOM(2);                                       \
    SLOT(slot, 2);                                 \
    CopyTwoWords(st + sp, st + slot);              \
    sp += 2;                                       \
    NEXT();                                        \
  }

  // Loads from memory sign-extend chars and shorts.
#define LOAD_MEMORY_CASES(prefix, getAddress)                                    \
  prefix##_l : {                                                                 \
    std::uint32_t address = getAddress;                                          \
    ROOM(1);                                                                     \
    st[sp++] = Load<std::int32_t>(vm, globals, address);                         \
    NEXT();                                                                      \
  }                                                                              \
  prefix##_d : {                                                                 \
    std::uint32_t address = getAddress;                                          \
    ROOM(2);                                                                     \
    std::memcpy(st + sp, DATA(address, 8, Access::kRead), 8);                    \
    sp += 2;                                                                     \
    NEXT();                                                                      \
  }                                                                              \
  prefix##_c : {                                                                 \
    std::uint32_t address = getAddress;                                          \
    ROOM(1);                                                                     \
    st[sp++] = Load<std::int8_t>(vm, globals, address);                          \
    NEXT();                                                                      \
  }                                                                              \
  prefix##_s : {                                                                 \
    std::uint32_t address = getAddress;                                          \
    ROOM(1);                                                                     \
    st[sp++] = Load<std::int16_t>(vm, globals, address);                         \
    NEXT();                                                                      \
  }

  LOAD_SLOT_CASES(op_ldloc, FRAME_OPERAND, 0)
  LOAD_SLOT_CASES(op_ldlocx, POPPED_SLOT, 1)
  LOAD_MEMORY_CASES(op_ldabs, ABS_OPERAND)
  LOAD_MEMORY_CASES(op_ldind, POPPED_ADDRESS)

op_lit32:
  ROOM(1);
  st[sp++] = pc->a;
  NEXT();
op_lit64:
  ROOM(2);
  // Copies eight bytes starting at operand a, so the next operand must follow it directly in the
  // instruction. The order of these fields therefore matters to this handler.
  StoreOperandDouble(st + sp, pc->a);
  sp += 2;
  NEXT();
op_lit8:
  // The operand already has its full 32-bit value here, so the three word-sized literals run the
  // same code.
  ROOM(1);
  st[sp++] = pc->a;
  NEXT();
op_lit16:
  ROOM(1);
  st[sp++] = pc->a;
  NEXT();

  // Increment and decrement in place: the address on top stays.
#define STEP_CASES(prefix, delta)                                                            \
  prefix##_l : {                                                                             \
    NEED(1);                                                                                 \
    auto address = static_cast<std::uint32_t>(st[sp - 1]);                                   \
    Store<std::uint32_t>(vm, globals, address,                                               \
                         Load<std::uint32_t>(vm, globals, address) + std::uint32_t(delta));  \
    NEXT();                                                                                  \
  }                                                                                          \
  prefix##_d : {                                                                             \
    NEED(1);                                                                                 \
    auto address = static_cast<std::uint32_t>(st[sp - 1]);                                   \
    Store<double>(vm, globals, address, Load<double>(vm, globals, address) + (delta));       \
    NEXT();                                                                                  \
  }                                                                                          \
  prefix##_c : {                                                                             \
    NEED(1);                                                                                 \
    auto address = static_cast<std::uint32_t>(st[sp - 1]);                                   \
    Store<std::uint8_t>(vm, globals, address,                                                \
                        static_cast<std::uint8_t>(Load<std::uint8_t>(vm, globals, address) + \
                                                  (delta)));                                 \
    NEXT();                                                                                  \
  }                                                                                          \
  prefix##_s : {                                                                             \
    NEED(1);                                                                                 \
    auto address = static_cast<std::uint32_t>(st[sp - 1]);                                   \
    Store<std::uint16_t>(vm, globals, address,                                               \
                         static_cast<std::uint16_t>(Load<std::uint16_t>(vm, globals, address) + \
                                                    (delta)));                               \
    NEXT();                                                                                  \
  }

  // The long form adds the step as an unsigned word, so -1 is 0xFFFFFFFF and the sum wraps. The
  // narrow forms cut the result to their width: a char of 255 plus 1 becomes 0. The load asks for
  // read access and the store for write access, each with its own check.
  STEP_CASES(op_inc, 1)
  STEP_CASES(op_dec, -1)

op_resv: {
  // The operand is signed, so a negative one lowers the top, and both ends need a test. The
  // reserved words are not cleared and keep what was last written there. With sp 10 and operand 3
  // the new top is 13.
  std::int64_t target = static_cast<std::int64_t>(sp) + pc->a;
  if (target > stackWords) StackOverflow();
  if (target < 0) StackUnderflow();
  sp = static_cast<std::int32_t>(target);
  NEXT();
}
op_drop: {
  // The mirror image of the reserve above: a negative operand raises the top, hence the overflow
  // test here as well.
  std::int64_t target = static_cast<std::int64_t>(sp) - pc->a;
  if (target > stackWords) StackOverflow();
  if (target < 0) StackUnderflow();
  sp = static_cast<std::int32_t>(target);
  NEXT();
}
op_dtol:
  NEED(2);
  // Both words are read before the lower one is overwritten with the result. The upper word then
  // falls off the top.
  st[sp - 2] = DoubleToLong(TOP_DOUBLE(1));
  --sp;
  NEXT();
op_ltod:
  NEED(1);
  ROOM(1);
  // The long is converted before the copy starts, so the double can be written over it. It fills
  // the long's own word and the free one above, for which ROOM was checked.
  DoubleToWords(static_cast<double>(st[sp - 1]), st + sp - 1);
  ++sp;
  NEXT();
op_laddr: {
  NEED(1);
  // The word on top is an index relative to the frame. It is replaced by a script address that
  // means the same word in any function. With the frame at 10, index 2 and a stack at 0x00100000,
  // slot 12 gives 0x00100000 + 48 = 0x00100030.
  std::int64_t slot = static_cast<std::int64_t>(sf) + st[sp - 1];
  SLOT(slot, 1);
  st[sp - 1] = Wrap(vm.stackAddress + static_cast<std::uint32_t>(slot) * 4);
  NEXT();
}
op_xaddr:
  NEED(1);
  // An offset below the global window refers to the block of whichever function is running, so it
  // has to be made absolute before another function can use it.
  st[sp - 1] = Wrap(AbsoluteAddress(globals, static_cast<std::uint32_t>(st[sp - 1])));
  NEXT();
op_truncc:
  NEED(1);
  st[sp - 1] &= 0xFF;
  NEXT();
op_truncs:
  NEED(1);
  st[sp - 1] &= 0xFFFF;
  NEXT();

op_switch: {
  NEED(1);
  // Popped before the search, so the value is gone on both the matching and the default path.
  // Cases are compared as unsigned words, so a case for -1 matches 0xFFFFFFFF.
  auto value = static_cast<std::uint32_t>(st[--sp]);
  const SwitchTable& table = call->code->translated.switches[static_cast<std::size_t>(pc->a)];
  // The search goes through the table in order, and the first equal key wins if a key appears
  // twice.
  for (const auto& [key, target] : table.cases) {
    if (key == value) JUMP(target);
  }
  JUMP(table.otherwise);
}

  // Blocks: the byte count is on top; a block of n bytes is ceil(n / 4) words.
#define POP_BLOCK_SIZE(bytes, words)       \
  NEED(1);                                 \
  std::int32_t bytes = st[--sp];           \
  if (bytes < 0) BadBlockSize(bytes);      \
  std::int32_t words = BlockWords(bytes)

op_pushblkloc: {
  // The size is popped next, so the block copy may reuse the word that held it.
  std::int64_t slot = FRAME_OPERAND;
  POP_BLOCK_SIZE(bytes, words);
  SLOT(slot, words);
  ROOM(words);
  // Whole words are copied, padding included: a size of 10 moves 3 words, or 12 bytes. The source
  // may overlap the free words above the top, which calls for memmove.
  std::memmove(st + sp, st + slot, static_cast<std::size_t>(words) * 4);
  sp += words;
  NEXT();
}
op_pushblkabs: {
  std::uint32_t address = ABS_OPERAND;
  POP_BLOCK_SIZE(bytes, words);
  // Checked after the size was popped, so a one-word block always has room.
  ROOM(words);
  const std::uint8_t* from = DATA(address, static_cast<std::uint32_t>(bytes), Access::kRead);
  // Memory gives exactly the requested bytes, so the last word is cleared first and its unused
  // bytes end up 0: a block of 5 bytes takes 2 words with 3 zero bytes at the end. An empty block
  // must skip this, or it would clear the word below the top.
  if (words > 0) st[sp + words - 1] = 0;
  std::memcpy(st + sp, from, static_cast<std::size_t>(bytes));
  sp += words;
  NEXT();
}

// The size is popped before the slot is read. For the indexed form the stack therefore holds, from
// the top down, the size, the index and then the block's words. NEED comes last because it has to
// count the block alone.
#define BLOCK_TO_SLOT_CASE(label, getSlot, keep)                                  \
  label : {                                                                       \
    POP_BLOCK_SIZE(bytes, words);                                                 \
    std::int64_t slot = getSlot;                                                  \
    NEED(words);                                                                  \
    SLOT(slot, words);                                                            \
    std::memmove(st + slot, st + sp - words, static_cast<std::size_t>(words) * 4); \
    sp -= words * (1 - keep);                                                     \
    NEXT();                                                                       \
  }
// Writes exactly the given number of bytes, so padding in the last stack word does not reach
// memory, while the stack drops whole words. A block of 5 bytes stores 5 and pops 2 words.
#define BLOCK_TO_MEMORY_CASE(label, keep)                                                     \
  label : {                                                                                   \
    std::uint32_t address = ABS_OPERAND;                                                      \
    POP_BLOCK_SIZE(bytes, words);                                                             \
    NEED(words);                                                                              \
    std::memcpy(DATA(address, static_cast<std::uint32_t>(bytes), Access::kWrite), st + sp - words, \
                static_cast<std::size_t>(bytes));                                             \
    sp -= words * (1 - keep);                                                                 \
    NEXT();                                                                                   \
  }

  // As with the single stores, the last argument says whether the block stays on the stack: 0 pops
  // it and 1 keeps it.
  BLOCK_TO_SLOT_CASE(op_popblkloc, FRAME_OPERAND, 0)
  BLOCK_TO_SLOT_CASE(op_popblklocx, POPPED_SLOT, 0)
  BLOCK_TO_SLOT_CASE(op_putblkloc, FRAME_OPERAND, 1)
  BLOCK_TO_MEMORY_CASE(op_popblkabs, 0)
  BLOCK_TO_MEMORY_CASE(op_putblkabs, 1)

  // Binary operations: a below b; longs leave one word, doubles per their result type.
#define LONG_BINARY(label, expression)      \
  label : {                                 \
    NEED(2);                                \
    std::int32_t b = st[--sp];              \
    std::int32_t a = st[sp - 1];            \
    st[sp - 1] = (expression);              \
    NEXT();                                 \
  }
#define DOUBLE_TO_WORD(label, expression)   \
  label : {                                 \
    NEED(4);                                \
    double b = TOP_DOUBLE(1);               \
    double a = TOP_DOUBLE(2);               \
    sp -= 4;                                \
    st[sp++] = (expression);                \
    NEXT();                                 \
  }
#define DOUBLE_TO_DOUBLE(label, expression)      \
  label : {                                      \
    NEED(4);                                     \
    double b = TOP_DOUBLE(1);                    \
    double a = TOP_DOUBLE(2);                    \
    sp -= 2;                                     \
    DoubleToWords((expression), st + sp - 2);    \
    NEXT();                                      \
  }
#define LONG_UNARY(label, expression) \
  label : {                           \
    NEED(1);                          \
    std::int32_t v = st[sp - 1];      \
    st[sp - 1] = (expression);        \
    NEXT();                           \
  }
#define DOUBLE_UNARY_TO_WORD(label, expression) \
  label : {                                     \
    NEED(2);                                    \
    double v = TOP_DOUBLE(1);                   \
    sp -= 2;                                    \
    st[sp++] = (expression);                    \
    NEXT();                                     \
  }
#define DOUBLE_UNARY(label, expression)         \
  label : {                                     \
    NEED(2);                                    \
    double v = TOP_DOUBLE(1);                   \
    DoubleToWords((expression), st + sp - 2);   \
    NEXT();                                     \
  }

  LONG_BINARY(op_gt_l, LONG_Gt)
  LONG_BINARY(op_lt_l, LONG_Lt)
  LONG_BINARY(op_ge_l, LONG_Ge)
  LONG_BINARY(op_le_l, LONG_Le)
  LONG_BINARY(op_eq_l, LONG_Eq)
  LONG_BINARY(op_ne_l, LONG_Ne)
  DOUBLE_TO_WORD(op_gt_d, a > b)
  DOUBLE_TO_WORD(op_lt_d, a < b)
  DOUBLE_TO_WORD(op_ge_d, a >= b)
  DOUBLE_TO_WORD(op_le_d, a <= b)
  DOUBLE_TO_WORD(op_eq_d, a == b)
  DOUBLE_TO_WORD(op_ne_d, a != b)
  LONG_UNARY(op_eqz_l, v == 0)
  LONG_UNARY(op_nez_l, v != 0)
  DOUBLE_UNARY_TO_WORD(op_eqz_d, v == 0.0)
  DOUBLE_UNARY_TO_WORD(op_nez_d, v != 0.0)

  LONG_BINARY(op_add_l, LONG_Add)
  LONG_BINARY(op_sub_l, LONG_Sub)
  LONG_BINARY(op_mul_l, LONG_Mul)
  LONG_BINARY(op_div_l, b == 0 ? (DivisionByZero(), 0) : b == -1 ? Wrap(0u - std::uint32_t(a)) : a / b)
  LONG_BINARY(op_mod_l, b == 0 ? (DivisionByZero(), 0) : b == -1 ? 0 : a % b)
  LONG_UNARY(op_neg_l, Wrap(0u - std::uint32_t(v)))
  DOUBLE_TO_DOUBLE(op_add_d, DOUBLE_Add)
  DOUBLE_TO_DOUBLE(op_sub_d, DOUBLE_Sub)
  DOUBLE_TO_DOUBLE(op_mul_d, DOUBLE_Mul)
  DOUBLE_TO_DOUBLE(op_div_d, DOUBLE_Div)
  DOUBLE_TO_DOUBLE(op_mod_d, std::fmod(a, b))
  DOUBLE_UNARY(op_neg_d, -v)

  LONG_BINARY(op_shr, LONG_Shr)
  LONG_BINARY(op_shl, LONG_Shl)
  LONG_BINARY(op_and, LONG_And)
  LONG_BINARY(op_xor, LONG_Xor)
  LONG_BINARY(op_or, LONG_Or)
  LONG_UNARY(op_cpl, ~v)

  // A double that is not a number counts as non-zero.
  LONG_BINARY(op_land_l, a != 0 && b != 0)
  LONG_BINARY(op_lor_l, a != 0 || b != 0)
  LONG_UNARY(op_lnot_l, v == 0)
  DOUBLE_TO_DOUBLE(op_land_d, (a != 0.0 && b != 0.0) ? 1.0 : 0.0)
  DOUBLE_TO_DOUBLE(op_lor_d, (a != 0.0 || b != 0.0) ? 1.0 : 0.0)
  DOUBLE_UNARY(op_lnot_d, v == 0.0 ? 1.0 : 0.0)
  LONG_UNARY(op_scl2, Wrap(std::uint32_t(v) * 2))
  LONG_UNARY(op_scl4, Wrap(std::uint32_t(v) * 4))
  LONG_UNARY(op_scl8, Wrap(std::uint32_t(v) * 8))

  // Fused sequences. Each guard is the conjunction of the checks its instructions make; the
  // words each instruction leaves above the new top are written as it writes them.
sx_Enter:  // PUSHSF PUSHSP POPSF: the frame starts above the saved frame index
  // Two free words are needed although the top ends up only one higher, because the frame index is
  // pushed and popped again on the way.
  if (!FITS(2)) FALLBACK();
  st[sp] = sf;
  // This is the word PUSHSP writes, and it stays just above the new top. With sp 10 and sf 4, word
  // 10 becomes 4, word 11 becomes 11, and both sf and sp end at 11.
  st[sp + 1] = sp + 1;
  sf = ++sp;
  SKIP(3);
sx_EnterReserve: {  // and RESV: the locals above it
  // The top after the frame is set up and c words are reserved. With sp 10 and c 5 it is 16, while
  // the frame starts at 11.
  std::int64_t top = static_cast<std::int64_t>(sp) + 1 + pc->c;
  // The room for two words is tested apart from the final top, because with no words reserved the
  // pushes still reach one word higher than that top.
  if (!FITS(2) || top < 0 || top > stackWords) FALLBACK();
  st[sp] = sf;
  st[sp + 1] = sp + 1;
  sf = sp + 1;
  sp = static_cast<std::int32_t>(top);
  SKIP(4);
}
sx_Leave: {  // DROP POPSF: the saved frame index below the dropped words
  // The top after the drop, before the frame index is popped. Undoing the example above with sp 16
  // and operand 5 gives 11, so word 10 is popped: sf is 4 again and sp is 10.
  std::int64_t top = static_cast<std::int64_t>(sp) - pc->a;
  // At least one word must remain after the drop, since the saved frame index is read from it.
  if (top < 1 || top > stackWords) FALLBACK();
  sp = static_cast<std::int32_t>(top) - 1;
  sf = st[sp];
  pc += 2;
  if (pc->kind == kEndKind) goto op_end;  // a function's last words: return without a dispatch
  DISPATCH();
}
sx_ThreeLiterals:
  // The operands of three neighbouring literals are gathered in a, b and c in push order, so c
  // ends on top. One test replaces three.
  if (!FITS(3)) FALLBACK();
  st[sp] = pc->a;
  st[sp + 1] = pc->b;
  st[sp + 2] = pc->c;
  sp += 3;
  pc += 3;
  // A call's frame words come last: go on to the call without a dispatch.
  if (pc->kind == OpByte(Op::kCallN)) goto op_calln;
  DISPATCH();
sx_ReturnWord: {  // LDLOC.L STLOCX.L: the word below the index goes where the index says
  // The word to be stored must already lie below the index, hence the test for one word on the
  // stack.
  if (!FITS(1) || sp < 1 || !IN_STACK(LOCAL(pc->a))) FALLBACK();
  std::int32_t index = st[LOCAL(pc->a)];
  // The index is known only after it has been read, so this needs a second guard. Nothing has been
  // written yet, which keeps the plain path possible. With the frame at 11, an index of -4 stores
  // into slot 7.
  if (!IN_STACK(LOCAL(index))) FALLBACK();
  // The plain load would push the index here, so the word is written even though it ends up above
  // the top. Writing it before the store also keeps the order right if a slot coincides with it.
  st[sp] = index;
  st[LOCAL(index)] = st[sp - 1];
  --sp;
  SKIP(2);
}
sx_ReturnLocal: {  // LDLOC.L and the above: a local is the word returned
  if (!FITS(2) || !IN_STACK(LOCAL(pc->a)) || !IN_STACK(LOCAL(pc->b))) FALLBACK();
  std::int32_t value = st[LOCAL(pc->a)];
  // If the index local is the very slot the first push writes, the plain sequence would read back
  // the value just pushed. Taking value in that case gives the same index without writing before
  // the guard below.
  std::int32_t index = LOCAL(pc->b) == sp ? value : st[LOCAL(pc->b)];
  if (!IN_STACK(LOCAL(index))) FALLBACK();
  // The two pushed words are left above the top, which ends where it began because the store pops
  // both.
  st[sp] = value;
  st[sp + 1] = index;
  st[LOCAL(index)] = value;
  SKIP(3);
}
  // LIT LDLOC.L STIND: the literal stored where the local points.
#define LIT_LOC_STORE(label, T)                                         \
  label : {                                                             \
    if (!FITS(2) || !IN_STACK(LOCAL(pc->b))) FALLBACK();                \
    st[sp] = pc->a;                                                     \
    auto address = static_cast<std::uint32_t>(st[sp + 1] = st[LOCAL(pc->b)]); \
    Store<T>(vm, globals, address, static_cast<T>(pc->a));              \
    SKIP(3);                                                            \
  }
  // The type sets how many bytes are written: the literal 0x1234 stores 0x34 through the char
  // form. The guard covers the stack words alone, and Store checks the address the local holds.
  // The literal is written before the local is read, as the plain pushes would do.
  LIT_LOC_STORE(sx_LitLocStoreLong, std::int32_t)
  LIT_LOC_STORE(sx_LitLocStoreChar, std::uint8_t)
  LIT_LOC_STORE(sx_LitLocStoreShort, std::uint16_t)
#undef LIT_LOC_STORE
sx_LocToLoc:
  if (!FITS(1) || !IN_STACK(LOCAL(pc->a)) || !IN_STACK(LOCAL(pc->c))) FALLBACK();
  // The value passes through the word above the top, as it would when pushed, and is then stored
  // from there. The top itself does not change.
  st[sp] = st[LOCAL(pc->a)];
  st[LOCAL(pc->c)] = st[sp];
  SKIP(2);
sx_LocAsDouble:
  // Loading takes one word and converting it takes a second, so two must be free.
  if (!FITS(2) || !IN_STACK(LOCAL(pc->a))) FALLBACK();
  DoubleToWords(static_cast<double>(st[LOCAL(pc->a)]), st + sp);
  sp += 2;
  SKIP(2);

  // The two operands pushed by LOC LIT and LOC LOC, left where the pushes leave them.
#define LocLit_GUARD (FITS(2) && IN_STACK(LOCAL(pc->a)))
// Declares a and b in the handler's own scope and writes both words without moving sp; the handler
// then sets the top to suit its result. It must follow the guard, which has checked both words and
// the slot.
#define LocLit_PUSH               \
  std::int32_t a = st[sp] = st[LOCAL(pc->a)]; \
  std::int32_t b = st[sp + 1] = pc->b
// Builds on the first guard, since the room needed and the first operand are the same, and adds
// the second slot.
#define LocLoc_GUARD (LocLit_GUARD && IN_STACK(LOCAL(pc->b)))
// The order of the two lines matters: if the second local is the word at sp, it must read the
// value the first push has just put there.
#define LocLoc_PUSH               \
  std::int32_t a = st[sp] = st[LOCAL(pc->a)]; \
  std::int32_t b = st[sp + 1] = st[LOCAL(pc->b)]
// The two pushes, the operation and the jump cancel out, so sp does not move, but the result is
// still written at sp where the jump would have popped it. For a less-than test with JZ, a local
// of 3 and a literal of 10 give 1, so the jump is not taken and four instructions are skipped.
#define PUSHED_PAIR_JUMP(label, pair, name, taken)                     \
  label : {                                                             \
    if (!pair##_GUARD) FALLBACK();                                      \
    pair##_PUSH;                                                        \
    if ((st[sp] = LONG_##name) taken) JUMP(pc->target);                 \
    SKIP(4);                                                            \
  }
// Builds the four handlers for one operand pair and one operation by pasting names, so pair must
// be LocLit or LocLoc to find its guard and push macros. The Op form leaves its result as one new
// word on top; the store and jump forms leave the top where it was. For the store form c is the
// target slot.
#define PUSHED_PAIR_HANDLERS(pair, name)                                \
  sx_##pair##Op_##name : {                                              \
    if (!pair##_GUARD) FALLBACK();                                      \
    pair##_PUSH;                                                        \
    st[sp++] = LONG_##name;                                             \
    SKIP(3);                                                            \
  }                                                                     \
  sx_##pair##OpStore_##name : {                                         \
    if (!(pair##_GUARD && IN_STACK(LOCAL(pc->c)))) FALLBACK();          \
    pair##_PUSH;                                                        \
    std::int32_t result = st[sp] = LONG_##name;                         \
    st[LOCAL(pc->c)] = result;                                          \
    SKIP(4);                                                            \
  }                                                                     \
  PUSHED_PAIR_JUMP(sx_##pair##OpJz_##name, pair, name, == 0)            \
  PUSHED_PAIR_JUMP(sx_##pair##OpJnz_##name, pair, name, != 0)
  // OP JZ and OP JNZ: the operation's result decides and is popped.
#define OP_JUMP(label, name, taken)                                     \
  label : {                                                             \
    if (sp < 2) FALLBACK();                                             \
    std::int32_t a = st[sp - 2];                                        \
    std::int32_t b = st[sp - 1];                                        \
    sp -= 2;                                                            \
    if ((st[sp] = LONG_##name) taken) JUMP(pc->target);                 \
    SKIP(2);                                                            \
  }
// Generates every long handler for one operation, and each SKIP count is the number of
// instructions fused. In LocLocLitOp the operation works on the second local and the literal,
// while the first local stays below the result: locals 5 and 7 with literal 2 and Add leave 5 and
// 9. Words a plain push would write are written here too, even when they end above the top.
#define LONG_HANDLERS(name)                                             \
  sx_LitOp_##name : {                                                   \
    if (sp < 1 || !FITS(1)) FALLBACK();                                 \
    std::int32_t a = st[sp - 1];                                        \
    std::int32_t b = st[sp] = pc->a;                                    \
    st[sp - 1] = LONG_##name;                                           \
    SKIP(2);                                                            \
  }                                                                     \
  sx_LitOpStore_##name : {                                              \
    if (sp < 1 || !FITS(1) || !IN_STACK(LOCAL(pc->c))) FALLBACK();      \
    std::int32_t a = st[sp - 1];                                        \
    std::int32_t b = st[sp] = pc->a;                                    \
    std::int32_t result = st[sp - 1] = LONG_##name;                     \
    st[LOCAL(pc->c)] = result;                                          \
    --sp;                                                               \
    SKIP(3);                                                            \
  }                                                                     \
  sx_LocLocLitOp_##name : {                                             \
    if (!FITS(3) || !IN_STACK(LOCAL(pc->a)) || !IN_STACK(LOCAL(pc->b))) FALLBACK(); \
    st[sp] = st[LOCAL(pc->a)];                                          \
    std::int32_t a = st[sp + 1] = st[LOCAL(pc->b)];                     \
    std::int32_t b = st[sp + 2] = pc->c;                                \
    st[sp + 1] = LONG_##name;                                           \
    sp += 2;                                                            \
    SKIP(4);                                                            \
  }                                                                     \
  OP_JUMP(sx_OpJz_##name, name, == 0)                                   \
  OP_JUMP(sx_OpJnz_##name, name, != 0)                                  \
  PUSHED_PAIR_HANDLERS(LocLit, name)                                    \
  PUSHED_PAIR_HANDLERS(LocLoc, name)

  // Expands the handlers once for each operation in the shared list. The table at the start of the
  // function uses the same list, so both grow together when an operation is added.
  SCRIPT_VM_FUSED_LONG_OPS(LONG_HANDLERS)

#define DOUBLE_HANDLERS(name)                                           \
  sx_DoubleLitOp_##name : {                                             \
    if (sp < 2 || !FITS(2)) FALLBACK();                                 \
    StoreOperandDouble(st + sp, pc->a);                                 \
    double a = TOP_DOUBLE(1);                                           \
    double b = WordsToDouble(st + sp);                                  \
    DoubleToWords(DOUBLE_##name, st + sp - 2);                          \
    SKIP(2);                                                            \
  }                                                                     \
  sx_LocAsDoubleLitOp_##name : {                                        \
    if (!FITS(4) || !IN_STACK(LOCAL(pc->a))) FALLBACK();                \
    auto a = static_cast<double>(st[LOCAL(pc->a)]);                     \
    StoreOperandDouble(st + sp + 2, pc->b);                             \
    double b = WordsToDouble(st + sp + 2);                              \
    DoubleToWords(DOUBLE_##name, st + sp);                              \
    sp += 2;                                                            \
    SKIP(4);                                                            \
  }                                                                     \
  sx_DoubleOpStore_##name : {                                           \
    std::int64_t slot = LOCAL(pc->c);                                   \
    if (sp < 4 || slot < 0 || slot + 2 > stackWords) FALLBACK();        \
    double b = TOP_DOUBLE(1);                                           \
    double a = TOP_DOUBLE(2);                                           \
    sp -= 4;                                                            \
    DoubleToWords(DOUBLE_##name, st + sp);                              \
    CopyTwoWords(st + slot, st + sp);                                   \
    SKIP(2);                                                            \
  }

  SCRIPT_VM_FUSED_DOUBLE_OPS(DOUBLE_HANDLERS)

op_end: {
  // A non-zero operand marks an end that falls inside an unfinished instruction. That stops the
  // run, whereas a zero one is a normal return.
  if (pc->a != 0) {
    vm.iSP = sp;
    TruncatedInstruction(pc->at, call->function->name);
  }
  // Must be copied before the pop, because call points at the record that is about to go.
  bool pushZero = call->pushZeroOnReturn;
  // From here until LOAD_CALL, call, base, pc and globals must not be used: the record held the
  // code they point into, and that may be released with it.
  vm.calls.pop_back();
  if (pushZero) {
    // The callee may have filled the stack, so the extra word needs its own check.
    ROOM(1);
    st[sp++] = 0;
  }
  // The call this loop was started for has returned. The local stack top and frame index go back
  // to the Vm, so whoever started the run finds the results there.
  if (vm.calls.size() == depth) {
    vm.iSP = sp;
    vm.iSF = sf;
    return;
  }
  // The caller carries on at the instruction index it saved before the call. The stack top and
  // frame index stay as the callee left them, since restoring them is the job of the script code.
  LOAD_CALL();
  DISPATCH();
}

#undef LOAD_CALL
#undef SAVE_STATE
#undef RESTORE_STACK
#undef DISPATCH
#undef NEXT
#undef SKIP
#undef JUMP
#undef FALLBACK
#undef NEED
#undef ROOM
#undef SLOT
#undef FITS
#undef IN_STACK
#undef LOCAL
#undef TOP_DOUBLE
#undef DATA
}

}  // namespace script::vm
