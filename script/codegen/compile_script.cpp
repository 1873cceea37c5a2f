// The compile entry.
#include "script/codegen/compile_script.h"

#include "script/codegen/code_generation.h"
#include "script/codegen/global_data.h"
#include "script/codegen/semantic_checks.h"
#include "script/frontend/parser.h"

namespace script::codegen {

// The order matters: the checks rewrite the tree, turning a local's initializer into an assignment
// for instance, and generation works on the result. GenDeclaration frees the tree, so the
// declaration must not be used after this call.
void CompileDeclaration(CodeGen& g, ParseNode* declaration) {
  CheckDeclaration(g, declaration);
  GenDeclaration(g, declaration);
}

void CompileScript(std::FILE* file, const char* fileName, std::int32_t lineNumber, const CompileSettings& settings,
                   bytecode::CompileHooks& hooks, std::FILE* out) {
  CompileContext ctx(CompilerOptions{settings.maxStructAlign, settings.traceMask}, out);
  CodeGen g(ctx, hooks, settings.optFlags);
  ClearSymbolTables(ctx);
  OpenScriptSource(ctx, file, ctx.KeepName(fileName), lineNumber);
  if (hooks.recordTag) hooks.recordTag(bytecode::kBinFileHeaderTag);
  ParseUnit(ctx, [&g](CompileContext&, ParseNode* declaration) { CompileDeclaration(g, declaration); });
  // Reached after the last declaration; a CompileError raised earlier skips it.
  EndGlobals(g);
}

}  // namespace script::codegen
