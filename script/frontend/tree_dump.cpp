// The parse-tree dump.
#include "script/frontend/tree_dump.h"

#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"

namespace script {

namespace {

// Siblings are followed in the loop and only operands recurse, so a long statement list adds no
// recursion depth.
void DumpList(CompileContext& ctx, const ParseNode* node, int indent) {
  for (; node != nullptr; node = node->next) {
    CompilerTrace(ctx, kTraceParseTree, "ID:%3d  STR:%-16s  LIT:%-24s\n", node->kind, TokenText(node->kind),
                  node->symbol != nullptr ? node->symbol->name.c_str() : "");
    for (int i = 0; i < 4; ++i) {
      if (node->op[i] == nullptr) continue;
      // The "%*s" with an empty string prints indent spaces. Operands are numbered from 1 in the
      // output, so op[0] appears as p1.
      CompilerTrace(ctx, kTraceParseTree, "%*sp%d:", indent, "", i + 1);
      DumpList(ctx, node->op[i], indent + 3);
    }
    if (node->next != nullptr) CompilerTrace(ctx, kTraceParseTree, "%*sxt: <next>\n%*s", indent, "", indent, "");
  }
}

}  // namespace

void DumpTree(CompileContext& ctx, const ParseNode* node, int indent) {
  // Testing the mask here spares the walk over the whole tree when the dump is off.
  if ((ctx.options.traceMask & kTraceParseTree) == 0) return;
  CompilerTrace(ctx, kTraceParseTree, "************************[ParseTree]**************************\n");
  DumpList(ctx, node, indent);
}

}  // namespace script
