// Storage sizes and alignment.
#include "script/frontend/type_sizes.h"

#include <algorithm>

#include "script/frontend/symbol_table.h"
#include "script/frontend/type_chain.h"

namespace script {

namespace {

// Sizes of the kinds that do not depend on what follows them; struct and array come from the walk.
std::int32_t ScalarSize(std::int32_t kind) {
  switch (kind) {
    case kKindChar: return 1;
    case kKindShort: return 2;
    // The 4 for an array is its size as an address and serves TypeUnitSize; TypeSize handles
    // arrays before it gets here.
    case kKindLong: case kKindPointer: case kKindString: case kKindHash: case kKindArray: return 4;
    case kKindFloat: return 8;
    default: return 0;
  }
}

const std::vector<Symbol*>* Members(const TypeNode* type) {
  // Null means there is no tag or no member list yet, which is distinct from a list that exists
  // but is empty.
  if (type->tag == nullptr || !type->tag->members) return nullptr;
  return &*type->tag->members;
}

}  // namespace

std::int32_t TypeSize(const TypeNode* type, std::int32_t maxAlign) {
  if (type == nullptr) return 0;
  // Nested arrays multiply through the recursion. A dimension still at 0 makes the whole size 0.
  if (type->kind == kKindArray) return TypeSize(type->next, maxAlign) * type->dimension;
  if (type->kind == kKindStruct) return StructSize(type, maxAlign);
  return ScalarSize(type->kind);
}

std::int32_t TypeUnitSize(const TypeNode* type, std::int32_t maxAlign) {
  if (type == nullptr) return 0;
  if (type->kind == kKindStruct) return StructSize(type, maxAlign);
  return ScalarSize(type->kind);
}

std::int32_t TypeWords(const TypeNode* type, std::int32_t maxAlign) {
  // Rounds up to whole 4-byte words, so 1 to 4 bytes take one word and 0 bytes take none.
  return (TypeSize(type, maxAlign) + 3) / 4;
}

// An array counts as one word here, whatever its length: for char[5] this gives 1 and TypeWords
// gives 2.
std::int32_t UnitWords(const TypeNode* type, std::int32_t maxAlign) {
  return (TypeUnitSize(type, maxAlign) + 3) / 4;
}

std::int32_t TypeAlign(const TypeNode* type, std::int32_t maxAlign) {
  while (type != nullptr && type->kind == kKindArray) type = type->next;
  // An alignment of 0 means there is no constraint, and AlignUp then leaves the value as it is.
  if (type == nullptr) return 0;
  if (type->kind != kKindStruct) return std::min(TypeUnitSize(type, maxAlign), maxAlign);
  const std::vector<Symbol*>* members = Members(type);
  if (members == nullptr || members->empty()) return 0;
  if (type->tag->scope == 1) return TypeAlign(members->front()->type, maxAlign);
  std::int32_t align = 0;
  // A struct aligns to its strictest member, each already capped by maxAlign: char with float
  // under a limit of 4 gives 4.
  for (const Symbol* member : *members) align = std::max(align, TypeAlign(member->type, maxAlign));
  return align;
}

std::int32_t AlignUp(std::int32_t value, const TypeNode* type, std::int32_t maxAlign) {
  std::int32_t align = TypeAlign(type, maxAlign);
  // This also guards the division below, as void and memberless structs align to 0.
  if (align <= 0) return value;
  // With align 4, a value of 5 gives 8 / 4 * 4 = 8, and 8 stays 8.
  return (value + align - 1) / align * align;
}

std::int32_t StructSize(const TypeNode* type, std::int32_t maxAlign) {
  const std::vector<Symbol*>* members = Members(type);
  if (members == nullptr) return 0;
  std::int32_t size = 0;
  bool isUnion = type->tag->scope == 1;
  for (const Symbol* member : *members) {
    std::int32_t memberSize = TypeSize(member->type, maxAlign);
    // Union members overlap, so the largest one counts. Struct members are padded one by one: char
    // then long goes 0, 1, 4, 8.
    size = isUnion ? std::max(size, memberSize) : AlignUp(size, member->type, maxAlign) + memberSize;
  }
  // The padding at the end keeps array elements aligned: long then char ends at 5 and becomes 8.
  return AlignUp(size, type, maxAlign);
}

// On equal sizes b wins; TypeBinaryOp passes the left type as b, so ties go to the left operand.
TypeNode* LargerType(TypeNode* a, TypeNode* b, std::int32_t maxAlign) {
  return TypeSize(b, maxAlign) < TypeSize(a, maxAlign) ? a : b;
}

}  // namespace script
