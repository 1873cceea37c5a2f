// A field's value as text, by its value type.
#pragma once

#include <cstddef>

struct FIELD;
struct ReportContext;

// The longest value a printed field holds, and the size of a buffer for one.
inline constexpr int kFieldTextMax = 511;
inline constexpr std::size_t kFieldTextSize = kFieldTextMax + 1;

struct NumberPair {
  int m_nFirst;
  int m_nSecond;
};

// Two numbers from a text "a.b" or "a:b", each read like atoi (a missing part gives 0); 2 and 2
// for a null or empty text. For numbers: integer digits and decimals; for "SUBSTRING": start and
// count.
NumberPair ParseNumberPair(const char* pszText);

// Prints the field's current value (FIELD::m_pValue) into the destination, by the row's value
// type and the field's "FORMAT" (a FORMAT that is not a valid integer format for an integer
// field counts as the row's default), "ADJUST", "COMMAS" and "MONEY". A null value prints as
// an empty text. Returns the destination.
char* FormatFieldValue(char* pszDestination, std::size_t nSize, const ReportContext* pContext,
                       const FIELD* pField);
