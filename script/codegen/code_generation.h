// Code generation: global declarations into the data block, functions into bytecode handed to
// hook 2, with the frame layout, statements, expressions and calls.
#pragma once

#include "script/codegen/codegen_context.h"

namespace script::codegen {

// Generates a checked top-level declaration and frees its tree.
void GenDeclaration(CodeGen& g, ParseNode* declaration);
// Compiles a function definition and hands its code to hook 2; nothing for a prototype.
void GenFunction(CodeGen& g, ParseNode* declarator);
// One statement.
void GenStmt(CodeGen& g, ParseNode* statement);
// An expression whose value is dropped.
void GenExprStmt(CodeGen& g, ParseNode* expression);
// An expression, then a jump to the label when it is zero.
void GenCond(CodeGen& g, ParseNode* expression, Label* falseLabel);
// Pushes the value of an expression.
void GenExpr(CodeGen& g, ParseNode* node);
// Pushes the address of an lvalue or aggregate.
void GenAddr(CodeGen& g, ParseNode* node);

// Frame layout: parameter addresses below the frame index, locals from 0 upward; the number of
// local words.
void ParamOffsets(CodeGen& g, ParseNode* parameters);
std::int32_t StmtLocals(CodeGen& g, ParseNode* statement, std::int32_t next);

}  // namespace script::codegen
