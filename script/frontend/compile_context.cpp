// The state of one compilation.
#include "script/frontend/compile_context.h"

#include "script/frontend/diagnostics.h"

namespace script {

NestingGuard::NestingGuard(CompileContext& ctx) : m_ctx(ctx) {
  CheckNestingLimit(ctx, ctx.nesting + 1, kMaxNesting, "expressions, statements or declarations");
  ++ctx.nesting;
}

}  // namespace script
