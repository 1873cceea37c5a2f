// What the lexer consumes itself: comments and the directives #include, #define and #dumpsym.
#pragma once

namespace script {

struct CompileContext;

// After "/*": skips the comment, nested comments included.
void SkipBlockComment(CompileContext& ctx);
// After "//": skips up to and including the newline.
void SkipLineComment(CompileContext& ctx);
// After "#": reads the directive name and carries the directive out.
void RunDirective(CompileContext& ctx);

}  // namespace script
