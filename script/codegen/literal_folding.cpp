// Arithmetic folded into literal nodes at compile time.
#include "script/bytecode/opcodes.h"
#include "script/codegen/semantic_checks.h"
#include "script/frontend/diagnostics.h"

namespace script::codegen {

using bytecode::Op;
using bytecode::OpByte;

void OptChangeLit(CodeGen& g, ParseNode* literal, std::uint8_t op, std::int32_t n) {
  ParseNode* token = literal->op[0];
  // The value sits in the token below the literal node. This branch changes it in place and
  // returns early, leaving both node types as they were; kMod has no case here and is reported as
  // an error.
  if (IsFloat(literal)) {
    double& value = token->value.d;
    double operand = static_cast<std::uint32_t>(n);
    switch (op) {
      case OpByte(Op::kAdd): value += operand; break;
      case OpByte(Op::kSub): value -= operand; break;
      case OpByte(Op::kMul): value *= operand; break;
      case OpByte(Op::kDiv): value /= operand; break;
      case OpByte(Op::kNeg): value = -value; break;
      default: NodeError(g.ctx, literal, "internal error: op not supported in OptChangeLit [%d]", op);
    }
    return;
  }
  std::uint32_t value = static_cast<std::uint32_t>(token->value.l);
  // Unsigned arithmetic makes overflow wrap instead of being undefined. Division is unsigned as
  // well: -8 divided by 2 gives 2147483644.
  std::uint32_t operand = static_cast<std::uint32_t>(n);
  switch (op) {
    case OpByte(Op::kAdd): value += operand; break;
    case OpByte(Op::kSub): value -= operand; break;
    case OpByte(Op::kMul): value *= operand; break;
    // A zero operand leaves the value unchanged, for kMod too, so folding never divides by zero.
    case OpByte(Op::kDiv): value = operand != 0 ? value / operand : value; break;
    case OpByte(Op::kMod): value = operand != 0 ? value % operand : value; break;
    case OpByte(Op::kNeg): value = 0u - value; break;
    default: NodeError(g.ctx, literal, "internal error: op not supported in OptChangeLit [%d]", op);
  }
  token->value.l = static_cast<std::int32_t>(value);
  // The result may no longer fit a narrower type, so the token becomes a long first and the
  // literal then copies that type.
  SetNodeType(g.ctx, token, BasicType(g.ctx, kKindLong), 1);
  SetNodeType(g.ctx, literal, token->type, 0);
}

}  // namespace script::codegen
