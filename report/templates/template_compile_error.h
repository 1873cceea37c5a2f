// How the template compiler stops at an error.
#pragma once

namespace tmpl {

// Raised after an error that the error level 0 drops, so that compiling stops all the same.
struct CompileAbandoned {};

// Reports the error through the template error path and stops compiling: a TemplateError, or at
// level 0 a CompileAbandoned.
[[noreturn]] void CompileError(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tmpl
