// The parse-tree dump of trace bit 8.
#pragma once

namespace script {

struct CompileContext;
struct ParseNode;

// Prints the banner and the tree: one line per node, its operands indented below it.
void DumpTree(CompileContext& ctx, const ParseNode* node, int indent = 0);

}  // namespace script
