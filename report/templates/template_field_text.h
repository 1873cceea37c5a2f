// The text that one use of a field prints.
#pragma once

#include <cstddef>

struct ReportContext;

namespace tmpl {

struct FIELD;

// Fills the buffer (at most nSize - 1 characters) with the field's text and returns it: its value
// formatted, with its options and width, or blanks of its width when it has no value. "DROP" gives
// the newlines that bring the page down to where a footer of the context's size begins (none while
// measuring). The field's position is loaded from its counter but not stored. A null field or a
// section include gives null and leaves the buffer alone.
char* TmplGetFieldText(ReportContext* pContext, FIELD* pField, char* pszBuffer, std::size_t nSize);

}  // namespace tmpl
