// Operand decoding, branch resolution and the choice of fused sequences.
#include "script/vm/code_translation.h"

#include <cstring>
#include <optional>

#include "script/bytecode/opcodes.h"
#include "script/vm/code_check.h"
#include "script/vm/code_operands.h"
#include "script/vm/handler_kinds.h"

namespace script::vm {
namespace {

using bytecode::Op;
using bytecode::OperandKind;
using bytecode::OpByte;
using bytecode::TypedOp;
using bytecode::ValueKind;

constexpr std::uint16_t kLdLocL = OpByte(Op::kLdLoc);
constexpr std::uint16_t kStLocL = OpByte(Op::kStLoc);

#define SCRIPT_VM_OP(name) Op::k##name,
// Expanded from the shared operation lists, so an operation's index here is its place in the list,
// the number from which the fused kind is formed.
constexpr Op kLongOps[kFusedLongOps] = {SCRIPT_VM_FUSED_LONG_OPS(SCRIPT_VM_OP)};
constexpr Op kDoubleOps[kFusedDoubleOps] = {SCRIPT_VM_FUSED_DOUBLE_OPS(SCRIPT_VM_OP)};
#undef SCRIPT_VM_OP

// The index of the opcode among the operations of that type, in the order of their lists.
template <std::size_t N>
std::optional<int> FusedOpIndex(std::uint16_t kind, const Op (&ops)[N], ValueKind type) {
  for (std::size_t op = 0; op < N; ++op) {
    if (kind == TypedOp(ops[op], type)) return static_cast<int>(op);
  }
  return std::nullopt;
}
std::optional<int> LongOp(std::uint16_t kind) { return FusedOpIndex(kind, kLongOps, ValueKind::kLong); }
std::optional<int> DoubleOp(std::uint16_t kind) { return FusedOpIndex(kind, kDoubleOps, ValueKind::kDouble); }

// The literals that push one word and keep its value in a, so that the fuser can treat them alike.
bool IsWordLiteral(std::uint16_t kind) {
  return kind == OpByte(Op::kLit32) || kind == OpByte(Op::kLit8) ||
         kind == OpByte(Op::kLit16) || kind == OpByte(Op::kPush0) || kind == OpByte(Op::kPush1);
}

// The operands of the instruction at pos, decoded into the entry.
void DecodeOperands(const std::vector<std::uint8_t>& bytes, std::size_t pos, Insn& insn) {
  const std::uint8_t* operand = bytes.data() + pos + 1;
  const bytecode::OpcodeInfo* info = bytecode::LookupOpcode(bytes[pos]);
  switch (info->operand) {
    case OperandKind::kNone: break;
    case OperandKind::kI16: insn.a = ReadI16(operand); break;
    case OperandKind::kU32: insn.a = static_cast<std::int32_t>(ReadU32(operand)); break;
    case OperandKind::kU8: insn.a = operand[0]; break;
    case OperandKind::kDouble:
      // The double's first four bytes go to a and the last four to b; memcpy is used because
      // operands in the code need not be aligned.
      std::memcpy(&insn.a, operand, 4);
      std::memcpy(&insn.b, operand + 4, 4);
      break;
    case OperandKind::kName:
      // The name stays in the code bytes: a is its offset there and b its length without the NUL.
      insn.a = static_cast<std::int32_t>(pos + 1);
      insn.b = static_cast<std::int32_t>(std::strlen(reinterpret_cast<const char*>(operand)));
      break;
    case OperandKind::kSwitch: break;  // the table is built with the targets
  }
  // One-word literals carry their value in a, so fused sequences read it one way.
  if (bytes[pos] == OpByte(Op::kPush1)) insn.a = 1;
}

// Fuses by changing only the first entry of a sequence; the entries after it stay whole, so a
// branch into the middle still finds its plain instruction. Matching goes by plainKind, which is
// never changed, so overlapping sequences can each be fused at their own start.
class Fuser {
 public:
  explicit Fuser(std::vector<Insn>& insns, std::size_t count) : m_insns(insns), m_count(count) {}

