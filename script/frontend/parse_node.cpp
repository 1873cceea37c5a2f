// Parse-tree nodes.
#include "script/frontend/parse_node.h"

#include <algorithm>

#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"

namespace script {

// Builds, links, types and frees parse-tree nodes, which are allocated from the pool in the
// context. Nodes are joined in two ways, through four operand slots and through a next chain for
// lists, and FreeTree follows both. Depth is worked out from an operand at the moment it is
// attached, so trees have to be built from the leaves up. A node's type chain is freed with it
// only when the node owns that chain.
ParseNode* NewNode(CompileContext& ctx) { return ctx.nodes.New(); }

// Copies whatever token is current, so it must be called before the next token is read.
ParseNode* NewTokenNode(CompileContext& ctx) {
  ParseNode* node = NewNode(ctx);
  node->kind = ctx.token.id;
  node->symbol = ctx.token.symbol;
  node->value = ctx.token.value;
  node->file = ctx.token.file;
  node->line = ctx.token.line;
  return node;
}

void SetOperand(CompileContext& ctx, ParseNode* node, int index, ParseNode* operand) {
  node->op[index] = operand;
  if (operand == nullptr) return;
  // A leaf has depth 1, so a node over a leaf has 2, and a second operand of depth 4 raises it to
  // 5. The value never falls, even when a slot is later set to something shallower or to null.
  node->depth = std::max(node->depth, operand->depth + 1);
  if (node->depth > kMaxTreeDepth) NodeError(ctx, operand, "expression too complex (limit %d)", kMaxTreeDepth);
}

ParseNode* MakeNode(CompileContext& ctx, std::int32_t kind, ParseNode* first, ParseNode* second,
                    ParseNode* third, ParseNode* fourth) {
  ParseNode* node = NewNode(ctx);
  node->kind = kind;
  ParseNode* operands[4] = {first, second, third, fourth};
  for (int i = 0; i < 4; ++i) SetOperand(ctx, node, i, operands[i]);
  return node;
}

// The caller must store the result, as the first append makes the node itself the head. A null
// node, which ParseStatement returns for ";", leaves the list unchanged. Each call walks the whole
// chain.
ParseNode* ListAppend(ParseNode* list, ParseNode* node) {
  if (list == nullptr) return node;
  ParseNode* last = list;
  while (last->next != nullptr) last = last->next;
  last->next = node;
  return list;
}

void FreeNode(CompileContext& ctx, ParseNode* node) {
  if (node == nullptr) return;
  if (node->ownsType) FreeType(ctx, node->type);
  ctx.nodes.Free(node);
}

void FreeTree(CompileContext& ctx, ParseNode* node) {
  while (node != nullptr) {
    // Only operands use recursion; the next chain is walked by the loop, so a long list does not
    // deepen the stack.
    for (ParseNode* operand : node->op) FreeTree(ctx, operand);
    // Read before the node is freed, as the link goes with it.
    ParseNode* next = node->next;
    FreeNode(ctx, node);
    node = next;
  }
}

void SetNodeType(CompileContext& ctx, ParseNode* node, TypeNode* type, int mode) {
  // The same pointer is spared because it is stored again just below.
  if (node->ownsType && mode != -1 && node->type != type) FreeType(ctx, node->type);
  node->type = mode == 2 ? CopyType(ctx, type) : type;
  node->ownsType = mode == 1 || mode == 2;
}

ParseNode* BuildLiteral(CompileContext& ctx, std::int32_t kind) {
  std::int32_t tokenKind = 0;
  switch (kind) {
    case kKindChar: tokenKind = kTokCharLit; break;
    case kKindShort: tokenKind = kTokShortLit; break;
    // Pointers have no literal class of their own and share the long one.
    case kKindLong: case kKindPointer: tokenKind = kTokLongLit; break;
    case kKindFloat: tokenKind = kTokFloatLit; break;
    case kKindString: tokenKind = kTokStringLit; break;
    default: NodeError(ctx, nullptr, "Bad type in Build Literal [%d]", kind);
  }
  // The same two-level shape that ParsePrimary builds for a literal in the source.
  return MakeNode(ctx, kNodeLiteral, MakeNode(ctx, tokenKind));
}

std::int32_t NodeKind(const ParseNode* node) { return TypeKind(node != nullptr ? node->type : nullptr); }
// Here and in the predicates below, a null node answers false before any type is read.
bool IsVoid(const ParseNode* node) { return node != nullptr && IsVoid(node->type); }
bool IsArray(const ParseNode* node) { return node != nullptr && IsArray(node->type); }
bool IsHash(const ParseNode* node) { return node != nullptr && IsHash(node->type); }
bool IsPointer(const ParseNode* node) { return node != nullptr && IsPointer(node->type); }
bool IsPtrOrArray(const ParseNode* node) { return node != nullptr && IsPtrOrArray(node->type); }
bool IsIndirect(const ParseNode* node) { return node != nullptr && IsIndirect(node->type); }
bool IsStruct(const ParseNode* node) { return node != nullptr && IsStruct(node->type); }
bool IsFloat(const ParseNode* node) { return node != nullptr && IsFloat(node->type); }
bool IsIntegral(const ParseNode* node) { return node != nullptr && IsIntegral(node->type); }
bool IsCharPointer(const ParseNode* node) { return node != nullptr && IsCharPointer(node->type); }
bool IsVoidPointer(const ParseNode* node) { return node != nullptr && IsVoidPointer(node->type); }

}  // namespace script
