// The frame of a compiled function.
#include <limits>

#include "script/codegen/code_generation.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_sizes.h"

namespace script::codegen {

namespace {

// Frame indexes are 16-bit operands.
constexpr std::int32_t kMinFrameIndex = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kMaxFrameIndex = std::numeric_limits<std::int16_t>::max();

// Words below the frame index that the call leaves: saved frame index, size, count and type words.
constexpr std::int32_t kFrameHeaderWords = 4;

// Reports an error at the given node when an index no longer fits the 16-bit frame operand that
// AddOpA writes.
void CheckFrameIndex(CodeGen& g, std::int32_t index, const ParseNode* where) {
  if (index < kMinFrameIndex || index > kMaxFrameIndex)
    NodeError(g.ctx, where, "frame too large: index %d beyond 16 bits", index);
}

}  // namespace

// Parameters lie below the header, the first nearest to it, because GenCall pushes arguments from
// last to first. With one word for the first and two for the second, the indexes are -5 and -7,
// the lowest word of each.
void ParamOffsets(CodeGen& g, ParseNode* parameters) {
  std::int32_t index = -kFrameHeaderWords;
  for (ParseNode* parameter = parameters; parameter != nullptr; parameter = parameter->next) {
    ParseNode* ident = parameter->op[1]->op[0];
    index -= TypeWords(ident->symbol->type, g.MaxAlign());
    CheckFrameIndex(g, index, ident);
    ident->symbol->address = index;
  }
}

// Hands out rising indexes from next and returns the first free one, so a walk started at 0
// returns the words GenFunction must reserve. Sibling blocks do not share words.
std::int32_t StmtLocals(CodeGen& g, ParseNode* statement, std::int32_t next) {
  if (statement == nullptr) return next;
  switch (statement->kind) {
    case kNodeDeclList:
      for (ParseNode* declarator = statement->op[1]; declarator != nullptr; declarator = declarator->next) {
        Symbol* local = declarator->op[0]->symbol;
        local->address = next;
        next += TypeWords(local->type, g.MaxAlign());
        // Tests the index just past the local, which also keeps the total for RESV within 16 bits.
        CheckFrameIndex(g, next, declarator->op[0]);
      }
      return next;
    case kNodeCompStmt:
      for (ParseNode* inner = statement->op[3]; inner != nullptr; inner = inner->next) next = StmtLocals(g, inner, next);
      return next;
    case kTokIf:
      next = StmtLocals(g, statement->op[3], next);
      return StmtLocals(g, statement->op[2], next);
    case kTokWhile:
    case kTokFor:
    case kTokSwitch: return StmtLocals(g, statement->op[3], next);
    default: return next;
  }
}

}  // namespace script::codegen
