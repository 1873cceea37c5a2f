// Declaration checks made while parsing.
#include "script/frontend/decl_checks.h"

#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_conversion.h"
#include "script/frontend/type_sizes.h"

namespace script {

// Gives declared names their full types during parsing, works out array dimensions and lays out
// structs. The specifier of a declaration is typed first; each declarator then joins its own array
// and pointer nodes to a copy of that type, and its symbol keeps the chain. A dimension must be
// static, which means a literal, a cast of a static expression or sizeof of a type name, with no
// operators. It is then typed, reduced to a literal and checked for range.
bool IsStaticExpr(const ParseNode* node) {
  switch (node != nullptr ? node->kind : 0) {
    case kNodeExpression: return IsStaticExpr(node->op[0]);
    case kNodeLiteral: return true;
    case kNodeTypeName: return node->op[1] != nullptr && IsStaticExpr(node->op[1]);
    case kTokSizeof: return node->op[0] != nullptr && node->op[0]->kind == kNodeTypeName;
    default: return false;
  }
}

// Takes the operand (op[1]) of a cast and op[0] of the other wrapping nodes. The result is null
// for a bare type name, which has no operand.
const ParseNode* LiteralToken(const ParseNode* node) {
  while (node != nullptr && (node->kind == kNodeExpression || node->kind == kNodeLiteral || node->kind == kNodeTypeName))
    node = node->kind == kNodeTypeName ? node->op[1] : node->op[0];
  return node;
}

namespace {

std::int32_t MaxAlign(const CompileContext& ctx) { return ctx.options.maxStructAlign; }

const char* NameOf(const ParseNode* node) {
  return node != nullptr && node->symbol != nullptr ? node->symbol->name.c_str() : "";
}

// The type a cast or type-name node (100) stands for: its own pointer nodes, then the specifier's.
void TypeTypeName(CompileContext& ctx, ParseNode* typeName) {
  ParseNode* specifier = typeName->op[0];
  TypeSpecifier(ctx, specifier);
  // A plain (long) borrows the specifier's type. For (char *) the node already has a pointer node
  // of its own, so a copy of char is appended to that.
  if (typeName->type == nullptr) {
    SetNodeType(ctx, typeName, specifier->type, 0);
  } else if (BaseKind(typeName->type) == kKindPointer) {
    TypeAppend(typeName->type, CopyType(ctx, specifier->type));
  }
}

// Types a static expression bottom-up, as the general typing would.
void TypeStaticExpr(CompileContext& ctx, ParseNode* node) {
  switch (node->kind) {
    case kNodeExpression:
    case kNodeLiteral:
      TypeStaticExpr(ctx, node->op[0]);
      SetNodeType(ctx, node, node->op[0]->type, 0);
      break;
    case kNodeTypeName:
      TypeTypeName(ctx, node);
      if (node->op[1] != nullptr) {
        TypeStaticExpr(ctx, node->op[1]);
        // The converted node goes back into the tree, because LiteralToken later reads the value
        // from there.
        node->op[1] = ConvertNode(ctx, node->op[1], node->type, kConvertCast, true);
      }
      break;
    case kTokSizeof: {
      TypeTypeName(ctx, node->op[0]);
      // Sizeof turns into a literal node around a new integer token, since LiteralToken does not
      // step through sizeof. The size is taken before the type name is freed, and the last call
      // types the new literal.
      ParseNode* size = MakeNode(ctx, kTokIntLit);
      size->value.l = TypeSize(node->op[0]->type, MaxAlign(ctx));
      FreeTree(ctx, node->op[0]);
      node->op[0] = size;
      node->kind = kNodeLiteral;
      TypeStaticExpr(ctx, node);
      break;
    }
    default:
      if (node->type == nullptr) SetNodeType(ctx, node, BasicType(ctx, TokIDToDataType(node->kind)), 1);
      break;
  }
}

}  // namespace

void TypeSpecifier(CompileContext& ctx, ParseNode* specifier) {
  std::int32_t id = specifier->kind;
  if (IsBasicTypeToken(id)) {
    SetNodeType(ctx, specifier, BasicType(ctx, TokIDToDataType(id)), 1);
  } else if (id == kTokStruct || id == kTokUnion) {
    Symbol* tag = specifier->op[0]->symbol;
    // The tag's type is rebuilt at each use and the former one freed, so a chain that has to last
    // needs a copy, as GiveFullType makes.
    FreeType(ctx, tag->type);
    tag->type = NewStructType(ctx, tag);
    SetNodeType(ctx, specifier, tag->type, 0);
  } else {
    SetNodeType(ctx, specifier, specifier->symbol->type, 0);
  }
}

void EvalArrayDims(CompileContext& ctx, TypeNode* type, ParseNode* name) {
  for (; type != nullptr; type = type->next) {
    // A cleared expr marks a dimension already evaluated, so a second pass over the chain leaves
    // it alone.
    if (type->kind != kKindArray || type->expr == nullptr) continue;
    ParseNode* dimension = type->expr;
    // Must come before TypeStaticExpr, which follows op[0] without a check and treats any kind it
    // does not know as a literal.
    if (!IsStaticExpr(dimension)) NodeError(ctx, dimension, "Array initializer must be static: '%s'", NameOf(name));
    TypeStaticExpr(ctx, dimension);
    const ParseNode* literal = LiteralToken(dimension);
    if (!IsIntegral(literal)) NodeError(ctx, dimension, "Array initializer must be a static int");
    if (literal->value.l < 0) NodeError(ctx, dimension, "Array initializer cannot be negative");
    // The limit has to fit 16 bits, as the cast below would drop higher ones.
    if (literal->value.l > kMaxArrayDimension)
      NodeError(ctx, dimension, "Array dimension too large (limit %d)", kMaxArrayDimension);
    type->dimension = static_cast<std::uint16_t>(literal->value.l);
    FreeTree(ctx, dimension);
    type->expr = nullptr;
  }
}

namespace {

void RejectHash(CompileContext& ctx, const TypeNode* type, const ParseNode* name) {
  for (; type != nullptr; type = type->next) {
    if (type->kind == kKindHash) NodeError(ctx, name, "Array initializer expected");
  }
}

// The declarator's own nodes followed by a copy of the specifier's type, given to its record.
void GiveFullType(CompileContext& ctx, ParseNode* ident, ParseNode* specifier, std::int32_t kind) {
  EvalArrayDims(ctx, ident->type, ident);
  RejectHash(ctx, ident->type, ident);
  // The symbol takes over the chain if the ident owns it, and clearing ownsType keeps the tree
  // from freeing it later; a chain owned elsewhere is copied.
  TypeNode* own = ident->ownsType ? ident->type : CopyType(ctx, ident->type);
  ident->ownsType = false;
  Symbol* symbol = ident->symbol;
  FreeType(ctx, symbol->type);
  symbol->type = TypeAppend(own, CopyType(ctx, specifier->type));
  symbol->kind = kind;
  SetNodeType(ctx, ident, symbol->type, 0);
}

}  // namespace

// The type is given first, even without an initialiser, because the hash check reads it.
void CheckDeclarator(CompileContext& ctx, ParseNode* declarator, ParseNode* specifier) {
  ParseNode* ident = declarator->op[0];
  GiveFullType(ctx, ident, specifier, kSymVariable);
  if (declarator->op[1] == nullptr) return;
  const char* name = NameOf(ident);
  if (IsHash(ident->type)) NodeError(ctx, ident, "hash initializers are not supported '%s'", name);
  if (CurrentScope(ctx) == kScopeStruct) NodeError(ctx, ident, "struct elements cannot have initializers '%s'", name);
  if (CurrentScope(ctx) == kScopeParam)
    NodeError(ctx, ident, "Parameter variables cannot have initializers '%s'", name);
}

void CheckDeclList(CompileContext& ctx, ParseNode* declaration) {
  ParseNode* specifier = declaration->op[0];
  TypeSpecifier(ctx, specifier);
  for (ParseNode* declarator = declaration->op[1]; declarator != nullptr; declarator = declarator->next) {
    if (declarator->kind == kNodeFunction) NodeError(ctx, declarator, "function definition in a struct?");
    CheckDeclarator(ctx, declarator, specifier);
  }
}

void LayoutStruct(CompileContext& ctx, Symbol* tag, ParseNode* declarations) {
  std::vector<Symbol*> members;
  std::int32_t size = 0;
  // A union tag is recognised by scope 1; its members all keep address 0.
  bool isUnion = tag->scope == 1;
  for (ParseNode* declaration = declarations; declaration != nullptr; declaration = declaration->next) {
    for (ParseNode* declarator = declaration->op[1]; declarator != nullptr; declarator = declarator->next) {
      Symbol* member = declarator->op[0]->symbol;
      member->address = 0;
      if (!isUnion) {
        // With a char followed by a long that aligns to 4, the offset goes from 1 to 4, which
        // becomes the long's address.
        size = AlignUp(size, member->type, MaxAlign(ctx));
        member->address = size;
        size += TypeSize(member->type, MaxAlign(ctx));
      }
      members.push_back(member);
    }
  }
  tag->members = std::move(members);
}

void CheckStruct(CompileContext& ctx, ParseNode* specifier) {
  for (ParseNode* declaration = specifier->op[1]; declaration != nullptr; declaration = declaration->next)
    CheckDeclList(ctx, declaration);
  // Layout needs the member types set by the loop above and walks the declarators, so the tree is
  // freed only afterwards. The members live on as symbols listed in the tag.
  LayoutStruct(ctx, specifier->op[0]->symbol, specifier->op[1]);
  FreeTree(ctx, specifier->op[1]);
  specifier->op[1] = nullptr;
}

// Names hang directly from op[1] without declarators, so there is no initialiser to check. The
// chain each symbol gets is what TypeSpecifier borrows when the name later serves as a specifier.
void CheckTypedef(CompileContext& ctx, ParseNode* typedefNode) {
  ParseNode* specifier = typedefNode->op[0];
  TypeSpecifier(ctx, specifier);
  for (ParseNode* name = typedefNode->op[1]; name != nullptr; name = name->next)
    GiveFullType(ctx, name, specifier, kSymTypeName);
}

}  // namespace script
