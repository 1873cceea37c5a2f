// The symbol table dump of #dumpsym and the printed form of a type chain.
#pragma once

#include <string>

namespace script {

struct CompileContext;
struct TypeNode;

// The chain's nodes in order with "->" between them ("long", "ptr->char", "array[3]->long").
std::string TypeText(const TypeNode* type);
// Prints tags, type names, functions and variables, each section bucket by bucket.
void DumpSymbols(CompileContext& ctx);

}  // namespace script
