// The bytecode emitter.
#include "script/codegen/emitter.h"

#include <cstring>

#include "script/frontend/diagnostics.h"

namespace script::codegen {

namespace {

using bytecode::LookupOpcode;
using bytecode::OpByte;
using bytecode::ValueKind;

// A float kind uses the double forms. Kinds without a case, pointers among them, are handled as
// longs.
ValueKind ValueKindOf(std::int32_t kind) {
  switch (kind) {
    case kKindChar: return ValueKind::kChar;
    case kKindShort: return ValueKind::kShort;
    case kKindFloat: return ValueKind::kDouble;
    default: return ValueKind::kLong;
  }
}

// The opcode of a family for the kind; the literal group is typed by the width of its operand
// (LIT32, LIT64, LIT8, LIT16 in the order of the type bits).
std::uint8_t TypedByte(std::uint8_t op, std::int32_t kind) {
  // The literal group is handled first because its four opcodes carry no type suffix and are not a
  // typed family in the table. Other opcodes change only when op is the base of a family: LDLOC,
  // 0x20, with a short gives 0x23, while a byte that is already typed, such as 0x23, comes back as
  // it is.
  ValueKind type = ValueKindOf(kind);
  if (op == OpByte(Op::kLit32)) return static_cast<std::uint8_t>(op + static_cast<int>(type));
  const bytecode::OpcodeInfo* info = LookupOpcode(op);
  bool familyBase = info != nullptr && info->forms != bytecode::TypeForms::kOne && OpByte(info->base) == op;
  return familyBase ? bytecode::TypedOp(static_cast<Op>(op), type) : op;
}

void Append(CodeGen& g, const void* bytes, std::size_t n) {
  Emitter& e = g.emitter;
  // Tested before the copy, so the array is not overrun; code of exactly kCodeBufferSize bytes
  // still fits.
  if (static_cast<std::size_t>(e.ip) + n > kCodeBufferSize)
    NodeError(g.ctx, nullptr, "function too large: code exceeds %zu bytes", kCodeBufferSize);
  std::memcpy(e.code.data() + e.ip, bytes, n);
  e.ip += static_cast<std::int32_t>(n);
}

void ClearWindow(CodeGen& g) {
  for (std::int32_t& entry : g.emitter.window) entry = 0;
}

// Used when the newest instruction has been removed: the older ones move up, and the freed last
// place is marked empty.
void DropNewestFromWindow(CodeGen& g) {
  std::int32_t* w = g.emitter.window;
  for (int i = 0; i + 1 < kPeepholeWindow; ++i) w[i] = w[i + 1];
  w[kPeepholeWindow - 1] = 0;
}

std::int32_t ReadI16(const CodeGen& g, std::int32_t pos) {
  const auto& c = g.emitter.code;
  // The cast to 16 bits restores the sign: bytes FE FF read as -2, not 65534.
  return static_cast<std::int16_t>(c[pos] | (c[pos + 1] << 8));
}

std::uint32_t ReadU32(const CodeGen& g, std::int32_t pos) {
  const auto& c = g.emitter.code;
  // The top byte is made unsigned before the shift, because shifting it by 24 as an int could
  // reach the sign bit.
  return c[pos] | (c[pos + 1] << 8) | (c[pos + 2] << 16) | (static_cast<std::uint32_t>(c[pos + 3]) << 24);
}

// The value a literal push at pos pushes (a double literal: its first four bytes).
std::uint32_t LiteralValue(const CodeGen& g, std::int32_t pos) {
  switch (g.emitter.code[pos]) {
    case OpByte(Op::kLit8): return g.emitter.code[pos + 1];
    // The sign is extended to 32 bits, so a negative frame index such as -2 survives until
    // FuseStore writes it back as 16 bits.
    case OpByte(Op::kLit16): return static_cast<std::uint32_t>(ReadI16(g, pos + 1));
    default: return ReadU32(g, pos + 1);
  }
}

bool IsResvOrDrop(std::uint8_t op) { return op == OpByte(Op::kResv) || op == OpByte(Op::kDrop); }

// Words a typed store keeps on the stack.
std::int32_t StoreWidth(std::uint8_t op) { return (op & 3) == 1 ? 2 : 1; }

// Step 1: RESV and DROP merge with a RESV or DROP just before them.
bool MergeStackAdjust(CodeGen& g, std::uint8_t op, std::int32_t value, std::int32_t p) {
  Emitter& e = g.emitter;
  if (!IsResvOrDrop(e.code[p])) return false;
  // Counts in the direction of the instruction already there: the same opcode adds, the opposite
  // one subtracts. RESV 4 followed by DROP 6 gives -2, and the code below turns that into DROP 2.
  std::int32_t count = ReadI16(g, p + 1) + (e.code[p] == op ? value : -value);
  if (count == 0) {
    // The two cancel out, so the earlier one is cut off the end of the code. This works because p
    // is the newest instruction and nothing follows it.
    e.ip = p;
    DropNewestFromWindow(g);
    return true;
  }
  if (count < 0) {
    count = -count;
    e.code[p] = e.code[p] == OpByte(Op::kResv) ? OpByte(Op::kDrop) : OpByte(Op::kResv);
  }
  PatchI16(g, p + 1, count);
  return true;
}

// Step 2: literal address, LADDR or XADDR, PUTIND, DROP become one direct store.
bool FuseStore(CodeGen& g, std::int32_t value) {
  Emitter& e = g.emitter;
  // The window runs newest first, so the pattern reads backwards. With the stored value already
  // pushed, LIT8 8, LADDR, PUTIND.S and a DROP 1 about to be added become STLOC.S 8.
  std::int32_t put = e.window[0], address = e.window[1], literal = e.window[2];
  if (address == 0 || literal == 0) return false;
  std::uint8_t putOp = e.code[put];
  std::uint8_t addressOp = e.code[address];
  std::uint8_t literalOp = e.code[literal];
  if (putOp < 0x6C || putOp > 0x6F) return false;
  if (addressOp != OpByte(Op::kLAddr) && addressOp != OpByte(Op::kXAddr)) return false;
  if (literalOp < OpByte(Op::kLit32) || literalOp > OpByte(Op::kLit16)) return false;
  if (value != StoreWidth(putOp)) return false;
  // The target and the type are read out before ip moves back, since the new store overwrites the
  // bytes they come from.
  std::uint32_t target = LiteralValue(g, literal);
  std::uint8_t type = putOp & 3;
  e.ip = literal;
  if (addressOp == OpByte(Op::kLAddr)) {
    EmitByte(g, static_cast<std::uint8_t>(OpByte(Op::kStLoc) + type));
    EmitI16(g, static_cast<std::int32_t>(target));
  } else {
    EmitByte(g, static_cast<std::uint8_t>(OpByte(Op::kStAbs) + type));
    EmitU32(g, target);
  }
  // The remembered positions now point into rewritten bytes. The store was written with EmitByte,
  // which does not record it, so later instructions start with an empty window.
  ClearWindow(g);
  return true;
}

// Step 3: a DROP of what a store kept turns the store into its store-and-pop form.
bool StoreThenDrop(CodeGen& g, std::int32_t value, std::int32_t p) {
  std::uint8_t& prior = g.emitter.code[p];
  if (prior >= 0x60 && prior <= 0x6F && value == StoreWidth(prior)) {
    // The two groups lie 0x50 apart with the same operands and type bits, so changing the opcode
    // byte is enough: PUTLOC.C, 0x62, becomes STLOC.C, 0x12.
    prior = static_cast<std::uint8_t>(prior - 0x50);
    return true;
  }
  if (prior == OpByte(Op::kPutBlkLoc) || prior == OpByte(Op::kPutBlkAbs)) {
    prior = prior == OpByte(Op::kPutBlkLoc) ? OpByte(Op::kPopBlkLoc) : OpByte(Op::kPopBlkAbs);
    return true;
  }
  return false;
}

// Returns true when the new instruction has been absorbed and must not be emitted. Position 0
// stands for an empty entry, so an instruction at the very start of the code is left alone.
bool Peephole(CodeGen& g, std::int32_t value, std::uint8_t op) {
  std::int32_t p = g.emitter.window[0];
  if (p == 0) return false;
  if (IsResvOrDrop(op)) {
    if (value == 0) return true;
    if (MergeStackAdjust(g, op, value, p)) return true;
  }
  if (op != OpByte(Op::kDrop)) return false;
  // Fusing has to be tried before StoreThenDrop, which would turn the PUTIND into a STIND and use
  // up the DROP that the longer pattern needs.
  if ((g.optFlags & kOptFuseStores) != 0 && FuseStore(g, value)) return true;
  return StoreThenDrop(g, value, p);
}

// Returns true once a shorter form has been emitted: one byte for 0 and 1, two for 2 to 255.
// AddOpS8 does no shortening itself, so this does not recurse.
bool ShortenLit16(CodeGen& g, std::int32_t value, std::uint8_t op) {
  if (op != OpByte(Op::kLit32)) return false;
  if (value == 0 || value == 1) {
    EmitOp(g, value == 0 ? Op::kPush0 : Op::kPush1);
  } else if (value >= 2 && value <= 255) {
    AddOpS8(g, Op::kLit32, kKindChar, value);
  } else {
    return false;
  }
  return true;
}

// LIT16 stops short of -32,767 and -32,768.
constexpr std::int32_t kShortestLit16 = -32766;

bool ShortenLit32(CodeGen& g, std::int32_t value, std::uint8_t op) {
  if (op != OpByte(Op::kLit32)) return false;
  if (value >= 0 && value <= 255) return ShortenLit16(g, value, op);
  if (value < kShortestLit16 || value > 32767) return false;
  // Reached for -32766 to -1 and 256 to 32767; 300 takes three bytes as LIT16 instead of five.
  // AddOpS tries ShortenLit16 again, which refuses these values, so the call ends there.
  AddOpS(g, Op::kLit32, kKindShort, value);
  return true;
}

// Callers trace before they optimize, so a line shows the requested opcode and the ip at that
// moment, even if the instruction is then merged away or shortened.
void Trace(CodeGen& g, const char* name, Op op, std::int32_t kind, const char* operand) {
  CompilerTrace(g.ctx, kTraceEmitter, "%s IP:%4.4x  [%x typ %x ] [%s]\n", name,
                static_cast<unsigned>(g.emitter.ip), static_cast<unsigned>(OpByte(op)),
                static_cast<unsigned>(kind), operand);
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

}  // namespace

void EmitOp(CodeGen& g, std::uint8_t op, std::int32_t kind) {
  std::uint8_t byte = TypedByte(op, kind);
  // Taken before Append moves ip, as the window stores where an instruction starts. Operand bytes
  // go through the other emit functions and are not recorded.
  std::int32_t position = g.emitter.ip;
  Append(g, &byte, 1);
  std::int32_t* w = g.emitter.window;
  for (int i = kPeepholeWindow - 1; i > 0; --i) w[i] = w[i - 1];
  w[0] = position;
}

void EmitByte(CodeGen& g, std::uint8_t value) { Append(g, &value, 1); }

void EmitI16(CodeGen& g, std::int32_t value) {
  std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  Append(g, bytes, 2);
}

void EmitU32(CodeGen& g, std::uint32_t value) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  Append(g, bytes, 4);
}

void EmitDouble(CodeGen& g, double value) {
  std::uint64_t bits;
  // Copies the bit pattern, then writes the low word first: 1.0 is 0x3FF0000000000000 and ends in
  // the bytes F0 3F.
  std::memcpy(&bits, &value, sizeof bits);
  EmitU32(g, static_cast<std::uint32_t>(bits));
  EmitU32(g, static_cast<std::uint32_t>(bits >> 32));
}

void PatchI16(CodeGen& g, std::int32_t position, std::int32_t value) {
  g.emitter.code[position] = static_cast<std::uint8_t>(value);
  g.emitter.code[position + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The old bytes stay in the buffer, but GetCode shows just those below ip.
void ResetCode(CodeGen& g) {
  g.emitter.ip = 0;
  ClearWindow(g);
}

std::span<const std::uint8_t> GetCode(const CodeGen& g) {
  // A view into the emitter's own buffer: it must be used before the next reset or emission
  // changes the bytes.
  return {g.emitter.code.data(), static_cast<std::size_t>(g.emitter.ip)};
}

void AddOpL(CodeGen& g, Op op, std::int32_t kind, Label* label) {
  Trace(g, "AddOpL", op, kind, Hex(static_cast<std::uint32_t>(label->defined ? label->target : 0)).c_str());
  EmitOp(g, op, kind);
  // LabelRef takes ip as the operand's position, so the opcode must already be out and the operand
  // not yet.
  EmitI16(g, LabelRef(g, label));
}

void AddOpA(CodeGen& g, Op op, std::int32_t kind, std::int32_t address, std::int32_t scope) {
  Trace(g, "AddOpA", op, kind, Hex(static_cast<std::uint32_t>(address)).c_str());
  EmitOp(g, op, kind);
  // The scope sets the operand's width, four bytes for a global address and two for a frame index,
  // and the caller must pass an opcode that takes that width.
  if (scope == kScopeGlobal) {
    EmitU32(g, static_cast<std::uint32_t>(address));
  } else {
    EmitI16(g, address);
  }
}

void AddOpS8(CodeGen& g, Op op, std::int32_t kind, std::int32_t value) {
  Trace(g, "AddOpS", op, kind, Hex(static_cast<std::uint32_t>(static_cast<std::int8_t>(value))).c_str());
  EmitOp(g, op, kind);
  EmitByte(g, static_cast<std::uint8_t>(value));
}

void AddOpS(CodeGen& g, Op op, std::int32_t kind, std::int32_t value) {
  Trace(g, "AddOpS", op, kind, Hex(static_cast<std::uint32_t>(static_cast<std::int16_t>(value))).c_str());
  if ((g.optFlags & kOptMergeStack) != 0 && Peephole(g, value, OpByte(op))) return;
  if ((g.optFlags & kOptShortenLiterals) != 0 && ShortenLit16(g, value, OpByte(op))) return;
  EmitOp(g, op, kind);
  EmitI16(g, value);
}

void AddOpF(CodeGen& g, Op op, std::int32_t kind, double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%lf", value);
  Trace(g, "AddOpF", op, kind, text);
  // A literal needs the float kind here: it turns LIT32 into LIT64, whose operand is the eight
  // bytes that follow.
  EmitOp(g, op, kind);
  EmitDouble(g, value);
}

void AddOpW(CodeGen& g, Op op, std::int32_t kind, std::int32_t value) {
  Trace(g, "AddOpW", op, kind, Hex(static_cast<std::uint32_t>(value)).c_str());
  if ((g.optFlags & kOptShortenLiterals) != 0 && ShortenLit32(g, value, OpByte(op))) return;
  EmitOp(g, op, kind);
  EmitU32(g, static_cast<std::uint32_t>(value));
}

// The deque keeps its elements in place when it grows at the end, so earlier Label pointers stay
// valid.
Label* NewLabel(CodeGen& g) { return &g.function.labels.emplace_back(); }

Label* NewLabelHere(CodeGen& g) {
  Label* label = NewLabel(g);
  DefineLabel(g, label);
  return label;
}

std::int32_t LabelRef(CodeGen& g, Label* label) {
  // Offsets count from the byte after the two-byte operand: target 10 with the operand at 20 gives
  // -12. An unknown target leaves 0 as a placeholder and notes the position for DefineLabel.
  if (label->defined) return label->target - (g.emitter.ip + 2);
  label->fixups.push_back(g.emitter.ip);
  return 0;
}

void DefineLabel(CodeGen& g, Label* label) {
  if (label->defined) return;
  label->defined = true;
  label->target = g.emitter.ip;
  // A jump may land here, so instructions before the label must not be merged with those after it.
  ClearWindow(g);
  // The same rule as in LabelRef, seen from the operand: a fixup at 5 with the target at 20 is
  // patched to 13.
  for (std::int32_t fixup : label->fixups) PatchI16(g, fixup, label->target - fixup - 2);
  label->fixups.clear();
}

}  // namespace script::codegen
