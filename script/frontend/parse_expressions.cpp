// Expressions, from the comma operator down to the primary expressions.
#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/lexer.h"
#include "script/frontend/parser_rules.h"

namespace script {

namespace {

// The left-associative binary levels, from the lowest precedence ("||") to the highest.
struct BinaryLevel {
  // Unused slots hold 0, which MatchLevel skips.
  std::int32_t ops[4];
};
constexpr BinaryLevel kBinaryLevels[] = {
    {{kTokOrOr, 0, 0, 0}},
    {{kTokAndAnd, 0, 0, 0}},
    {{kTokBar, 0, 0, 0}},
    {{kTokCaret, 0, 0, 0}},
    {{kTokAmp, 0, 0, 0}},
    {{kTokEqual, kTokNotEqual, 0, 0}},
    {{kTokLess, kTokGreater, kTokLessEq, kTokGreaterEq}},
    {{kTokShr, kTokShl, 0, 0}},
    {{kTokPlus, kTokMinus, 0, 0}},
    {{kTokStar, kTokSlash, kTokPercent, 0}},
};
// Also the level at which ParseBinary hands over to ParseUnary, so a row added to the table needs
// no other change there.
constexpr int kBinaryLevelCount = sizeof kBinaryLevels / sizeof kBinaryLevels[0];

ParseNode* ParseUnary(CompileContext& ctx);

// Reads a token and puts it back unless it belongs to the level, so a failed match leaves the
// input where it was. The result 0 ends the loop in ParseBinary.
std::int32_t MatchLevel(CompileContext& ctx, const BinaryLevel& level) {
  std::int32_t id = NextToken(ctx);
  for (std::int32_t op : level.ops) {
    if (op != 0 && op == id) return id;
  }
  UngetToken(ctx);
  return 0;
}

// Each level takes its operands from the next tighter one and folds to the left. In "a + b * c"
// the "+" level reads a, matches "+", and gets b * c whole from the level below it; "a - b - c"
// becomes (a - b) - c.
ParseNode* ParseBinary(CompileContext& ctx, int level) {
  if (level == kBinaryLevelCount) return ParseUnary(ctx);
  ParseNode* left = ParseBinary(ctx, level + 1);
  while (std::int32_t op = MatchLevel(ctx, kBinaryLevels[level])) left = MakeNode(ctx, op, left, ParseBinary(ctx, level + 1));
  return left;
}

ParseNode* ParseConditional(CompileContext& ctx) {
  ParseNode* condition = ParseBinary(ctx, 0);
  if (MatchToken(ctx, kTokQuestion) == 0) return condition;
  // Both branches are read at the "||" level, so an assignment or another conditional inside a
  // branch needs parentheses.
  ParseNode* ifTrue = ParseBinary(ctx, 0);
  ExpectToken(ctx, kTokColon);
  ParseNode* ifFalse = ParseBinary(ctx, 0);
  // The condition is stored third, after the two branches, though it is written first.
  return MakeNode(ctx, kTokQuestion, ifTrue, ifFalse, condition);
}

// "(" ")" or "(" assignment { "," assignment } ")", after the "(".
ParseNode* ParseArguments(CompileContext& ctx) {
  if (MatchToken(ctx, kTokRParen) != 0) return nullptr;
  ParseNode* arguments = nullptr;
  do {
    // An argument stops at a comma because it is read as an assignment; a comma expression needs
    // its own parentheses. The wrapper node carries the next link of the list.
    arguments = ListAppend(arguments, MakeNode(ctx, kNodeExpression, ParseAssignment(ctx)));
  } while (MatchToken(ctx, kTokComma) != 0);
  ExpectToken(ctx, kTokRParen);
  return arguments;
}

ParseNode* ParsePrimary(CompileContext& ctx) {
  std::int32_t id = NextToken(ctx);
  switch (id) {
    case kTokIdentifier: {
      // Made before looking for "(", because the node is copied from the current token.
      ParseNode* ident = NewTokenNode(ctx);
      if (MatchToken(ctx, kTokLParen) != 0) return MakeNode(ctx, kNodeFunction, ident, ParseArguments(ctx));
      return MakeNode(ctx, kNodeVariable, ident);
    }
    case kTokSizeof: {
      ParseNode* node = NewTokenNode(ctx);
      ExpectToken(ctx, kTokLParen);
      // IsTypeStart judges the current token, so the token after "(" has to be peeked first.
      PeekToken(ctx);
      SetOperand(ctx, node, 0, IsTypeStart(ctx) ? ParseTypeName(ctx) : ParseExpression(ctx));
      ExpectToken(ctx, kTokRParen);
      return node;
    }
    case kTokCharLit:
    case kTokIntLit:
    case kTokFloatLit:
    case kTokStringLit: return MakeNode(ctx, kNodeLiteral, NewTokenNode(ctx));
    default: ParseError(ctx, "identifier or value expected [%d]", id);
  }
}

// A primary or a parenthesised expression, then "->", "." and "[ ]" in any number; a cast, which
// takes no postfix operator.
ParseNode* ParsePostfix(CompileContext& ctx) {
  ParseNode* node;
  if (MatchToken(ctx, kTokLParen) != 0) {
    PeekToken(ctx);
    if (IsTypeStart(ctx)) {
      ParseNode* cast = ParseTypeName(ctx);
      ExpectToken(ctx, kTokRParen);
      // ParseUnary makes the cast bind tighter than any binary operator: "(long)a + b" casts a
      // alone. Operand 0 already holds the type specifier.
      SetOperand(ctx, cast, 1, ParseUnary(ctx));
      return cast;
    }
    node = ParseExpression(ctx);
    ExpectToken(ctx, kTokRParen);
  } else {
    node = ParsePrimary(ctx);
  }
  for (;;) {
    // The bracket is passed twice only to fill the fourth slot.
    std::int32_t id = MatchToken4(ctx, kTokArrow, kTokDot, kTokLBracket, kTokLBracket);
    if (id == 0) return node;
    if (id == kTokLBracket) {
      // Wrapping the node built so far makes the operators apply from left to right: "a.b[1]" is a
      // subscript over the member access.
      node = MakeNode(ctx, kTokLBracket, node, ParseExpression(ctx));
      ExpectToken(ctx, kTokRBracket);
    } else {
      node = MakeNode(ctx, id, node, ParsePrimary(ctx));
    }
  }
}

ParseNode* ParsePostfixIncrement(CompileContext& ctx) {
  ParseNode* operand = ParsePostfix(ctx);
  std::int32_t id = MatchToken2(ctx, kTokInc, kTokDec);
  // The first operand stays null for the postfix form, while ParseUnary puts the operand of the
  // prefix form there. That position is what separates x++ from ++x.
  return id != 0 ? MakeNode(ctx, id, nullptr, operand) : operand;
}

// Unary minus on an integer or float literal negates it in place.
ParseNode* Negate(CompileContext& ctx, ParseNode* operand) {
  ParseNode* token = operand->kind == kNodeLiteral ? operand->op[0] : nullptr;
  if (token != nullptr && token->kind >= kTokShortLit && token->kind <= kTokIntLit) {
    // Subtracting as unsigned keeps the smallest 32-bit integer from overflowing; it wraps to
    // itself.
    token->value.l = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(token->value.l));
    return operand;
  }
  if (token != nullptr && token->kind == kTokFloatLit) {
    token->value.d = -token->value.d;
    return operand;
  }
  return MakeNode(ctx, kTokMinus, operand);
}

ParseNode* ParseUnary(CompileContext& ctx) {
  // Prefix operators, casts, parentheses, subscripts and arguments come back through here while
  // this frame is still open, so one guard covers their nesting.
  NestingGuard guard(ctx);
  std::int32_t id = NextToken(ctx);
  switch (id) {
    case kTokNot:
    case kTokTilde:
    case kTokInc:
    case kTokDec: return MakeNode(ctx, id, ParseUnary(ctx));
    // Dereference and address-of get kinds of their own, so they are not confused with binary "*"
    // and "&". Unary minus keeps the token's kind and differs from subtraction by its null second
    // operand.
    case kTokStar: return MakeNode(ctx, kNodeDeref, ParseUnary(ctx));
    case kTokAmp: return MakeNode(ctx, kNodeAddressOf, ParseUnary(ctx));
    case kTokMinus: return Negate(ctx, ParseUnary(ctx));
    default: UngetToken(ctx); return ParsePostfixIncrement(ctx);
  }
}

}  // namespace

ParseNode* ParseAssignment(CompileContext& ctx) {
  ParseNode* target = ParseConditional(ctx);
  std::int32_t id = NextToken(ctx);
  // The range test needs the ids of the assignment operators to lie together. Recursing on the
  // right side makes "a = b = c" group as a = (b = c). Whether the target can be assigned to is
  // not tested here.
  if (id >= kTokAssign && id <= kTokOrAssign) return MakeNode(ctx, id, target, ParseAssignment(ctx));
  UngetToken(ctx);
  return target;
}

ParseNode* ParseExpression(CompileContext& ctx) {
  ParseNode* left = ParseAssignment(ctx);
  while (MatchToken(ctx, kTokComma) != 0) left = MakeNode(ctx, kTokComma, left, ParseAssignment(ctx));
  return left;
}

}  // namespace script
