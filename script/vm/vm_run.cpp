// The run loop: one computed-goto dispatch over the opcode bytes, with every stack, frame and
// memory access checked where it happens.
#include <climits>
#include <cmath>
#include <cstring>

#include "contract/helpers/fatal_error.h"
#include "script/bytecode/opcodes.h"
#include "script/vm/code_operands.h"
#include "script/vm/vm_access.h"
#include "script/vm/vm_call.h"

namespace script::vm {
namespace {

using bytecode::Op;
using bytecode::OpByte;

[[noreturn]] void BadFrameIndex(std::int64_t slot, std::int32_t frame) {
  FatalError("Bad frame index %lld (SF:%d)", static_cast<long long>(slot - frame), frame);
}

[[noreturn]] void BadBlockSize(std::int32_t bytes) { FatalError("Bad block size %d", bytes); }

[[noreturn]] void DivisionByZero() { FatalError("Division by zero"); }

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
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
  return INT32_MIN;
}

std::int32_t Wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }

std::int32_t BlockWords(std::int32_t bytes) { return (bytes + 3) / 4; }

}  // namespace

void RunCalls(Vm& vm, std::size_t depth) {
  // The jump target of every opcode byte, named by the opcode table; built on the first run.
  static void* kDispatch[256] = {};
  if (kDispatch[0] == nullptr) {
    for (void*& target : kDispatch) target = &&op_invalid;
#define ONE(op, label) kDispatch[OpByte(Op::op)] = &&label
#define FOUR(op, label)                        \
  kDispatch[OpByte(Op::op) + 0] = &&label##_l; \
  kDispatch[OpByte(Op::op) + 1] = &&label##_d; \
  kDispatch[OpByte(Op::op) + 2] = &&label##_c; \
  kDispatch[OpByte(Op::op) + 3] = &&label##_s
#define TWO(op, label)                         \
  kDispatch[OpByte(Op::op) + 0] = &&label##_l; \
  kDispatch[OpByte(Op::op) + 1] = &&label##_d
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
    FOUR(kPutLoc, op_putloc); FOUR(kPutLocX, op_putlocx); FOUR(kPutAbs, op_putabs);
    FOUR(kPutInd, op_putind);
    ONE(kSwitch, op_switch); ONE(kPushBlkLoc, op_pushblkloc); ONE(kPushBlkAbs, op_pushblkabs);
    ONE(kPopBlkLoc, op_popblkloc); ONE(kPopBlkAbs, op_popblkabs);
    ONE(kPopBlkLocX, op_popblklocx); ONE(kPutBlkLoc, op_putblkloc);
    ONE(kPutBlkAbs, op_putblkabs);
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
      bool valid = bytecode::LookupOpcode(static_cast<std::uint8_t>(byte)) != nullptr;
      if (valid == (kDispatch[byte] == &&op_invalid)) {
        FatalError("VM dispatch out of step with the opcode table at %2.2x", byte);
      }
    }
  }

  std::int32_t* st = vm.stack.data();
  const std::int64_t stackWords = static_cast<std::int64_t>(vm.stack.size());
  std::int32_t sp = vm.iSP;
  std::int32_t sf = vm.iSF;
  CallRecord* call;
  const std::uint8_t* code;
  std::uint32_t ip;
  std::uint32_t end;
  GlobalBlock* globals;
  std::uint8_t op;

#define LOAD_CALL()                         \
  do {                                      \
    call = &vm.calls.back();                \
    code = call->code->bytes.data();        \
    ip = call->ip;                          \
    end = call->code->runEnd;               \
    globals = call->globals;                \
  } while (0)
#define SAVE_STATE() \
  do {               \
    vm.iSP = sp;     \
    vm.iSF = sf;     \
    call->ip = ip;   \
  } while (0)
#define RESTORE_STACK() \
  do {                  \
    st = vm.stack.data(); \
    sp = vm.iSP;        \
    sf = vm.iSF;        \
  } while (0)
#define NEXT()                     \
  do {                             \
    if (ip >= end) goto finished;  \
    op = code[ip++];               \
    goto* kDispatch[op];           \
  } while (0)
#define NEED(n) (sp < (n) ? StackUnderflow() : void())
#define ROOM(n) (sp + static_cast<std::int64_t>(n) > stackWords ? StackOverflow() : void())
#define SLOT(slot, words)                                                          \
  ((slot) < 0 || (slot) + static_cast<std::int64_t>(words) > stackWords ? BadFrameIndex(slot, sf) \
                                                                         : void())
