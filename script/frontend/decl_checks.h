// The declaration checks the parser calls while it reads: type specifiers, struct and union
// bodies with their layout, array dimensions, typedefs and variable declarators.
#pragma once

namespace script {

struct CompileContext;
struct ParseNode;
struct Symbol;
struct TypeNode;

// Largest array dimension: the dimension field of a type node is 16 bits.
inline constexpr int kMaxArrayDimension = 65535;

// Static expressions: literals, possibly inside casts, and the size of a type name.
bool IsStaticExpr(const ParseNode* node);
// The literal token under expression, literal and cast wrappers (null for none).
const ParseNode* LiteralToken(const ParseNode* node);
// Gives a type specifier node its type: a basic type, a struct or union node naming the tag (also
// the tag's own chain from now on), or a type name's chain.
void TypeSpecifier(CompileContext& ctx, ParseNode* specifier);
// Checks the member declarations of a struct or union body (scope 4 pushed), lays it out and
// frees the member trees.
void CheckStruct(CompileContext& ctx, ParseNode* specifier);
// Collects the members of the declarations into the tag's member list and gives them offsets.
void LayoutStruct(CompileContext& ctx, Symbol* tag, ParseNode* declarations);
// Evaluates every array dimension of the chain into its 16-bit field; name names the variable.
void EvalArrayDims(CompileContext& ctx, TypeNode* type, ParseNode* name);
// Checks a typedef: each name becomes a type name of its full type.
void CheckTypedef(CompileContext& ctx, ParseNode* typedefNode);
// Checks a declaration's specifier and its variable declarators.
void CheckDeclList(CompileContext& ctx, ParseNode* declaration);
// Gives a variable declarator's record kind 1 and its full type.
void CheckDeclarator(CompileContext& ctx, ParseNode* declarator, ParseNode* specifier);

}  // namespace script
