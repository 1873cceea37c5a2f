// Type chains: a singly linked list of type nodes read from the outside in (an array of 3 pointers
// to char is array -> pointer -> char), with the predicates and operations on them.
#pragma once

#include <cstdint>

namespace script {

struct CompileContext;
struct ParseNode;
struct Symbol;

// Type kinds.
enum TypeKind : std::uint8_t {
  kKindVoid = 0,
  kKindChar = 1,
  kKindShort = 2,
  kKindLong = 3,  // also "int"
  kKindUnused = 4,
  kKindFloat = 5,  // a 64-bit double
  kKindPointer = 6,
  kKindArray = 7,
  kKindStruct = 8,  // struct or union
  kKindString = 9,  // never in a chain: BasicType makes pointer -> char of it
  kKindHash = 10,   // an array indexed by a value of its key type
};

struct TypeNode {
  std::uint8_t kind = kKindVoid;
  std::uint8_t spare = 0;
  std::uint16_t dimension = 0;  // element count of an array, 0 until known
  // Array: its dimension expression until checked; hash array: its key type node (100).
  ParseNode* expr = nullptr;
  Symbol* tag = nullptr;  // struct or union: the tag's record
  TypeNode* next = nullptr;
};

// Predicates on the first node; false for an empty chain.
bool IsVoid(const TypeNode* type);
bool IsArray(const TypeNode* type);
bool IsHash(const TypeNode* type);
bool IsPointer(const TypeNode* type);
bool IsPtrOrArray(const TypeNode* type);
bool IsIndirect(const TypeNode* type);
bool IsStruct(const TypeNode* type);
bool IsFloat(const TypeNode* type);
bool IsIntegral(const TypeNode* type);
bool IsCharPointer(const TypeNode* type);
bool IsVoidPointer(const TypeNode* type);

// Kind of the first node (void for an empty chain), the next node, the last node, the kind of
// the last node, and the number of leading pointer or array nodes.
std::int32_t TypeKind(const TypeNode* type);
TypeNode* TypeNext(const TypeNode* type);
TypeNode* TypeLast(TypeNode* type);
std::int32_t BaseKind(const TypeNode* type);
int IndirectionLevel(const TypeNode* type);

// A new node copying kind, dimension and data of the template (a zero node without one), no next.
TypeNode* NewTypeNode(CompileContext& ctx, const TypeNode* model);
// New array node holding its dimension expression (or none), hash node holding its key type, and
// struct node naming its tag.
TypeNode* NewArrayType(CompileContext& ctx, ParseNode* dimension);
TypeNode* NewHashType(CompileContext& ctx, ParseNode* keyType);
TypeNode* NewStructType(CompileContext& ctx, Symbol* tag);
// A new node of the kind in front of the chain.
TypeNode* PrependType(CompileContext& ctx, TypeNode* type, std::int32_t kind);
// A one-node chain of the kind; the string kind gives pointer -> char.
TypeNode* BasicType(CompileContext& ctx, std::int32_t kind);
// A copy of every node; data pointers are shared.
TypeNode* CopyType(CompileContext& ctx, const TypeNode* type);
// Hangs b behind the last node of a; b when a is empty.
TypeNode* TypeAppend(TypeNode* a, TypeNode* b);
// pos <= 0: node in front, returned; else node behind the node at pos - 1, the chain returned.
TypeNode* InsertType(TypeNode* type, int pos, TypeNode* node);
// Frees every node, with any dimension expression an array node still holds.
void FreeType(CompileContext& ctx, TypeNode* type);

// Same length and, node by node, equal kinds (or both pointer-or-array) and the same tag.
bool TypesEqual(const TypeNode* a, const TypeNode* b);

}  // namespace script
