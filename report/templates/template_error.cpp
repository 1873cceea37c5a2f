#include "report/templates/template_error.h"

#include <cstdio>
#include <vector>

#include "contract/helpers/fatal_error.h"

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
  va_list measure;
  va_copy(measure, args);
  const int nLength = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (nLength <= 0) return std::string();
  std::vector<char> message(static_cast<std::size_t>(nLength) + 1, '\0');
  std::vsnprintf(message.data(), message.size(), pszFormat, args);
  return std::string(message.data(), static_cast<std::size_t>(nLength));
}

void RaiseTmplError(const std::string& strMessage) {
  if (g_nTmplErrorLevel != 0) throw TemplateError(strMessage);
}

TemplateError TemplateRunError(const std::string& strMessage) {
  return TemplateError(kFatalErrorPrefix + strMessage);
}

}  // namespace tmpl