#define I16() ReadI16(code + ip)
#define U32() ReadU32(code + ip)
#define TOP_DOUBLE(k) WordsToDouble(st + sp - 2 * (k))
#define DATA(address, bytes, access) DataAt(vm, globals, address, bytes, access)

  LOAD_CALL();
  NEXT();

op_invalid:
  vm.iSP = sp;
  BadOperand(op, ip, sp, sf);

op_nop:
  NEXT();

op_calln: {
  std::uint32_t at = ip - 1;
  const char* name = reinterpret_cast<const char*>(code + ip);
  std::size_t length = std::strlen(name);
  ip += static_cast<std::uint32_t>(length + 1);
  Code& current = *call->code.get();
  if (current.callGeneration != vm.functions.Generation()) {
    current.callTargets.assign(current.callTargets.size(), nullptr);
    current.callGeneration = vm.functions.Generation();
  }
  ScriptFunc*& target = current.callTargets[at];
  if (target == nullptr) target = vm.functions.FindFunction({name, length});
  if (target == nullptr) FunctionNotFound({name, length});
  SAVE_STATE();
  EnterFunction(vm, *target, false);
  LOAD_CALL();
  NEXT();
}

op_callx: {
  auto id = static_cast<std::uint16_t>(I16());
  ip += 2;
  SAVE_STATE();
  CallInternal(vm, id);
  RESTORE_STACK();
  LOAD_CALL();
  NEXT();
}

op_jmp:
  ip += 2 + I16();
  NEXT();
op_jz:
  NEED(1);
  ip += st[--sp] == 0 ? 2 + I16() : 2;
  NEXT();
op_jnz:
  NEED(1);
  ip += st[--sp] != 0 ? 2 + I16() : 2;
  NEXT();
op_jzk:
  NEED(1);
  ip += st[sp - 1] == 0 ? 2 + I16() : 2;
  NEXT();
op_jnzk:
  NEED(1);
  ip += st[sp - 1] != 0 ? 2 + I16() : 2;
  NEXT();

op_pushsf:
  ROOM(1);
  st[sp++] = sf;
  NEXT();
op_pushsp:
  ROOM(1);
  st[sp] = sp;
  ++sp;
  NEXT();
op_popsf:
  NEED(1);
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
    st[slot] = st[sp - 2];                                                    \
    st[slot + 1] = st[sp - 1];                                                \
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
#define FRAME_OPERAND (ip += 2, static_cast<std::int64_t>(sf) + ReadI16(code + ip - 2))
#define POPPED_SLOT (NEED(1), static_cast<std::int64_t>(sf) + st[--sp])
#define ABS_OPERAND (ip += 4, ReadU32(code + ip - 4))
#define POPPED_ADDRESS (NEED(1), static_cast<std::uint32_t>(st[--sp]))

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
    st[sp] = st[slot];                             \
    st[sp + 1] = st[slot + 1];                     \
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
  st[sp++] = static_cast<std::int32_t>(U32());
  ip += 4;
  NEXT();
op_lit64:
  ROOM(2);
  std::memcpy(st + sp, code + ip, 8);
  sp += 2;
  ip += 8;
  NEXT();
op_lit8:
  ROOM(1);
  st[sp++] = code[ip++];
  NEXT();
op_lit16:
  ROOM(1);
  st[sp++] = I16();
  ip += 2;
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

  STEP_CASES(op_inc, 1)
  STEP_CASES(op_dec, -1)

op_resv: {
  std::int64_t target = static_cast<std::int64_t>(sp) + I16();
  ip += 2;
  if (target > stackWords) StackOverflow();
  if (target < 0) StackUnderflow();
  sp = static_cast<std::int32_t>(target);
  NEXT();
}
op_drop: {
  std::int64_t target = static_cast<std::int64_t>(sp) - I16();
  ip += 2;
  if (target > stackWords) StackOverflow();
  if (target < 0) StackUnderflow();
  sp = static_cast<std::int32_t>(target);
  NEXT();
}
op_dtol:
  NEED(2);
  st[sp - 2] = DoubleToLong(TOP_DOUBLE(1));
  --sp;
  NEXT();
op_ltod:
  NEED(1);
  ROOM(1);
  DoubleToWords(static_cast<double>(st[sp - 1]), st + sp - 1);
  ++sp;
  NEXT();
