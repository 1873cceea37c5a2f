// Splitting a line into its delimited fields, as the pass-file and configuration readers do.
#pragma once

#include <cstddef>

// The longest field kept: longer ones are cut (fields were read into 2,048-byte buffers).
inline constexpr std::size_t kMaxDelimitedField = 2047;

// Splits the text at the delimiter characters (GetToken: leading blanks and tabs of a field
// skipped, with quote '"' opening and closing stretches in which delimiters are data and '""' gives
// '"'). With trim each field also loses blanks, and tabs unless a tab is a delimiter, at both ends.
// Returns a heap array (malloc) of heap copies of the fields ending with a null entry, for
// FreeStringArray, or null for a null or empty text; the field count goes to *count when given.
// A text ending right after a ',' has a last, empty field; after any other delimiter it has none:
// "a,b," gives "a", "b", ""; "a;b;" with ";" gives "a", "b".
char** SplitDelimited(const char* text, const char* delimiters, bool quote, bool trim, int* count);