  // Tries the patterns in order and takes the first that fits, so a longer sequence must be tested
  // before a shorter one that begins the same way. The entry's own a is never overwritten;
  // operands of later entries move into b, c and target.
  void FuseAt(std::size_t i) {
    Insn& first = m_insns[i];
    // Two one-word pushes and a long operation, optionally with the branch or store that follows.
    // LDLOC.L 1, LIT8 5, an operation and STLOC.L 2 become kLocLitOpStore with a = 1, b = 5 and c
    // = 2.
    if (auto op = LongOpAt(i + 2); op && Is(i, kLdLocL) && (Is(i + 1, kLdLocL) || Literal(i + 1))) {
      bool loc = Is(i + 1, kLdLocL);
      first.b = m_insns[i + 1].a;
      if (Is(i + 3, OpByte(Op::kJz)) || Is(i + 3, OpByte(Op::kJnz))) {
        bool jz = Is(i + 3, OpByte(Op::kJz));
        // Copies an entry index, not a displacement, so branch targets must be resolved before
        // fusing.
        first.target = m_insns[i + 3].target;
        return Set(first, loc ? (jz ? kLocLocOpJz : kLocLocOpJnz) : (jz ? kLocLitOpJz : kLocLitOpJnz), *op);
      }
      if (Is(i + 3, kStLocL)) {
        first.c = m_insns[i + 3].a;
        return Set(first, loc ? kLocLocOpStore : kLocLitOpStore, *op);
      }
      return Set(first, loc ? kLocLocOp : kLocLitOp, *op);
    }
    if (auto op = LongOpAt(i + 3); op && Is(i, kLdLocL) && Is(i + 1, kLdLocL) && Literal(i + 2)) {
      first.b = m_insns[i + 1].a;
      first.c = m_insns[i + 2].a;
      return Set(first, kLocLocLitOp, *op);
    }
    if (auto op = DoubleOpAt(i + 3);
        op && Is(i, kLdLocL) && Is(i + 1, OpByte(Op::kLtoD)) && Is(i + 2, OpByte(Op::kLit64))) {
      // The local's number already occupies a, so the two halves of the double move up into b and
      // c.
      first.b = m_insns[i + 2].a;
      first.c = m_insns[i + 2].b;
      first.kind = DoubleFamilyKind(kLocAsDoubleLitOp, *op);
      return;
    }
    if (auto op = LongOpAt(i + 1); op && Literal(i)) {
      if (Is(i + 2, kStLocL)) {
        first.c = m_insns[i + 2].a;
        return Set(first, kLitOpStore, *op);
      }
      return Set(first, kLitOp, *op);
    }
    if (auto op = LongOpAt(i); op && (Is(i + 1, OpByte(Op::kJz)) || Is(i + 1, OpByte(Op::kJnz)))) {
      first.target = m_insns[i + 1].target;
      return Set(first, Is(i + 1, OpByte(Op::kJz)) ? kOpJz : kOpJnz, *op);
    }
    // The literal's halves already lie in a and b, so only the kind changes.
    if (auto op = DoubleOpAt(i + 1); op && Is(i, OpByte(Op::kLit64))) {
      first.kind = DoubleFamilyKind(kDoubleLitOp, *op);
      return;
    }
    if (auto op = DoubleOpAt(i); op && Is(i + 1, TypedOp(Op::kStLoc, ValueKind::kDouble))) {
      first.c = m_insns[i + 1].a;
      first.kind = DoubleFamilyKind(kDoubleOpStore, *op);
      return;
    }
    // The function entry sequence; a RESV after it joins in, with its operand in c.
    if (Is(i, OpByte(Op::kPushSf)) && Is(i + 1, OpByte(Op::kPushSp)) && Is(i + 2, OpByte(Op::kPopSf))) {
      bool reserve = Is(i + 3, OpByte(Op::kResv));
      if (reserve) first.c = m_insns[i + 3].a;
      first.kind = reserve ? kEnterReserveKind : kEnterKind;
    } else if (Is(i, OpByte(Op::kDrop)) && Is(i + 1, OpByte(Op::kPopSf))) {
      first.kind = kLeaveKind;
    } else if (Literal(i) && Literal(i + 1) && Literal(i + 2)) {
      first.b = m_insns[i + 1].a;
      first.c = m_insns[i + 2].a;
      first.kind = kThreeLiteralsKind;
    } else if (Literal(i) && Is(i + 1, kLdLocL) && StoreIndirectAt(i + 2)) {
      first.b = m_insns[i + 1].a;
      first.kind = *StoreIndirectAt(i + 2);
    } else if (Is(i, kLdLocL) && Is(i + 1, kLdLocL) && Is(i + 2, OpByte(Op::kStLocX))) {
      first.b = m_insns[i + 1].a;
      first.kind = kReturnLocalKind;
    } else if (Is(i, kLdLocL) && Is(i + 1, OpByte(Op::kStLocX))) {
      first.kind = kReturnWordKind;
    } else if (Is(i, kLdLocL) && Is(i + 1, kStLocL)) {
      first.c = m_insns[i + 1].a;
      first.kind = kLocToLocKind;
    } else if (Is(i, kLdLocL) && Is(i + 1, OpByte(Op::kLtoD))) {
      first.kind = kLocAsDoubleKind;
    }
  }

