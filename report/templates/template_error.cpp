/*
 * Turns printf-style calls into thrown TemplateErrors. TmplError finishes the text and calls
 * va_end before RaiseTmplError can throw, and its callers must also cope with a plain return,
 * because level 0 raises nothing.
 */
#include "report/templates/template_error.h"

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/format_text.h"

std::int32_t g_nTmplErrorLevel = 1;

void TmplError(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const std::string strMessage = tmpl::FormatTmplMessage(pszFormat, args);
  va_end(args);
  tmpl::RaiseTmplError(strMessage);
}

namespace tmpl {

std::string FormatTmplMessage(const char* pszFormat, va_list args) {
  return FormatTextV(pszFormat, args);
}

void RaiseTmplError(const std::string& strMessage) {
  if (g_nTmplErrorLevel != 0) throw TemplateError(strMessage);
}

TemplateError TemplateRunError(const std::string& strMessage) {
  return TemplateError(kFatalErrorPrefix + strMessage);
}

}  // namespace tmpl
