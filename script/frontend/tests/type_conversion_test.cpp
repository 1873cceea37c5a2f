// Compile-time conversion of literals and the typing of binary operators.
#include <gtest/gtest.h>

#include "script/frontend/tests/captured_output.h"
#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_conversion.h"

namespace script {
namespace {

class Conversion : public ::testing::Test {
 protected:
  // A literal node over an integer or float literal token, typed as the checker types literals.
  ParseNode* Literal(std::int32_t kind, std::int32_t value, double dValue = 0.0) {
    // Every kind except float gets an integer token. A char or short literal differs from a long
    // one only in the type set below.
    ParseNode* token = MakeNode(ctx, kind == kKindFloat ? kTokFloatLit : kTokIntLit);
    token->value.l = value;
    token->value.d = dValue;
    token->file = "m.cfg";
    token->line = 7;
    SetNodeType(ctx, token, BasicType(ctx, kind), 1);
    // The value stays in the token under this node, which is why the tests read results through
    // op[0].
    ParseNode* literal = MakeNode(ctx, kNodeLiteral, token);
    SetNodeType(ctx, literal, token->type, 0);
    return literal;
  }
  ParseNode* Variable(std::int32_t kind) {
    ParseNode* node = MakeNode(ctx, kNodeVariable);
    node->file = "m.cfg";
    node->line = 9;
    SetNodeType(ctx, node, BasicType(ctx, kind), 1);
    return node;
  }
  TypeNode* Type(std::int32_t kind) { return BasicType(ctx, kind); }

  CapturedOutput out;
  CompileContext ctx{CompilerOptions{}, out.File()};
};

TEST_F(Conversion, LiteralsConvertAtCompileTime) {
  // An integer that becomes a float loses nothing, so this conversion adds no line to the output
  // compared at the end.
  ParseNode* three = ConvertNode(ctx, Literal(kKindLong, 3), Type(kKindFloat), kConvertAssign, true);
  EXPECT_EQ(three->op[0]->value.d, 3.0);
  EXPECT_TRUE(IsFloat(three));

  // The fraction is cut off, not rounded: 2.7 gives 2, with a warning because this is an
  // assignment and not a cast.
  ParseNode* twoPointSeven = ConvertLiteral(ctx, Literal(kKindFloat, 0, 2.7), Type(kKindLong), kConvertAssign);
  EXPECT_EQ(twoPointSeven->op[0]->value.l, 2);
  ParseNode* big = ConvertLiteral(ctx, Literal(kKindLong, 300), Type(kKindChar), kConvertAssign);
  EXPECT_EQ(big->op[0]->value.l, 300);  // kept: the emitter stores its low byte
  EXPECT_EQ(out.Text(),
            "m.cfg(7): Warning: possible loss of precision\n"
            "m.cfg(7): Warning: Value Truncated\n");
}

TEST_F(Conversion, AShortLiteralIsSignedWhenItBecomesAFloat) {
  // The conversion goes in two steps so that the second starts from a short. Read without its
  // sign, the value would become 65531 and not -5. Casts print no warning, so the output stays
  // empty.
  ParseNode* shortFive = ConvertLiteral(ctx, Literal(kKindLong, -5), Type(kKindShort), kConvertCast);
  ParseNode* asFloat = ConvertLiteral(ctx, shortFive, Type(kKindFloat), kConvertCast);
  EXPECT_EQ(asFloat->op[0]->value.d, -5.0);
  EXPECT_EQ(out.Text(), "");
}

TEST_F(Conversion, FloatsToIntegralsTruncateTowardZeroToTheTargetWidth) {
  struct Case {
    std::int32_t kind;
    double value;
    // The fraction goes first, then the bits above the target width: 300.9 becomes 300, and 300 -
    // 256 = 44; 40000 - 65536 = -25536. A value beyond the range of a long stops at its largest
    // value.
    std::int32_t expected;
  } cases[] = {{kKindChar, 300.9, 44}, {kKindShort, 40000.0, -25536}, {kKindLong, -2.9, -2},
               {kKindLong, 1e300, 2147483647}};
  for (const Case& c : cases) {
    ParseNode* literal = ConvertLiteral(ctx, Literal(kKindFloat, 0, c.value), Type(c.kind), kConvertCast);
    EXPECT_EQ(literal->op[0]->value.l, c.expected) << c.value;
  }
}

TEST_F(Conversion, VariablesGetConversionNodes) {
  // A variable has no value to change yet, so the node is wrapped in a conversion node. Char to
  // float is silent, while float to char warns.
  ParseNode* widened = ConvertNode(ctx, Variable(kKindChar), Type(kKindFloat), kConvertAssign, true);
  EXPECT_EQ(widened->kind, kNodeWtoF);
  ParseNode* narrowed = ConvertNode(ctx, Variable(kKindFloat), Type(kKindChar), kConvertAssign, true);
  EXPECT_EQ(narrowed->kind, kNodeFtoW);
  EXPECT_EQ(NodeKind(narrowed), kKindLong);  // always long, whatever the integral target
  EXPECT_EQ(out.Text(), "m.cfg(9): Warning: possible loss of precision\n");
  EXPECT_THROW(ConvertNode(ctx, Variable(kKindLong), PrependType(ctx, Type(kKindChar), kKindPointer),
                           kConvertArithmetic, true),
               CompileError);
  // The output still holds the earlier warning, so rfind picks out the last message.
  EXPECT_EQ(out.Text().substr(out.Text().rfind("m.cfg")), "m.cfg(9): Error: Cannot convert to pointer here\n");
}

TEST_F(Conversion, BinaryOperatorsOnPointers) {
  auto pointerTo = [&](std::int32_t kind) {
    ParseNode* node = Variable(kKindPointer);
    // The variable starts with a bare pointer type, and what it points to is linked behind it.
    node->type->next = Type(kind);
    return node;
  };
  ParseNode* compare = MakeNode(ctx, kTokLess, pointerTo(kKindChar), pointerTo(kKindLong));
  // Comparing pointers to different types is only a warning, so the call returns normally.
  TypeBinaryOp(ctx, compare, 1, 1, 0);
  EXPECT_EQ(out.Text(), "m.cfg(9): Warning: Indirection to different types\n");
  ParseNode* difference = MakeNode(ctx, kTokMinus, pointerTo(kKindLong), pointerTo(kKindLong));
  // Subtracting two pointers gives a long, while adding them, below, is an error.
  TypeBinaryOp(ctx, difference, 1, 3, 1);
  EXPECT_EQ(NodeKind(difference), kKindLong);
  ParseNode* sum = MakeNode(ctx, kTokPlus, pointerTo(kKindLong), pointerTo(kKindLong));
  EXPECT_THROW(TypeBinaryOp(ctx, sum, 1, 2, 1), CompileError);
  ParseNode* mixed = MakeNode(ctx, kTokPlus, Variable(kKindShort), Variable(kKindFloat));
  TypeBinaryOp(ctx, mixed, 1, 0, 0);
  // The short operand is replaced in its parent by a conversion node, and the sum takes the float
  // type.
  EXPECT_EQ(mixed->op[0]->kind, kNodeWtoF);
  EXPECT_TRUE(IsFloat(mixed));
}

}  // namespace
}  // namespace script
