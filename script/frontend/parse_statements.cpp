// Statements.
#include "script/frontend/compile_context.h"
#include "script/frontend/lexer.h"
#include "script/frontend/parser_rules.h"

namespace script {

namespace {

// "(" expression ")" as an expression node.
ParseNode* ParseCondition(CompileContext& ctx) {
  ExpectToken(ctx, kTokLParen);
  ParseNode* condition = MakeNode(ctx, kNodeExpression, ParseExpression(ctx));
  ExpectToken(ctx, kTokRParen);
  return condition;
}

// An optional expression ending before the given token, which is then read.
ParseNode* ParseOptionalExpression(CompileContext& ctx, std::int32_t end) {
  ParseNode* expression = nullptr;
  // An omitted part gives null, so "for (;;)" reaches MakeNode with three null operands. The
  // closing token is consumed in either case.
  if (PeekToken(ctx) != end) expression = MakeNode(ctx, kNodeExpression, ParseExpression(ctx));
  ExpectToken(ctx, end);
  return expression;
}

ParseNode* ParseFor(CompileContext& ctx) {
  ExpectToken(ctx, kTokLParen);
  ParseNode* initial = ParseOptionalExpression(ctx, kTokSemicolon);
  ParseNode* condition = ParseOptionalExpression(ctx, kTokSemicolon);
  ParseNode* step = ParseOptionalExpression(ctx, kTokRParen);
  // The body is the fourth operand, as it is for while and switch.
  return MakeNode(ctx, kTokFor, initial, condition, step, ParseStatement(ctx));
}

}  // namespace

// Pushes no scope, so blocks nested in a function share its single local scope, and reusing a
// local's name in an inner block is an error.
ParseNode* ParseCompound(CompileContext& ctx) {
  ExpectToken(ctx, kTokLBrace);
  ParseNode* statements = nullptr;
  while (MatchToken(ctx, kTokRBrace) == 0) statements = ListAppend(statements, ParseStatement(ctx));
  return MakeNode(ctx, kNodeCompStmt, nullptr, nullptr, nullptr, statements);
}

ParseNode* ParseStatement(CompileContext& ctx) {
  // Nested statements recurse through this function, so the guard counts them here.
  NestingGuard guard(ctx);
  std::int32_t id = PeekToken(ctx);
  switch (id) {
    case kTokLBrace: return ParseCompound(ctx);
    case kTokSemicolon: NextToken(ctx); return nullptr;
    default: break;
  }
  // Tested before the keywords, and ParseDeclaration reads its own semicolon.
  if (IsTypeStart(ctx)) return ParseDeclaration(ctx, false);
  // Relies on the statement keywords having adjacent ids from if to return. Else lies inside that
  // range but starts no statement, so a stray one is sent to the expression parser, which rejects
  // it.
  if (id < kTokIf || id > kTokReturn || id == kTokElse) {
    ParseNode* expression = MakeNode(ctx, kNodeExpression, ParseExpression(ctx));
    ExpectToken(ctx, kTokSemicolon);
    return expression;
  }
  // From here the keyword is the current token, which the return case needs for NewTokenNode.
  NextToken(ctx);
  switch (id) {
    case kTokIf: {
      ParseNode* condition = ParseCondition(ctx);
      ParseNode* then = ParseStatement(ctx);
      // The innermost if looks for else first, so "if (a) if (b) x; else y;" ties the else to b.
      ParseNode* otherwise = MatchToken(ctx, kTokElse) != 0 ? ParseStatement(ctx) : nullptr;
      // The then branch is fourth and the else branch third; the second slot stays empty.
      return MakeNode(ctx, kTokIf, condition, nullptr, otherwise, then);
    }
    case kTokWhile:
    case kTokSwitch: {
      ParseNode* condition = ParseCondition(ctx);
      return MakeNode(ctx, id, condition, nullptr, nullptr, ParseStatement(ctx));
    }
    case kTokFor: return ParseFor(ctx);
    case kTokCase: {
      // A case label is a statement of its own and does not hold what follows: "case 1: x = 2;
      // break;" puts three siblings in the enclosing list.
      ParseNode* value = MakeNode(ctx, kNodeExpression, ParseExpression(ctx));
      ExpectToken(ctx, kTokColon);
      return MakeNode(ctx, kTokCase, value);
    }
    case kTokDefault: ExpectToken(ctx, kTokColon); return MakeNode(ctx, kTokDefault);
    case kTokReturn: {
      // Made from the token, so unlike the other statement nodes built here it keeps its file and
      // line.
      ParseNode* node = NewTokenNode(ctx);
      SetOperand(ctx, node, 0, ParseOptionalExpression(ctx, kTokSemicolon));
      return node;
    }
    default:  // break, continue
      ExpectToken(ctx, kTokSemicolon);
      return MakeNode(ctx, id);
  }
}

}  // namespace script
