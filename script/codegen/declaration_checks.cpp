// The checks of declarations, functions, global initializers and statements.
#include <cstring>

#include "script/codegen/semantic_checks.h"
#include "script/frontend/decl_checks.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_conversion.h"
#include "script/frontend/type_sizes.h"

namespace script::codegen {

namespace {

// A missing type counts as void, so a null g.returnType is treated like a void function.
bool IsVoidType(const TypeNode* type) { return type == nullptr || IsVoid(type); }

// The count arrives in 64 bits and is compared before the cast, because the dimension field has 16
// bits and a larger count would be cut silently. This and the other checks rely on NodeError not
// returning.
void SetDimension(CodeGen& g, TypeNode* array, std::int64_t count, const ParseNode* where) {
  if (count > kMaxArrayDimension) NodeError(g.ctx, where, "Array dimension too large (limit %d)", kMaxArrayDimension);
  array->dimension = static_cast<std::uint16_t>(count);
}

// Returns the string token below an expression that is nothing but a string literal, and null for
// a null node, a brace list or another expression. The caller reads the text from that token.
const ParseNode* StringLiteralOf(const ParseNode* init) {
  if (init == nullptr || init->kind != kNodeExpression) return nullptr;
  const ParseNode* value = init->op[0];
  if (value == nullptr || value->kind != kNodeLiteral || value->op[0]->kind != kTokStringLit) return nullptr;
  return value->op[0];
}

// Checks each element against the element type, type->next, counting as it goes. A dimension of 0
// means the size was left open and is taken from the count, so three elements make an array of 3.
// With a given dimension, fewer elements are accepted and more are an error.
void ArrayInit(CodeGen& g, Symbol* variable, TypeNode* type, ParseNode* init) {
  std::int32_t count = 0;
  for (ParseNode* element = init->op[0]; element != nullptr; element = element->next, ++count)
    CheckInitializer(g, variable, type->next, element);
  if (type->dimension == 0) {
    SetDimension(g, type, count, init);
  } else if (count > type->dimension) {
    NodeError(g.ctx, init, "More initializers (%d) than array elements (%d) in array '%s'", count,
              type->dimension, variable->name.c_str());
  }
}

// Walks members and elements in step. Unlike an array, a struct needs exactly one element for each
// member: two members with one element fail inside the loop, with three after it. Nested
// aggregates recurse through CheckInitializer with the same variable, so messages name the outer
// one.
void StructInit(CodeGen& g, Symbol* variable, TypeNode* type, ParseNode* init) {
  ParseNode* element = init->op[0];
  if (type->tag->members) {
    for (Symbol* member : *type->tag->members) {
      if (element == nullptr) NodeError(g.ctx, init, "Not enough initializers for struct '%s'", variable->name.c_str());
      CheckInitializer(g, variable, member->type, element);
      element = element->next;
    }
  }
  if (element != nullptr) NodeError(g.ctx, init, "Too many initializers for struct '%s'", variable->name.c_str());
}

// The value is typed before it is tested, since the branches below compare or convert by its type.
// What passes is either a kNodeTypeName node or a literal, so no code has to run to initialize a
// global.
void ScalarInit(CodeGen& g, Symbol* variable, TypeNode* type, ParseNode* init) {
  TypeExpr(g, init);
  if (!IsStaticExpr(init)) NodeError(g.ctx, init, "Global initialization of '%s' must be static: ", variable->name.c_str());
  ParseNode* value = init->op[0];
  if (value->kind == kNodeTypeName) {
    if (TypesEqual(value->type, type)) return;
    // Such a node is compared but not converted. An equal type passes, a different size is an
    // error, and an equal size with a different type draws a warning unless the value is a void
    // pointer.
    if (TypeSize(value->type, g.MaxAlign()) != TypeSize(type, g.MaxAlign()))
      NodeError(g.ctx, init, "Initializer is incompatible type");
    if (!IsVoidPointer(value->type)) NodeWarning(g.ctx, init, "Initializer is different type");
  } else if (value->kind == kNodeLiteral) {
    // The literal is converted to the variable's type in place; the expression above it must then
    // take over the new type.
    ConvertLiteral(g.ctx, value, type, kConvertPointer);
    SetNodeType(g.ctx, init, value->type, 0);
  } else {
    NodeError(g.ctx, init, "Invalid static initializer");
  }
}

// A local's initializer becomes the assignment "name = value", generated where it stands.
void LocalInit(CodeGen& g, ParseNode* declarator) {
  ParseNode* ident = declarator->op[0];
  ParseNode* init = declarator->op[1];
  if (IsArray(ident->type)) NodeError(g.ctx, ident, "Array initializers not allowed for local variables");
  if (init->kind != kNodeExpression) NodeError(g.ctx, ident, "Invalid Initializer for var '%s'", NameOf(ident));
  // The assignment gets an identifier node of its own, sharing the symbol, because the original
  // stays in the declarator and a node should not hang in the tree twice.
  ParseNode* target = NewNode(g.ctx);
  target->kind = ident->kind;
  target->symbol = ident->symbol;
  target->file = ident->file;
  target->line = ident->line;
  SetNodeType(g.ctx, target, ident->type, 0);
  ParseNode* assignment = MakeNode(g.ctx, kTokAssign, MakeNode(g.ctx, kNodeVariable, target), init->op[0]);
  // The value now belongs to the assignment. The slot is emptied before SetOperand fills it, so
  // the value is not still found there as the old operand.
  init->op[0] = nullptr;
  SetOperand(g.ctx, init, 0, assignment);
  // Types the value and the new assignment together; the value has not been typed before this
  // point.
  TypeExpr(g, init);
}

void CheckVariable(CodeGen& g, ParseNode* declarator, ParseNode* specifier) {
  CheckDeclarator(g.ctx, declarator, specifier);
  ParseNode* ident = declarator->op[0];
  if (declarator->op[1] == nullptr) return;
  // The scope pushed by the caller decides: a global's initializer must be static data, while a
  // local's becomes code that runs with the function.
  switch (CurrentScope(g.ctx)) {
    case kScopeGlobal: CheckInitializer(g, ident->symbol, ident->symbol->type, declarator->op[1]); break;
    case kScopeLocal: LocalInit(g, declarator); break;
    default: break;
  }
}

// An array parameter is passed as its address: it is a pointer in the frame.
void ParameterArrayToPointer(ParseNode* parameter) {
  // The type is edited in place and keeps its next link, so char s[10] becomes a pointer to char.
  // This must happen before CheckParameters copies the type, or the signature would record an
  // array.
  Symbol* symbol = parameter->op[1]->op[0]->symbol;
  if (IsArray(symbol->type)) {
    symbol->type->kind = kKindPointer;
    symbol->type->dimension = 0;
  }
}

// Each parameter goes through CheckDeclList like any declaration, with the parameter scope telling
// CheckVariable and CheckFunction where they are. The returned types are copies that the caller
// owns and must store or free.
std::vector<TypeNode*> CheckParameters(CodeGen& g, ParseNode* parameters) {
  std::vector<TypeNode*> types;
  PushScope(g.ctx, kScopeParam);
  for (ParseNode* parameter = parameters; parameter != nullptr; parameter = parameter->next) {
    CheckDeclList(g, parameter);
    ParameterArrayToPointer(parameter);
    types.push_back(CopyType(g.ctx, parameter->op[1]->op[0]->symbol->type));
  }
  PopScope(g.ctx);
  return types;
}

void CompareParameters(CodeGen& g, const ParseNode* ident, const std::vector<TypeNode*>& earlier,
                       const std::vector<TypeNode*>& now) {
  // Types are compared over the common length first, so a differing parameter is reported before a
  // differing count. The number in the message starts at 0.
  std::size_t common = std::min(earlier.size(), now.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (!TypesEqual(earlier[i], now[i]))
      NodeError(g.ctx, ident, "Fn '%s' declarations differ, param #%d", NameOf(ident), static_cast<int>(i));
  }
  if (earlier.size() != now.size())
    NodeError(g.ctx, ident, "Fn '%s' declarations differ, different # of parameters", NameOf(ident));
}

}  // namespace

void CheckDeclaration(CodeGen& g, ParseNode* declaration) {
  PushScope(g.ctx, kScopeGlobal);
  for (ParseNode* node = declaration; node != nullptr; node = node->next) CheckDeclList(g, node);
  PopScope(g.ctx);
}

// The specifier is resolved once, before the declarators that share it: in "int a, b" both use the
// same one. A function therefore takes a copy of its type instead of the type itself.
void CheckDeclList(CodeGen& g, ParseNode* declaration) {
  ParseNode* specifier = declaration->op[0];
  TypeSpecifier(g.ctx, specifier);
  for (ParseNode* declarator = declaration->op[1]; declarator != nullptr; declarator = declarator->next) {
    if (declarator->kind == kNodeFunction) {
      CheckFunction(g, declarator, specifier);
    } else {
      CheckVariable(g, declarator, specifier);
    }
  }
}

// Checks run in the order symbol, parameters, body, so that a body can call its own function. The
// identifier's type is taken over if the node owns it and copied otherwise; clearing ownsType
// keeps the node from claiming a type that now lives in the symbol.
void CheckFunction(CodeGen& g, ParseNode* declarator, ParseNode* specifier) {
  ParseNode* ident = declarator->op[0];
  ParseNode* body = declarator->op[3];
  Symbol* function = ident->symbol;
  TypeNode* own = ident->ownsType ? ident->type : CopyType(g.ctx, ident->type);
  ident->ownsType = false;
  TypeNode* returnType = TypeAppend(own, CopyType(g.ctx, specifier->type));
  if (CurrentScope(g.ctx) != kScopeGlobal) NodeError(g.ctx, ident, "Cannot declare nested functions: %s", NameOf(ident));
  // A known name may come back once, with a body: a prototype followed by its definition passes. A
  // second prototype fails, and so does a second definition, which is recognized by scope being 1.
  if (function->kind != kSymUndeclared) {
    if (body == nullptr) NodeError(g.ctx, ident, "function already declared: '%s'", NameOf(ident));
    if (function->kind == kSymFunction && function->scope == 1)
      NodeError(g.ctx, ident, "function already defined: '%s'", NameOf(ident));
    if (!TypesEqual(function->type, returnType))
      NodeError(g.ctx, ident, "cannot redeclare fn return type: '%s'", NameOf(ident));
  }
  // The old type can go only now, after TypesEqual has compared it with the new one.
  FreeType(g.ctx, function->type);
  function->kind = kSymFunction;
  function->type = returnType;
  // For a function symbol this field records whether a body has been seen: 1 for a definition, 0
  // for a prototype.
  function->scope = body != nullptr ? 1 : 0;
  function->hostId = declarator->op[2] != nullptr ? declarator->op[2]->value.l : 0;
  SetNodeType(g.ctx, ident, returnType, 0);
  // Return statements in the body are checked against this, so it must be set before
  // CheckStatement runs below.
  g.returnType = returnType;
  if (declarator->op[2] != nullptr && body != nullptr)
    NodeError(g.ctx, ident, "internal function cannot have a body: '%s'", NameOf(ident));
  std::vector<TypeNode*> params = CheckParameters(g, declarator->op[1]);
  // The first declaration's list stays with the symbol, and a later list is compared with it and
  // freed. An empty list is stored too, so f() followed by f(int) is reported as a different
  // count.
  if (function->params) {
    CompareParameters(g, ident, *function->params, params);
    for (TypeNode* param : params) FreeType(g.ctx, param);
  } else {
    function->params = std::move(params);
  }
  if (body == nullptr) return;
  PushScope(g.ctx, kScopeLocal);
  CheckStatement(g, body);
  PopScope(g.ctx);
}

void CheckInitializer(CodeGen& g, Symbol* variable, TypeNode* type, ParseNode* init) {
  const char* name = variable->name.c_str();
  if (IsHash(type)) NodeError(g.ctx, init, "Hash initialization is not supported: '%s'", name);
  bool brace = init->kind == kTokLBrace;
  bool charArray = IsArray(type) && TypeKind(type->next) == kKindChar;
  const ParseNode* text = charArray && !brace ? StringLiteralOf(init) : nullptr;
  bool aggregate = IsArray(type) || IsStruct(type);
  // Braces must go with an array or struct and a plain expression with a scalar: "int x = {1}" and
  // "int a[2] = 5" both fail. A string literal for a char array is the one exception, and text is
  // non-null just for that.
  if (brace != aggregate && text == nullptr) NodeError(g.ctx, init, "Invalid Initializer for var '%s'", name);
  if (text != nullptr) {
    // The text and its NUL, as C sizes char s[] = "abc".
    if (type->dimension == 0) SetDimension(g, type, static_cast<std::int64_t>(std::strlen(text->value.text.c_str())) + 1, init);
  } else if (brace && IsArray(type)) {
    ArrayInit(g, variable, type, init);
  } else if (brace) {
    StructInit(g, variable, type, init);
  } else {
    ScalarInit(g, variable, type, init);
  }
}

// Recurses through the statement tree, typing expressions and replacing nodes where a conversion
// is needed. A null statement is accepted, so an absent branch or an empty body needs no test at
// the call.
void CheckStatement(CodeGen& g, ParseNode* statement) {
  if (statement == nullptr) return;
  switch (statement->kind) {
    case kTokIf:
      TypeExpr(g, statement->op[0]);
      CheckStatement(g, statement->op[3]);
      CheckStatement(g, statement->op[2]);
      return;
    case kTokWhile:
    case kTokSwitch:
      TypeExpr(g, statement->op[0]);
      CheckStatement(g, statement->op[3]);
      return;
    case kTokFor:
      for (int i = 0; i < 3; ++i) TypeExpr(g, statement->op[i]);
      CheckStatement(g, statement->op[3]);
      return;
    // The value becomes a key in the SWITCH instruction's table, which is fixed when the code is
    // generated. The statements after the label are its siblings and are checked by the enclosing
    // block's loop.
    case kTokCase:
      TypeExpr(g, statement->op[0]);
      if (!IsStaticExpr(statement->op[0])) NodeError(g.ctx, statement->op[0], "case value must be static");
      return;
    case kTokDefault:
    case kTokBreak:
    case kTokContinue: return;
    case kNodeExpression: TypeExpr(g, statement); return;
    case kTokReturn: {
      ParseNode* value = statement->op[0];
      bool returnsVoid = IsVoidType(g.returnType);
      if (value == nullptr) {
        if (!returnsVoid) NodeError(g.ctx, statement, "return statement must have a value");
        return;
      }
      if (returnsVoid) NodeError(g.ctx, statement, "value not allowed in return statement");
      TypeExpr(g, value);
      // The conversion may hand back another node, so the operand is replaced by the result.
      statement->op[0] = ConvertNode(g.ctx, value, g.returnType, kConvertAssign, true);
      return;
    }
    case kNodeCompStmt:
      for (ParseNode* inner = statement->op[3]; inner != nullptr; inner = inner->next) CheckStatement(g, inner);
      return;
    // Inside a body the current scope is local, so initializers found here end up in LocalInit.
    case kNodeDeclList: CheckDeclList(g, statement); return;
    default: NodeError(g.ctx, statement, "Internal Error: Unknown statement id: '%d'", statement->kind);
  }
}

}  // namespace script::codegen
