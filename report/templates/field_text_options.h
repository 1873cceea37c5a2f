// The text options of a field and its width, applied to a formatted value.
#pragma once

#include <cstddef>

struct FIELD;
struct ReportContext;

// Applies "SUBSTRING", "REPLACE", "STRSTR", "STRIP", "CLIP" and "REMOVE" to the value text in the
// order of the field's option list, then the width ("SIZE", at most 511) with the justification:
// the text is cut or padded to it, centred or right-justified when the flags say so. No width is
// applied when it is 0 or less, when the field has "SUBSTRING" without a "SIZE" of its own, or
// to a condition operand (flag bit 14). The value may be the destination itself. Returns the
// destination.
char* ApplyFieldOptions(char* pszDestination, std::size_t nSize, const char* pszValue,
                        const ReportContext* pContext, const FIELD* pField);

// n blanks (at most 511) in the destination; returns it.
char* BlankText(char* pszDestination, std::size_t nSize, int n);
