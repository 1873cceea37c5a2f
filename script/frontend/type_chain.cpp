// Type chains and their operations.
#include "script/frontend/type_chain.h"

#include "script/frontend/compile_context.h"
#include "script/frontend/parse_node.h"

namespace script {

// An empty chain reads as void here, whereas IsVoid is false for it; the two are not
// interchangeable on a null type.
std::int32_t TypeKind(const TypeNode* type) { return type != nullptr ? type->kind : std::int32_t{kKindVoid}; }
TypeNode* TypeNext(const TypeNode* type) { return type != nullptr ? type->next : nullptr; }

TypeNode* TypeLast(TypeNode* type) {
  while (type != nullptr && type->next != nullptr) type = type->next;
  return type;
}

std::int32_t BaseKind(const TypeNode* type) {
  // The cast only lets TypeLast be reused; nothing is written through the pointer.
  return TypeKind(TypeLast(const_cast<TypeNode*>(type)));
}

// Counting stops at the first node that is neither pointer nor array, so array -> pointer -> char
// gives 2 and a chain that starts with a hash gives 0.
int IndirectionLevel(const TypeNode* type) {
  int level = 0;
  for (; type != nullptr && (type->kind == kKindPointer || type->kind == kKindArray); type = type->next)
    ++level;
  return level;
}

bool IsVoid(const TypeNode* type) { return type != nullptr && type->kind == kKindVoid; }
bool IsArray(const TypeNode* type) { return type != nullptr && type->kind == kKindArray; }
bool IsHash(const TypeNode* type) { return type != nullptr && type->kind == kKindHash; }
bool IsPointer(const TypeNode* type) { return type != nullptr && type->kind == kKindPointer; }
bool IsPtrOrArray(const TypeNode* type) { return IsPointer(type) || IsArray(type); }
bool IsIndirect(const TypeNode* type) { return IsPtrOrArray(type) || IsHash(type); }
bool IsStruct(const TypeNode* type) { return type != nullptr && type->kind == kKindStruct; }
bool IsFloat(const TypeNode* type) { return type != nullptr && type->kind == kKindFloat; }
bool IsIntegral(const TypeNode* type) {
  // This needs char, short and long to keep the adjacent values 1 to 3.
  return type != nullptr && type->kind >= kKindChar && type->kind <= kKindLong;
}
// Only the first two nodes are looked at, and an array of char counts as well. IsVoidPointer, in
// contrast, accepts no array.
bool IsCharPointer(const TypeNode* type) {
  return IsPtrOrArray(type) && type->next != nullptr && type->next->kind == kKindChar;
}
bool IsVoidPointer(const TypeNode* type) {
  return IsPointer(type) && type->next != nullptr && type->next->kind == kKindVoid;
}

TypeNode* NewTypeNode(CompileContext& ctx, const TypeNode* model) {
  TypeNode* node = ctx.types.New();
  if (model != nullptr) {
    node->kind = model->kind;
    node->dimension = model->dimension;
    // The expression pointer is shared with the model, not duplicated.
    node->expr = model->expr;
    node->tag = model->tag;
  }
  return node;
}

namespace {
TypeNode* NewKindNode(CompileContext& ctx, std::int32_t kind) {
  TypeNode* node = ctx.types.New();
  node->kind = static_cast<std::uint8_t>(kind);
  return node;
}
}  // namespace

TypeNode* NewArrayType(CompileContext& ctx, ParseNode* dimension) {
  TypeNode* node = NewKindNode(ctx, kKindArray);
  node->expr = dimension;
  return node;
}

TypeNode* NewHashType(CompileContext& ctx, ParseNode* keyType) {
  TypeNode* node = NewKindNode(ctx, kKindHash);
  node->expr = keyType;
  return node;
}

TypeNode* NewStructType(CompileContext& ctx, Symbol* tag) {
  TypeNode* node = NewKindNode(ctx, kKindStruct);
  node->tag = tag;
  return node;
}

TypeNode* PrependType(CompileContext& ctx, TypeNode* type, std::int32_t kind) {
  TypeNode* node = NewKindNode(ctx, kind);
  node->next = type;
  return node;
}

TypeNode* BasicType(CompileContext& ctx, std::int32_t kind) {
  // The char node is built first and the pointer put in front of it, so kind 9 itself is not
  // stored in a node here.
  if (kind == kKindString) return PrependType(ctx, NewKindNode(ctx, kKindChar), kKindPointer);
  return NewKindNode(ctx, kind);
}

TypeNode* CopyType(CompileContext& ctx, const TypeNode* type) {
  TypeNode* head = nullptr;
  // tail addresses the link to fill next, first head and then the next field of the latest copy.
  // The first node thus needs no special case, and an empty chain yields null.
  TypeNode** tail = &head;
  for (; type != nullptr; type = type->next) {
    *tail = NewTypeNode(ctx, type);
    tail = &(*tail)->next;
  }
  return head;
}

TypeNode* TypeAppend(TypeNode* a, TypeNode* b) {
  if (a == nullptr) return b;
  // b is linked in, not copied, so later changes to it show through a as well.
  TypeLast(a)->next = b;
  return a;
}

TypeNode* InsertType(TypeNode* type, int pos, TypeNode* node) {
  // An empty chain takes this path for any position, and the node becomes the whole chain.
  if (pos <= 0 || type == nullptr) {
    node->next = type;
    return node;
  }
  TypeNode* before = type;
  // Position 1 leaves before at the head. A position past the end stops at the last node, so the
  // new node is appended.
  for (int i = 1; i < pos && before->next != nullptr; ++i) before = before->next;
  node->next = before->next;
  before->next = node;
  return type;
}

void FreeType(CompileContext& ctx, TypeNode* type) {
  while (type != nullptr) {
    // The link is read first because the node must not be touched once it is freed.
    TypeNode* next = type->next;
    // Only an array's expression is released; a hash node's key type and a struct's tag are left
    // alone.
    if (type->kind == kKindArray) FreeTree(ctx, type->expr);
    ctx.types.Free(type);
    type = next;
  }
}

bool TypesEqual(const TypeNode* a, const TypeNode* b) {
  for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
    // Pointer and array are interchangeable at every depth, and dimensions are not compared, so
    // char[3] equals char[9].
    bool bothIndirect = IsPtrOrArray(a) && IsPtrOrArray(b);
    if (a->kind != b->kind && !bothIndirect) return false;
    // Tags are compared by address: two structs with identical members but separate tags differ.
    if (a->kind == kKindStruct && a->tag != b->tag) return false;
  }
  // Both chains must end together; two empty chains are equal.
  return a == nullptr && b == nullptr;
}

}  // namespace script
