// The recursive-descent parser: one top-level item (typedef or declaration) at a time.
#pragma once

#include <functional>

namespace script {

struct CompileContext;
struct ParseNode;
struct Symbol;

// What becomes of each parsed declaration: it is checked and generated there, and the tree freed.
using DeclarationHandler = std::function<void(CompileContext&, ParseNode*)>;

// Frees the declaration's tree and the function's parameters and locals: the front end alone,
// before code generation is joined on.
void DiscardDeclaration(CompileContext& ctx, ParseNode* declaration);

// Parses the whole macro text: typedefs are checked at once; each declaration is dumped (trace
// bit 8) and handed to the handler.
void ParseUnit(CompileContext& ctx, const DeclarationHandler& handle = DiscardDeclaration);

// Declares the variable or parameter named by the identifier node in the current scope; the node
// gets the record used.
void DeclareVariable(CompileContext& ctx, ParseNode* ident);
// A new head record of the same name when the record is a struct member's, else the record.
Symbol* NewSymbolIfMember(CompileContext& ctx, Symbol* symbol);

}  // namespace script
