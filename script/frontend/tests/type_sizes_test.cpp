// Sizes, alignment and layout of types on the original 32-bit machine.
#include <gtest/gtest.h>

#include <initializer_list>

#include "script/frontend/compile_context.h"
#include "script/frontend/decl_checks.h"
#include "script/frontend/symbol_dump.h"
#include "script/frontend/type_sizes.h"

namespace script {
namespace {

// Chains and struct tags built by hand, as the declaration checks would leave them.
class TypeBuilder {
 public:
  // The string kind comes back as two nodes, pointer -> char, because BasicType expands it; every
  // other kind gives a single node.
  TypeNode* Kind(std::int32_t kind) { return BasicType(ctx, kind); }
  TypeNode* Array(std::uint16_t dimension, TypeNode* element) {
    // The null argument leaves the node without a dimension expression, so the count is set
    // directly, as it stands once an expression has been evaluated.
    TypeNode* array = NewArrayType(ctx, nullptr);
    array->dimension = dimension;
    array->next = element;
    return array;
  }
  // A struct or union of members with these types, laid out in declaration order.
  TypeNode* Struct(std::initializer_list<TypeNode*> memberTypes, bool isUnion = false) {
    Symbol* tag = SymAdd(ctx, "tag", false);
    tag->kind = kSymTag;
    // The sizing code takes a tag for a union exactly when its scope is 1.
    tag->scope = isUnion ? 1 : 0;
    ParseNode* declarations = nullptr;
    for (TypeNode* type : memberTypes) {
      Symbol* member = SymAdd(ctx, "m", true);
      member->type = type;
      ParseNode* ident = NewNode(ctx);
      ident->symbol = member;
      // Each member gets a declaration list node of its own, with the variable node in its second
      // operand.
      declarations = ListAppend(declarations, MakeNode(ctx, kNodeDeclList, nullptr, MakeNode(ctx, kNodeVariable, ident)));
    }
    // The layout has to run before the declarations are freed. Afterwards the members are reached
    // through the tag alone.
    LayoutStruct(ctx, tag, declarations);
    FreeTree(ctx, declarations);
    return NewStructType(ctx, tag);
  }
  // Valid only for a type made by Struct, since neither the tag nor the member list is checked;
  // member counts from 0 in declaration order.
  std::int32_t Offset(const TypeNode* type, int member) { return (*type->tag->members)[member]->address; }

  CompileContext ctx;
};

TEST(TypeSize, BasicKindsHaveTheOriginalSizes) {
  TypeBuilder b;
  struct Case {
    std::int32_t kind;
    std::int32_t size;
  } cases[] = {{kKindVoid, 0}, {kKindChar, 1}, {kKindShort, 2}, {kKindLong, 4},
               {kKindFloat, 8}, {kKindPointer, 4}, {kKindString, 4}};
  for (const Case& c : cases) EXPECT_EQ(TypeSize(b.Kind(c.kind), 8), c.size) << c.kind;
  EXPECT_EQ(TypeText(b.Kind(kKindString)), "ptr->char");
}

TEST(TypeSize, ArraysMultiplyButCountAsAnAddressUnit) {
  TypeBuilder b;
  TypeNode* grid = b.Array(3, b.Array(4, b.Kind(kKindChar)));
  // The size is 3 * (4 * 1) = 12, while the unit size sees only the outer array node and gives 4.
  // Alignment skips both arrays and is that of char.
  EXPECT_EQ(TypeSize(grid, 8), 12);
  EXPECT_EQ(TypeUnitSize(grid, 8), 4);
  EXPECT_EQ(TypeAlign(grid, 8), 1);
  // Five bytes round up to two words: (5 + 3) / 4 = 2.
  EXPECT_EQ(TypeWords(b.Array(5, b.Kind(kKindChar)), 8), 2);
}

TEST(StructLayout, MembersAlignUnderTheMaximumAlignment) {
  struct Case {
    std::int32_t maxAlign;
    std::int32_t secondKind;
    std::int32_t size;
    std::int32_t secondOffset;
  } cases[] = {
      {8, kKindLong, 8, 4}, {1, kKindLong, 5, 1}, {8, kKindFloat, 16, 8}, {4, kKindFloat, 12, 4},
  };
  for (const Case& c : cases) {
    TypeBuilder b;
    // The limit must be in the options before Struct runs, because the layout receives it only
    // through the context.
    b.ctx.options.maxStructAlign = c.maxAlign;
    TypeNode* type = b.Struct({b.Kind(kKindChar), b.Kind(c.secondKind)});
    EXPECT_EQ(StructSize(type, c.maxAlign), c.size) << c.maxAlign << " " << c.secondKind;
    EXPECT_EQ(b.Offset(type, 1), c.secondOffset) << c.maxAlign << " " << c.secondKind;
  }
}

TEST(StructLayout, UnionsAlignToTheirFirstMember) {
  TypeBuilder b;
  TypeNode* charFirst = b.Struct({b.Kind(kKindChar), b.Kind(kKindLong)}, true);
  EXPECT_EQ(TypeAlign(charFirst, 8), 1);
  EXPECT_EQ(StructSize(charFirst, 8), 4);
  EXPECT_EQ(b.Offset(charFirst, 1), 0);
  TypeNode* arrayFirst = b.Struct({b.Array(5, b.Kind(kKindChar)), b.Kind(kKindLong)}, true);
  // The size is max(5, 4) = 5, and it is not padded to 8 because the first member aligns to 1.
  EXPECT_EQ(StructSize(arrayFirst, 8), 5);
  // A struct holding that union: the union aligns to 1, the long after it to 4.
  TypeNode* outer = b.Struct({CopyType(b.ctx, arrayFirst), b.Kind(kKindLong)});
  // The union fills bytes 0 to 4, the long moves from 5 up to 8, and the total is 8 + 4 = 12.
  EXPECT_EQ(b.Offset(outer, 1), 8);
  EXPECT_EQ(StructSize(outer, 8), 12);
}

TEST(TypeChain, InsertPlacesBracketsInFrontOfPointers) {
  TypeBuilder b;
  // *p[3][4]: the pointer node first, then the brackets at index 0 and 1.
  TypeNode* chain = b.Kind(kKindPointer);
  TypeNode* first = b.Array(3, nullptr);
  TypeNode* second = b.Array(4, nullptr);
  // Inserting at position 0 makes the new node the head, so the result must be assigned back.
  chain = InsertType(chain, 0, first);
  chain = InsertType(chain, 1, second);
  EXPECT_EQ(TypeText(chain), "array[3]->array[4]->ptr");
  EXPECT_EQ(IndirectionLevel(chain), 3);
  // Pointer and array nodes match each other and the dimension is ignored. The string kind differs
  // from a lone pointer because its chain is one node longer.
  EXPECT_TRUE(TypesEqual(b.Kind(kKindPointer), b.Array(9, nullptr)));
  EXPECT_FALSE(TypesEqual(b.Kind(kKindString), b.Kind(kKindPointer)));
}

}  // namespace
}  // namespace script
