// The state of one compilation, handed to every phase of the front end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "script/frontend/input_sources.h"
#include "script/frontend/macros.h"
#include "script/frontend/node_pool.h"
#include "script/frontend/parse_node.h"
#include "script/frontend/symbol_table.h"
#include "script/frontend/token.h"
#include "script/frontend/type_chain.h"

namespace script {

// Trace mask bits.
enum TraceBit : std::int32_t {
  kTraceTokens = 4,
  kTraceParseTree = 8,
  kTraceSymbolRemoval = 16,
  kTraceEmitter = 32,
};

// The compiler options that a compilation reads.
struct CompilerOptions {
  std::int32_t maxStructAlign = 8;
  std::int32_t traceMask = 0;
};

// Recursion that input drives, counted together: parentheses, unary chains, blocks, brace
// initialisers and struct bodies. Each level costs the parser a few dozen stack frames (more
// under the sanitizers), so this keeps well inside a default 8 MB stack.
inline constexpr int kMaxNesting = 200;
// Height of a parse tree: the checker, the dump and the code generator walk operands recursively,
// and a long operator chain (a+b+c...) grows the tree without any nesting in the text.
inline constexpr int kMaxTreeDepth = 2000;

struct CompileContext {
  explicit CompileContext(CompilerOptions compilerOptions = {}, std::FILE* output = stdout)
      : options(compilerOptions), out(output) {}
  CompileContext(const CompileContext&) = delete;
  CompileContext& operator=(const CompileContext&) = delete;

  // Frees the records before the pools that hold their type chains.
  ~CompileContext() { FreeSymbols(*this); }

  // A name that lives as long as the compilation (token and node positions point at it).
  const char* KeepName(const std::string& name) { return names.emplace_back(name).c_str(); }

  CompilerOptions options;
  std::FILE* out;  // diagnostics and traces

  NodePool<TypeNode> types;
  NodePool<ParseNode> nodes;

  InputStack input;
  MacroState macros;
  Token token;
  KeywordHash keywords;
  SymbolTable symbols;
  ScopeStack scopes;
  int nesting = 0;

  std::deque<std::string> names;
};

// Counts one level of input-driven nesting for its lifetime; beyond kMaxNesting a compile error.
class NestingGuard {
 public:
  explicit NestingGuard(CompileContext& ctx);
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  ~NestingGuard() { --m_ctx.nesting; }

 private:
  CompileContext& m_ctx;
};

}  // namespace script
