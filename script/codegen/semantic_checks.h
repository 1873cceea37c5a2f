// The semantic checks after parsing: declarations and functions, initializers, statements, the
// typing of expressions with their implicit conversions and pointer scaling.
#pragma once

#include <cstdint>

#include "script/codegen/codegen_context.h"

namespace script::codegen {

// The name of the node's symbol, or "" for none, for messages.
inline const char* NameOf(const ParseNode* node) {
  return node != nullptr && node->symbol != nullptr ? node->symbol->name.c_str() : "";
}

// Checks a top-level declaration (and any linked behind it) in the global scope.
void CheckDeclaration(CodeGen& g, ParseNode* declaration);
// Checks a declaration's specifier and each declarator, variables and functions.
void CheckDeclList(CodeGen& g, ParseNode* declaration);
// Checks a function declarator against earlier declarations, then its parameters and body.
void CheckFunction(CodeGen& g, ParseNode* declarator, ParseNode* specifier);
// Checks a global's initializer against the type.
void CheckInitializer(CodeGen& g, Symbol* variable, TypeNode* type, ParseNode* init);
// Checks one statement and what it contains.
void CheckStatement(CodeGen& g, ParseNode* statement);
// Types an expression and scales its pointer arithmetic.
void TypeExpr(CodeGen& g, ParseNode* node);
// Types a node and its operands bottom-up.
void PropagateTypes(CodeGen& g, ParseNode* node);
// Folds an arithmetic opcode with the operand n into a literal node.
void OptChangeLit(CodeGen& g, ParseNode* literal, std::uint8_t op, std::int32_t n);

}  // namespace script::codegen
