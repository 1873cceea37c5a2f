// Errors of the report templates. The report engine never ends the process: a template error is
// raised as a TemplateError carrying the message, and each program decides what to do with it
// (the generator prints it and exits, the editor shows it and keeps the document).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <stdexcept>
#include <string>

class TemplateError : public std::runtime_error {
 public:
  explicit TemplateError(const std::string& strMessage) : std::runtime_error(strMessage) {}
};

// 1 in normal work; 2 or more also reports field names that are not in the field table; 0 drops
// every template error.
extern std::int32_t g_nTmplErrorLevel;

// Formats the message (the format is always our own; input goes in as arguments) and raises it as
// a TemplateError, unless the error level is 0: then the message is dropped and it returns.
void TmplError(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

namespace tmpl {

// A failure while a template runs (rather than a compile error): its message carries the
// "Error: " of the programs' unrecoverable errors, so it prints as those always printed.
TemplateError TemplateRunError(const std::string& strMessage);

// The printf-formatted text, of any length.
std::string FormatTmplMessage(const char* pszFormat, va_list args);
// Raises the message as a TemplateError unless the error level is 0.
void RaiseTmplError(const std::string& strMessage);

}  // namespace tmpl