op_laddr: {
  NEED(1);
  std::int64_t slot = static_cast<std::int64_t>(sf) + st[sp - 1];
  SLOT(slot, 1);
  st[sp - 1] = Wrap(vm.stackAddress + static_cast<std::uint32_t>(slot) * 4);
  NEXT();
}
op_xaddr:
  NEED(1);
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
  auto value = static_cast<std::uint32_t>(st[--sp]);
  const std::uint8_t* operands = code + ip;
  int count = SwitchCount(operands);
  bool hasDefault = ReadI16(operands + 2) != 0;
  std::uint32_t entryEnd = ip + kSwitchHeaderBytes;
  for (int entry = 0; entry < count; ++entry) {
    entryEnd += kSwitchEntryBytes;
    if (ReadU32(code + entryEnd - kSwitchEntryBytes) == value) {
      ip = entryEnd + ReadI16(code + entryEnd - 2);
      NEXT();
    }
  }
  ip = entryEnd;
  if (hasDefault) ip += 2 + ReadI16(code + ip);
  NEXT();
}

  // Blocks: the byte count is on top; a block of n bytes is ceil(n / 4) words.
#define POP_BLOCK_SIZE(bytes, words)       \
  NEED(1);                                 \
  std::int32_t bytes = st[--sp];           \
  if (bytes < 0) BadBlockSize(bytes);      \
  std::int32_t words = BlockWords(bytes)

op_pushblkloc: {
  std::int64_t slot = FRAME_OPERAND;
  POP_BLOCK_SIZE(bytes, words);
  SLOT(slot, words);
  ROOM(words);
  std::memmove(st + sp, st + slot, static_cast<std::size_t>(words) * 4);
  sp += words;
  NEXT();
}
op_pushblkabs: {
  std::uint32_t address = ABS_OPERAND;
  POP_BLOCK_SIZE(bytes, words);
  ROOM(words);
  const std::uint8_t* from = DATA(address, static_cast<std::uint32_t>(bytes), Access::kRead);
  if (words > 0) st[sp + words - 1] = 0;
  std::memcpy(st + sp, from, static_cast<std::size_t>(bytes));
  sp += words;
  NEXT();
}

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

  LONG_BINARY(op_gt_l, a > b)
  LONG_BINARY(op_lt_l, a < b)
  LONG_BINARY(op_ge_l, a >= b)
  LONG_BINARY(op_le_l, a <= b)
  LONG_BINARY(op_eq_l, a == b)
  LONG_BINARY(op_ne_l, a != b)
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

  LONG_BINARY(op_add_l, Wrap(std::uint32_t(a) + std::uint32_t(b)))
  LONG_BINARY(op_sub_l, Wrap(std::uint32_t(a) - std::uint32_t(b)))
  LONG_BINARY(op_mul_l, Wrap(std::uint32_t(a) * std::uint32_t(b)))
  LONG_BINARY(op_div_l, b == 0 ? (DivisionByZero(), 0) : b == -1 ? Wrap(0u - std::uint32_t(a)) : a / b)
  LONG_BINARY(op_mod_l, b == 0 ? (DivisionByZero(), 0) : b == -1 ? 0 : a % b)
  LONG_UNARY(op_neg_l, Wrap(0u - std::uint32_t(v)))
  DOUBLE_TO_DOUBLE(op_add_d, a + b)
  DOUBLE_TO_DOUBLE(op_sub_d, a - b)
  DOUBLE_TO_DOUBLE(op_mul_d, a * b)
  DOUBLE_TO_DOUBLE(op_div_d, a / b)
  DOUBLE_TO_DOUBLE(op_mod_d, std::fmod(a, b))
  DOUBLE_UNARY(op_neg_d, -v)

  LONG_BINARY(op_shr, a >> (b & 31))
  LONG_BINARY(op_shl, Wrap(std::uint32_t(a) << (b & 31)))
  LONG_BINARY(op_and, a & b)
  LONG_BINARY(op_xor, a ^ b)
  LONG_BINARY(op_or, a | b)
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

finished: {
  if (ip < call->code->bytes.size()) {
    vm.iSP = sp;
    TruncatedInstruction(ip, call->function->name);
  }
  bool pushZero = call->pushZeroOnReturn;
  vm.calls.pop_back();
  if (pushZero) {
    ROOM(1);
    st[sp++] = 0;
  }
  if (vm.calls.size() == depth) {
    vm.iSP = sp;
    vm.iSF = sf;
    return;
  }
  LOAD_CALL();
  NEXT();
}

#undef LOAD_CALL
#undef SAVE_STATE
#undef RESTORE_STACK
#undef NEXT
#undef NEED
#undef ROOM
#undef SLOT
#undef I16
#undef U32
#undef TOP_DOUBLE
#undef DATA
}

}  // namespace script::vm
