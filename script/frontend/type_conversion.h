// Implicit conversions between types, with their warnings and errors, and the typing rule shared
// by the binary operators.
#pragma once

#include <cstdint>

namespace script {

struct CompileContext;
struct ParseNode;
struct TypeNode;

// Conversion modes.
enum ConvertMode : int {
  kConvertArithmetic = 0,  // no pointer conversion
  kConvertPointer = 1,     // a checked pointer conversion
  kConvertAssign = 2,      // assignment, argument or return value
  kConvertCast = 3,
};

// A void-typed node is the error "void type in expression".
void CheckNotVoid(CompileContext& ctx, const ParseNode* node);
// A conversion node (WtoF to float, else FtoW) over the node, typed with the kind.
ParseNode* MakeConversion(CompileContext& ctx, ParseNode* node, std::int32_t kind);
// Pointer compatibility of source a with target b at a level (above 3: nothing checked).
void CheckPointers(CompileContext& ctx, const ParseNode* node, const TypeNode* a, const TypeNode* b, int level);
// The node that stands for the node converted to the target; with strict false an impossible
// conversion gives null instead of the error "Incompatible types".
ParseNode* ConvertNode(CompileContext& ctx, ParseNode* node, TypeNode* target, int mode, bool strict);
// Converts a literal node (91) in place at compile time; returns it.
ParseNode* ConvertLiteral(CompileContext& ctx, ParseNode* literal, TypeNode* target, int mode);
// Types a binary operator node from its two operands (converting the smaller one). floats: float
// operands allowed; pointers: 0 none, 1 checked, 2 not both, 3 both give a long; ptrint: a pointer
// may meet an integer.
void TypeBinaryOp(CompileContext& ctx, ParseNode* node, int floats, int pointers, int ptrint);

}  // namespace script