 private:
  bool Is(std::size_t i, std::uint16_t kind) const {
    // The bound shuts out the two end entries and lets FuseAt look ahead freely near the end of
    // the code.
    return i < m_count && m_insns[i].plainKind == kind;
  }
  bool Literal(std::size_t i) const { return i < m_count && IsWordLiteral(m_insns[i].plainKind); }
  std::optional<int> LongOpAt(std::size_t i) const {
    return i < m_count ? LongOp(m_insns[i].plainKind) : std::nullopt;
  }
  std::optional<int> DoubleOpAt(std::size_t i) const {
    return i < m_count ? DoubleOp(m_insns[i].plainKind) : std::nullopt;
  }
  // The fused kind of LIT LDLOC.L and an indirect store of one word there.
  std::optional<std::uint16_t> StoreIndirectAt(std::size_t i) const {
    if (Is(i, TypedOp(Op::kStInd, ValueKind::kLong))) return kLitLocStoreLongKind;
    if (Is(i, TypedOp(Op::kStInd, ValueKind::kChar))) return kLitLocStoreCharKind;
    if (Is(i, TypedOp(Op::kStInd, ValueKind::kShort))) return kLitLocStoreShortKind;
    return std::nullopt;
  }
  static void Set(Insn& first, LongFamily family, int op) { first.kind = LongFamilyKind(family, op); }

  std::vector<Insn>& m_insns;
  std::size_t m_count;
};

}  // namespace

// Works in two passes, since a forward branch can be turned into an index only when all entries
// exist. Needs runEnd and the target test from CheckCode, which calls it.
void TranslateCode(Code& code, bool fuse) {
  const std::vector<std::uint8_t>& bytes = code.bytes;
  TranslatedCode& out = code.translated;
  out = TranslatedCode{};
  // Maps a byte position to its entry index; only instruction starts and runEnd get a meaningful
  // value.
  std::vector<std::uint32_t> indexAt(bytes.size() + 1, 0);
  std::vector<std::size_t> lengths;
  for (std::size_t pos = 0; pos < code.runEnd; pos += lengths.back()) {
    indexAt[pos] = static_cast<std::uint32_t>(out.insns.size());
    Insn insn;
    insn.kind = insn.plainKind = bytes[pos];
    insn.at = static_cast<std::uint32_t>(pos);
    bool valid = bytecode::LookupOpcode(bytes[pos]) != nullptr;
    // An invalid opcode takes one byte, just as in CheckCode, so both walks visit the same
    // positions and end exactly at runEnd.
    lengths.push_back(valid ? bytecode::InstructionLength(bytes, pos) : 1);
    if (valid) DecodeOperands(bytes, pos, insn);
    bool call = bytes[pos] == OpByte(Op::kCallN) || bytes[pos] == OpByte(Op::kCallX);
    // A call carries its own index, which selects its slot in code.callTargets.
    if (call) insn.c = static_cast<std::int32_t>(out.insns.size());
    out.insns.push_back(insn);
  }
  auto count = static_cast<std::uint32_t>(out.insns.size());
  indexAt[code.runEnd] = count;
  // Two end entries follow the instructions: index count for runEnd and count + 1 for the true end
  // of the code. Their a tells whether bytes are left over: for 10 bytes whose last instruction is
  // cut off at 7, the first has a = 1 and the second a = 0.
  for (std::uint32_t at : {code.runEnd, static_cast<std::uint32_t>(bytes.size())}) {
    Insn end;
    end.kind = end.plainKind = kEndKind;
    end.at = at;
    end.a = at < bytes.size();
    out.insns.push_back(end);
  }
  // Branch targets as indexes; the check has proved each is a start, the end, or past it.
  auto indexOf = [&](std::int64_t target) {
    return target >= static_cast<std::int64_t>(bytes.size()) ? count + 1
                                                             : indexAt[static_cast<std::size_t>(target)];
  };
  std::vector<std::int64_t> targets;
  for (std::uint32_t i = 0; i < count; ++i) {
    Insn& insn = out.insns[i];
    if (bytecode::LookupOpcode(bytes[insn.at]) == nullptr) continue;
    targets.clear();
    CollectTargets(bytes.data() + insn.at, insn.at, lengths[i], targets);
    if (targets.empty()) continue;
    if (insn.plainKind != OpByte(Op::kSwitch)) {
      insn.target = indexOf(targets[0]);
      continue;
    }
    SwitchTable table;
    const std::uint8_t* entry = bytes.data() + insn.at + 1 + kSwitchHeaderBytes;
    // The last target is the default, so the loop stops one short of it. Each 6-byte entry begins
    // with its 32-bit case value, and the displacement after it has already gone into targets.
    for (std::size_t k = 0; k + 1 < targets.size(); ++k, entry += kSwitchEntryBytes) {
      table.cases.emplace_back(ReadU32(entry), indexOf(targets[k]));
    }
    table.otherwise = indexOf(targets.back());
    // From here on a is the index of the table in out.switches.
    insn.a = static_cast<std::int32_t>(out.switches.size());
    out.switches.push_back(std::move(table));
  }
  // Without fusing, every kind stays equal to its plainKind. Fusing comes last because it copies
  // operands and targets that must be final.
  if (!fuse) return;
  Fuser fuser(out.insns, count);
  for (std::size_t i = 0; i < count; ++i) fuser.FuseAt(i);
}

}  // namespace script::vm
