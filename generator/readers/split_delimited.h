// Splitting a line into its delimited fields, as the pass-file and configuration readers do.
#pragma once

#include <cstddef>
#include <vector>

#include "contract/helpers/tokens.h"
#include "generator/readers/stretch_end_words.h"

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

// The fields of one line at a time as SplitDelimited cuts them, in storage kept from line to line,
// so that a reader of many lines allocates nothing per field.
class DelimitedFields {
 public:
  // Lines to be cut at the delimiters, with quote and trim as SplitDelimited takes them.
  DelimitedFields(const char* delimiters, bool quote, bool trim);

  // Cuts the text, of length characters and terminated after them; the fields of the line before
  // are gone.
  void Split(const char* text, std::size_t length);
  // The fields, each writable in place, until the next Split.
  char** Fields() { return m_Fields.data(); }
  int Count() const { return static_cast<int>(m_Fields.size()); }

 private:
  TokenSets m_Sets;
  bool m_bQuote;
  // The ends of plain stretches outside and inside quotes, searched a word at a time when both
  // can be.
  StretchEndWords m_OutsideEnds;
  StretchEndWords m_InsideEnds;
  bool m_bByWords;
  const char* m_pszTrimSet;  // null: fields are not trimmed
  std::vector<char> m_Buffer;  // the fields one after the other, each with its terminator
  std::vector<char*> m_Fields;
};
