// The parse-tree node, its constructors and its release.
#pragma once

#include <cstdint>
#include <string>

namespace script {

struct CompileContext;
struct Symbol;
struct TypeNode;

// The literal value of a token or node; string literals keep their text in `text`.
struct LiteralValue {
  std::int32_t l = 0;  // integer, or a character zero-extended
  double d = 0.0;
  std::string text;
};

struct ParseNode {
  std::int32_t kind = 0;  // a token id or an internal node kind
  Symbol* symbol = nullptr;
  LiteralValue value;
  const char* file = nullptr;  // position of the token it was made from; none for built nodes
  std::int32_t line = 0;
  TypeNode* type = nullptr;
  bool ownsType = false;
  ParseNode* op[4] = {nullptr, nullptr, nullptr, nullptr};  // first to fourth operand
  ParseNode* next = nullptr;
  int depth = 1;  // height of the tree below it, operands included
};

// A zeroed node.
ParseNode* NewNode(CompileContext& ctx);
// A node of the current token: its id, symbol, literal value and position.
ParseNode* NewTokenNode(CompileContext& ctx);
// A node without position over the operands; a tree too deep for the later phases' recursion is a
// compile error.
ParseNode* MakeNode(CompileContext& ctx, std::int32_t kind, ParseNode* first = nullptr,
                    ParseNode* second = nullptr, ParseNode* third = nullptr,
                    ParseNode* fourth = nullptr);
// Sets an operand of an existing node, with the same depth check.
void SetOperand(CompileContext& ctx, ParseNode* node, int index, ParseNode* operand);
// Appends a node or a list at the end of a next-chain; an empty list gives the node.
ParseNode* ListAppend(ParseNode* list, ParseNode* node);
// Frees a node and the type chain it owns.
void FreeNode(CompileContext& ctx, ParseNode* node);
// Frees the operands recursively, then the node, then the rest of its next-chain.
void FreeTree(CompileContext& ctx, ParseNode* node);
// Gives a node its type: mode 2 stores a copy; the node owns it with mode 1 or 2 and shares it
// with 0 or -1; a chain it owned is freed first unless the mode is -1.
void SetNodeType(CompileContext& ctx, ParseNode* node, TypeNode* type, int mode);
// A literal node (91) over a zeroed literal token of the kind's literal class.
ParseNode* BuildLiteral(CompileContext& ctx, std::int32_t kind);

// Type predicates on a node's type chain.
std::int32_t NodeKind(const ParseNode* node);
bool IsVoid(const ParseNode* node);
bool IsArray(const ParseNode* node);
bool IsHash(const ParseNode* node);
bool IsPointer(const ParseNode* node);
bool IsPtrOrArray(const ParseNode* node);
bool IsIndirect(const ParseNode* node);
bool IsStruct(const ParseNode* node);
bool IsFloat(const ParseNode* node);
bool IsIntegral(const ParseNode* node);
bool IsCharPointer(const ParseNode* node);
bool IsVoidPointer(const ParseNode* node);

}  // namespace script
