// The grammar rules, as the parser's files call each other.
#pragma once

namespace script {

struct CompileContext;
struct ParseNode;

// Declarations.
ParseNode* ParseTypedef(CompileContext& ctx);
ParseNode* ParseDeclaration(CompileContext& ctx, bool inStruct);
ParseNode* ParseTypeSpecifier(CompileContext& ctx);
// A type name: a specifier and its pointer marks, as a type-name node (100).
ParseNode* ParseTypeName(CompileContext& ctx);
// Statements: one statement (none for ";") and a compound statement.
ParseNode* ParseStatement(CompileContext& ctx);
ParseNode* ParseCompound(CompileContext& ctx);
// Expressions.
ParseNode* ParseExpression(CompileContext& ctx);
ParseNode* ParseAssignment(CompileContext& ctx);

}  // namespace script
