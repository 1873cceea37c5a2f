// The global data block: the static storage of the unit's global variables and string literals,
// written out through the compile hooks at the end of the unit.
#pragma once

#include <cstdint>
#include <string>

#include "script/codegen/codegen_context.h"

namespace script::codegen {

// The offset of literal bytes (a string with its NUL) in the block; identical bytes are shared.
std::int32_t StringData(CodeGen& g, const std::string& bytes);
// Gives the declarator's variable its place in the block; the item keeps the declarator tree.
void AllocGlobal(CodeGen& g, ParseNode* declarator);
// Writes the block out through hooks 3, 4 and 5 and empties it.
void EndGlobals(CodeGen& g);

}  // namespace script::codegen
