// The compiler's diagnostics: errors at the input position, at the current token or at a parse-tree
// node, warnings at a node, and the trace. An error prints its message and ends the compilation
// by raising CompileError; the compile entry ends the process with exit code 1 on it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace script {

struct CompileContext;
struct ParseNode;

class CompileError : public std::runtime_error {
 public:
  explicit CompileError(const std::string& strMessage) : std::runtime_error(strMessage) {}
};

// Error at the top source's name and the shared line counter.
[[noreturn]] void LexError(CompileContext& ctx, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Error at the position recorded in the current token.
[[noreturn]] void ParseError(CompileContext& ctx, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Error at the node's position (found down its first operands); "Error: " alone without one.
[[noreturn]] void NodeError(CompileContext& ctx, const ParseNode* node, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Warning at the node's position; compilation goes on.
void NodeWarning(CompileContext& ctx, const ParseNode* node, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Prints the text when the mask shares a bit with the trace mask.
void CompilerTrace(CompileContext& ctx, std::int32_t mask, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A nesting limit: beyond it the error "nesting too deep: <what> (limit <limit>)".
void CheckNestingLimit(CompileContext& ctx, int value, int limit, const char* what);

}  // namespace script
