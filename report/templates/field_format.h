// How a field's value prints: formatted by its value type, then edited by the text options and
// cut or padded to the field's width.
#pragma once

#include <cstddef>

struct ReportContext;

namespace tmpl {

struct FIELD;

// The longest value a printed field holds, and the size of a buffer for one.
inline constexpr int kFieldTextMax = 511;
inline constexpr std::size_t kFieldTextSize = kFieldTextMax + 1;

// Prints the field's current value (FIELD::m_pValue) into the destination, by the row's value
// type and the field's "FORMAT" (a FORMAT that is not a valid integer format for an integer
// field counts as the row's default), "ADJUST", "COMMAS" and "MONEY". A null value prints as
// an empty text. Returns the destination.
char* FormatFieldValue(char* pszDestination, std::size_t nSize, const ReportContext* pContext,
                       const FIELD* pField);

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

}  // namespace tmpl
