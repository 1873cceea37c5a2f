// The compiler's diagnostics.
#include "script/frontend/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "contract/helpers/text_reader.h"
#include "script/frontend/compile_context.h"

namespace script {

namespace {

// Builds each diagnostic in the same steps: the printf arguments become a string, a position
// prefix goes in front, and the result is written to ctx.out and flushed. The error functions
// differ only in where the position comes from: the input counter, the current token or a parse
// node. All three end in Fail, which prints and then throws, so control never returns to their
// callers. Warnings and traces only print and return.
std::string FormatText(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it runs on a copy and args stays fresh for
  // the second pass.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A format failure (negative length) and an empty result both give an empty string.
  if (length <= 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string Prefix(const char* file, std::int32_t line, const char* severity) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%d): %s: ", line, severity);
  if (file == nullptr) return std::string(severity) + ": ";
  return file + std::string(buffer);
}

void Print(CompileContext& ctx, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), ctx.out);
  std::fflush(ctx.out);
}

[[noreturn]] void Fail(CompileContext& ctx, const char* file, std::int32_t line,
                       const std::string& message) {
  std::string text = Prefix(file, line, "Error") + message + "\n";
  Print(ctx, text);
  throw CompileError(text);
}

// The node whose position a diagnostic names: down the first operands while there is none.
const ParseNode* PositionNode(const ParseNode* node) {
  while (node != nullptr && node->file == nullptr && node->op[0] != nullptr) node = node->op[0];
  // The walk can also stop at a leaf without a file; the null then makes the callers print no
  // position.
  return node != nullptr && node->file != nullptr ? node : nullptr;
}

}  // namespace

void LexError(CompileContext& ctx, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatText(format, args);
  va_end(args);
  Fail(ctx, TopSourceName(ctx), g_lLineNumber, message);
}

void ParseError(CompileContext& ctx, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatText(format, args);
  va_end(args);
  Fail(ctx, ctx.token.file, ctx.token.line, message);
}

void NodeError(CompileContext& ctx, const ParseNode* node, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatText(format, args);
  va_end(args);
  const ParseNode* at = PositionNode(node);
  Fail(ctx, at != nullptr ? at->file : nullptr, at != nullptr ? at->line : 0, message);
}

void NodeWarning(CompileContext& ctx, const ParseNode* node, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatText(format, args);
  va_end(args);
  const ParseNode* at = PositionNode(node);
  Print(ctx, Prefix(at != nullptr ? at->file : nullptr, at != nullptr ? at->line : 0, "Warning") +
                 message + "\n");
}

void CompilerTrace(CompileContext& ctx, std::int32_t mask, const char* format, ...) {
  // Tested before any formatting, so a trace that is switched off costs only this comparison.
  if ((mask & ctx.options.traceMask) == 0) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatText(format, args);
  va_end(args);
  Print(ctx, text);
}

// A value equal to the limit passes. The error carries the input position, not that of a node.
void CheckNestingLimit(CompileContext& ctx, int value, int limit, const char* what) {
  if (value > limit) LexError(ctx, "nesting too deep: %s (limit %d)", what, limit);
}

}  // namespace script
