/*
 * Formats a printf-style message, hands it to the template error path and leaves by an exception
 * in either case.
 */
#include "report/templates/template_compile_error.h"

#include <cstdarg>
#include <string>

#include "report/templates/template_error.h"

namespace tmpl {

void CompileError(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const std::string strMessage = FormatTmplMessage(pszFormat, args);
  va_end(args);
  RaiseTmplError(strMessage);
  // Reached only when RaiseTmplError returns; a [[noreturn]] function must not.
  throw CompileAbandoned{};
}

}  // namespace tmpl
