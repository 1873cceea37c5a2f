// Reading one option of a template field.
#pragma once

#include <cstddef>

namespace tmpl {

struct FIELD;

// Reads one option at the cursor, just after its ',': a name (the beginning of an option name is
// enough), directly followed by '=' and a value when the option takes one. Flags and the
// justification change the field's option flags; every other option goes to the front of the
// field's option list. pszFieldName and pszSection name the field and the section in messages;
// pszToken is a work buffer of nTokenSize bytes, as long as the rest of the line.
void ReadFieldOption(const char** ppszCursor, FIELD* pField, const char* pszFieldName,
                     const char* pszSection, char* pszToken, std::size_t nTokenSize);

}  // namespace tmpl
