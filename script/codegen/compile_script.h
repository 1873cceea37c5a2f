// The compile entry: one macro text compiled as one unit, its functions and global data handed
// to the compile hooks.
#pragma once

#include <cstdint>
#include <cstdio>

#include "script/bytecode/compile_hooks.h"
#include "script/codegen/codegen_context.h"

namespace script::codegen {

// The compiler's option words.
struct CompileSettings {
  std::int32_t optFlags = kDefaultOptFlags;
  std::int32_t maxStructAlign = 8;
  std::int32_t traceMask = 0;
};

// Compiles the macro text that the stream holds from its current position (a line of the named
// file), printing diagnostics and traces to out. A compile error has been printed when the
// CompileError it raises arrives; the program ends with exit code 1 on it.
void CompileScript(std::FILE* file, const char* fileName, std::int32_t lineNumber, const CompileSettings& settings,
                   bytecode::CompileHooks& hooks, std::FILE* out = stdout);

// Checks and generates one parsed declaration: the handler the parser hands each one to.
void CompileDeclaration(CodeGen& g, ParseNode* declaration);

}  // namespace script::codegen
