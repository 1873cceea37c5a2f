// Storage sizes and alignment of types on the original 32-bit machine, whatever the host: char 1,
// short 2, long 4, float (a double) 8, pointer 4, struct and union layout under the maximum
// struct alignment.
#pragma once

#include <cstdint>

namespace script {

struct TypeNode;

// Bytes of storage; an array is its elements' size times its dimension.
std::int32_t TypeSize(const TypeNode* type, std::int32_t maxAlign);
// Bytes of one value as it is handled: an array counts as its address (4).
std::int32_t TypeUnitSize(const TypeNode* type, std::int32_t maxAlign);
// Size and unit size in 4-byte words, rounded up.
std::int32_t TypeWords(const TypeNode* type, std::int32_t maxAlign);
std::int32_t UnitWords(const TypeNode* type, std::int32_t maxAlign);
// Alignment: a struct's largest member alignment, a union's first member's, otherwise the unit
// size capped at the maximum struct alignment (arrays align as their elements).
std::int32_t TypeAlign(const TypeNode* type, std::int32_t maxAlign);
// The value raised to the next multiple of the type's alignment (an alignment of 0 leaves it).
std::int32_t AlignUp(std::int32_t value, const TypeNode* type, std::int32_t maxAlign);
// Size of a struct (members in order, each aligned) or union (its largest member), raised to its
// own alignment.
std::int32_t StructSize(const TypeNode* type, std::int32_t maxAlign);
// a when b is smaller, else b.
TypeNode* LargerType(TypeNode* a, TypeNode* b, std::int32_t maxAlign);

}  // namespace script
