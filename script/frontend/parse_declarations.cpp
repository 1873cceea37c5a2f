// The compilation unit, declarations, declarators, type specifiers and the declaring of names.
#include "script/frontend/parser.h"

#include "script/frontend/compile_context.h"
#include "script/frontend/decl_checks.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/lexer.h"
#include "script/frontend/parser_rules.h"
#include "script/frontend/tree_dump.h"

namespace script {

// Parses the source one top-level item at a time: typedefs are checked and freed on the spot, and
// every other declaration goes to a handler that takes over its tree. A declaration is a specifier
// followed by declarators, and each identifier node carries only the pointers and dimensions
// written with that name. Scopes are pushed before names are read, because DeclareVariable looks
// at the top of the stack to decide how a name gets its record. Popping a scope leaves its records
// in the symbol table, so parameters and locals stay findable until SymRemoveLocals runs.
void DiscardDeclaration(CompileContext& ctx, ParseNode* declaration) {
  FreeTree(ctx, declaration);
  SymRemoveLocals(ctx);
}

void ParseUnit(CompileContext& ctx, const DeclarationHandler& handle) {
  PushScope(ctx, kScopeGlobal);
  for (;;) {
    std::int32_t next = PeekToken(ctx);
    // The peek above fills ctx.token, so the end of input can be tested only after it.
    if (ctx.token.endOfInput) break;
    if (next == kTokTypedef) {
      ParseNode* typedefNode = ParseTypedef(ctx);
      CheckTypedef(ctx, typedefNode);
      FreeTree(ctx, typedefNode);
    } else {
      ParseNode* declaration = ParseDeclaration(ctx, false);
      // The dump has to come first, since the handler may free the tree.
      DumpTree(ctx, declaration);
      handle(ctx, declaration);
    }
  }
  PopScope(ctx);
}

// The node arrives with the record found when its name was read. Scope 0 means no declaration has
// claimed that record, so the name takes it over. Otherwise a second record is added: with a
// global x, a local x goes to the head of the bucket and hides the global until it is removed.
void DeclareVariable(CompileContext& ctx, ParseNode* ident) {
  std::uint8_t scope = CurrentScope(ctx);
  Symbol* symbol = ident->symbol;
  std::uint8_t declared = symbol->scope;
  if (declared == 0) {
    symbol->scope = scope;
    return;
  }
  if (scope != kScopeStruct) {
    if (declared == scope) NodeError(ctx, ident, "Variable '%s' already defined", symbol->name.c_str());
    if (scope == kScopeLocal && declared == kScopeParam)
      NodeError(ctx, ident, "Variable '%s' already defined as parameter", symbol->name.c_str());
  }
  // A member goes to the tail of its bucket instead, so it does not hide a variable of the same
  // name.
  ident->symbol = SymAdd(ctx, symbol->name.c_str(), scope == kScopeStruct);
  ident->symbol->scope = scope;
}

// A typedef or tag that took over a member's record would overwrite that member's kind and scope.
Symbol* NewSymbolIfMember(CompileContext& ctx, Symbol* symbol) {
  return symbol->scope == kScopeStruct ? SymAdd(ctx, symbol->name.c_str(), false) : symbol;
}

namespace {

// Any number of "*": that many pointer nodes.
TypeNode* ParsePointers(CompileContext& ctx) {
  TypeNode* pointers = nullptr;
  while (MatchToken(ctx, kTokStar) != 0) pointers = PrependType(ctx, pointers, kKindPointer);
  return pointers;
}

// The identifier of a declarator as a token node owning the declarator's pointer nodes.
ParseNode* ParseDeclaredName(CompileContext& ctx) {
  TypeNode* pointers = ParsePointers(ctx);
  ExpectToken(ctx, kTokIdentifier);
  ParseNode* ident = NewTokenNode(ctx);
  // Mode 1 makes the node own the chain, so dimensions inserted into it later are freed with the
  // node too.
  SetNodeType(ctx, ident, pointers, 1);
  return ident;
}

// { "[" dimension "]" }: the n-th pair goes to index n of the declarator's chain.
void ParseDimensions(CompileContext& ctx, ParseNode* ident) {
  // Counting the index up keeps the pairs in source order ahead of the pointers: "*a[3][4]" starts
  // as ptr, becomes array->ptr with the 3, then array->array->ptr with the 4 in second place.
  for (int index = 0; MatchToken(ctx, kTokLBracket) != 0; ++index) {
    TypeNode* array;
    std::int32_t next = PeekToken(ctx);
    if (next == kTokRBracket) {
      array = NewArrayType(ctx, nullptr);
    } else if (IsTypeStart(ctx)) {
      // A type between the brackets makes a hash keyed by that type instead of an array.
      array = NewHashType(ctx, ParseTypeName(ctx));
    } else {
      array = NewArrayType(ctx, ParseExpression(ctx));
    }
    ExpectToken(ctx, kTokRBracket);
    ident->type = InsertType(ident->type, index, array);
  }
}

ParseNode* ParseInitializer(CompileContext& ctx) {
  // Reads an assignment, not a full expression, because a comma here separates initializers. "{1,
  // {2, 3}}" gives a brace node whose list holds an expression and a second brace node. "{}" and a
  // trailing comma are errors, since a value must follow.
  if (MatchToken(ctx, kTokLBrace) == 0) return MakeNode(ctx, kNodeExpression, ParseAssignment(ctx));
  NestingGuard guard(ctx);
  ParseNode* list = nullptr;
  do {
    list = ListAppend(list, ParseInitializer(ctx));
  } while (MatchToken(ctx, kTokComma) != 0);
  ExpectToken(ctx, kTokRBrace);
  return MakeNode(ctx, kTokLBrace, list);
}

// type-specifier { "*" } identifier { "[" dimension "]" }, until void alone ends the list.
ParseNode* ParseParameters(CompileContext& ctx) {
  ParseNode* parameters = nullptr;
  do {
    ParseNode* specifier = ParseTypeSpecifier(ctx);
    // The peek tells "(void)" from "(void *p)". An empty "()" does not get this far: the specifier
    // is required, so a function without parameters has to say void.
    if (specifier->kind == kTokVoid && PeekToken(ctx) != kTokStar) {
      FreeTree(ctx, specifier);
      break;
    }
    ParseNode* ident = ParseDeclaredName(ctx);
    DeclareVariable(ctx, ident);
    ParseDimensions(ctx, ident);
    parameters = ListAppend(parameters, MakeNode(ctx, kNodeDeclList, specifier, MakeNode(ctx, kNodeVariable, ident)));
  } while (MatchToken(ctx, kTokComma) != 0);
  return parameters;
}

// Three endings are told apart by the token after ")": ";" leaves both the host id and the body
// null, ":" takes an integer literal as the host id, and anything else must be a body. The
// function's own name is not declared here.
ParseNode* ParseFunction(CompileContext& ctx, ParseNode* ident) {
  PushScope(ctx, kScopeParam);
  ParseNode* parameters = ParseParameters(ctx);
  PopScope(ctx);
  ExpectToken(ctx, kTokRParen);
  ParseNode* hostId = nullptr;
  ParseNode* body = nullptr;
  if (MatchToken(ctx, kTokSemicolon) != 0) {
  } else if (MatchToken(ctx, kTokColon) != 0) {
    ExpectToken(ctx, kTokIntLit);
    hostId = NewTokenNode(ctx);
    ExpectToken(ctx, kTokSemicolon);
  } else {
    // The body gets a scope of its own kind, which lets DeclareVariable report a local that
    // repeats a parameter's name.
    PushScope(ctx, kScopeLocal);
    body = ParseCompound(ctx);
    PopScope(ctx);
  }
  return MakeNode(ctx, kNodeFunction, ident, parameters, hostId, body);
}

ParseNode* ParseDeclarator(CompileContext& ctx, bool inStruct) {
  ParseNode* ident = ParseDeclaredName(ctx);
  if (MatchToken(ctx, kTokLParen) != 0) {
    if (inStruct) ParseError(ctx, "function definition in a struct?");
    return ParseFunction(ctx, ident);
  }
  // Declaring comes before the dimensions and initializer are read, so a lookup made for them
  // already finds this record.
  DeclareVariable(ctx, ident);
  ParseDimensions(ctx, ident);
  ParseNode* initializer = MatchToken(ctx, kTokAssign) != 0 ? ParseInitializer(ctx) : nullptr;
  return MakeNode(ctx, kNodeVariable, ident, initializer);
}

// "{" member { member } "}" after a struct or union tag: checked and laid out at once.
void ParseStructBody(CompileContext& ctx, ParseNode* specifier, Symbol* tag) {
  // Members already present mean the body was given before; naming the tag again without a body is
  // fine.
  if (tag->members) ParseError(ctx, "struct redefinition: %s", tag->name.c_str());
  NestingGuard guard(ctx);
  PushScope(ctx, kScopeStruct);
  ParseNode* members = nullptr;
  do {
    members = ListAppend(members, ParseDeclaration(ctx, true));
  } while (MatchToken(ctx, kTokRBrace) == 0);
  SetOperand(ctx, specifier, 1, members);
  CheckStruct(ctx, specifier);
  PopScope(ctx);
}

ParseNode* ParseStructSpecifier(CompileContext& ctx) {
  ParseNode* specifier = NewTokenNode(ctx);
  std::uint8_t isUnion = specifier->kind == kTokUnion ? 1 : 0;
  std::int32_t next = NextToken(ctx);
  ParseNode* tagNode = NewTokenNode(ctx);
  Symbol* tag;
  if (next == kTokIdentifier) {
    tag = NewSymbolIfMember(ctx, ctx.token.symbol);
    if (tag->kind != kSymUndeclared && tag->kind != kSymTag) ParseError(ctx, "identifier not a struct: %s", tag->name.c_str());
  } else if (next == kTokLBrace) {
    // Each unnamed struct gets a fresh record without a lookup, so two of them never share
    // members.
    tag = SymAdd(ctx, "__unnamed", false);
  } else {
    ParseError(ctx, "datatype, 'struct' or 'union' expected, got '%s'", ctx.token.text.c_str());
  }
  tagNode->symbol = tag;
  // Set before the body is read, so that a member such as "struct node *next" inside struct node
  // passes the kind test above.
  tag->kind = kSymTag;
  // For a tag this field holds the union flag, 1 or 0, and not one of the scope constants.
  tag->scope = isUnion;
  SetOperand(ctx, specifier, 0, tagNode);
  // In the unnamed case the brace was already read in place of the tag, so it must not be matched
  // again.
  if (next == kTokLBrace || MatchToken(ctx, kTokLBrace) != 0) ParseStructBody(ctx, specifier, tag);
  return specifier;
}

}  // namespace

ParseNode* ParseTypeSpecifier(CompileContext& ctx) {
  std::int32_t id = NextToken(ctx);
  if (IsBasicTypeToken(id)) return NewTokenNode(ctx);
  if (id == kTokStruct || id == kTokUnion) return ParseStructSpecifier(ctx);
  if (id == kTokIdentifier) {
    if (ctx.token.symbol->kind != kSymTypeName)
      ParseError(ctx, "datatype or 'struct' expected, got '%s'", ctx.token.symbol->name.c_str());
    return NewTokenNode(ctx);
  }
  ParseError(ctx, "datatype, 'struct' or 'union' expected, got '%s'", ctx.token.text.c_str());
}

ParseNode* ParseTypeName(CompileContext& ctx) {
  ParseNode* typeName = MakeNode(ctx, kNodeTypeName, ParseTypeSpecifier(ctx));
  // The pointers belong to the type-name node and the specifier is operand 0; operand 1 stays free
  // for the value of a cast.
  SetNodeType(ctx, typeName, ParsePointers(ctx), 1);
  return typeName;
}

ParseNode* ParseDeclaration(CompileContext& ctx, bool inStruct) {
  ParseNode* specifier = ParseTypeSpecifier(ctx);
  ParseNode* declarators = nullptr;
  // A specifier alone (a struct or union defined for later use) declares nothing else.
  if (MatchToken(ctx, kTokSemicolon) == 0) {
    for (;;) {
      ParseNode* declarator = ParseDeclarator(ctx, inStruct);
      declarators = ListAppend(declarators, declarator);
      // ParseFunction has read its own ending, so a function closes the declaration without a
      // comma or semicolon.
      if (declarator->kind == kNodeFunction) break;
      if (MatchToken(ctx, kTokComma) == 0) {
        ExpectToken(ctx, kTokSemicolon);
        break;
      }
    }
  }
  return MakeNode(ctx, kNodeDeclList, specifier, declarators);
}

ParseNode* ParseTypedef(CompileContext& ctx) {
  ExpectToken(ctx, kTokTypedef);
  ParseNode* specifier = ParseTypeSpecifier(ctx);
  ParseNode* names = nullptr;
  do {
    ParseNode* name = ParseDeclaredName(ctx);
    Symbol* symbol = NewSymbolIfMember(ctx, name->symbol);
    if (symbol->kind != kSymUndeclared) ParseError(ctx, "identifier already defined: %s", symbol->name.c_str());
    // Marking the name at once makes "typedef int A, A;" fail on the second A.
    symbol->kind = kSymTypeName;
    name->symbol = symbol;
    ParseDimensions(ctx, name);
    // Names are put in front, so "typedef int A, B;" yields the chain B, A, unlike the lists built
    // with ListAppend.
    name->next = names;
    names = name;
  } while (MatchToken(ctx, kTokComma) != 0);
  ExpectToken(ctx, kTokSemicolon);
  return MakeNode(ctx, kTokTypedef, specifier, names);
}

}  // namespace script
