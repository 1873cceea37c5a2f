#include "generator/readers/split_delimited.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "contract/helpers/bounded_output.h"
#include "generator/readers/blanks.h"

namespace {

// The field array grows by this many entries at a time.
constexpr std::size_t kFieldArrayStep = 8;

// A field's characters written one after another, where the room is known to be enough.
struct UncheckedOutput {
  char* next;
  void Put(char c) { *next++ = c; }
  char* End() const { return next; }
};

// The same, copying plain stretches a word at a time while eight bytes of the text remain; a word
// is written whole, so the room must reach eight bytes past the stretch's copy.
struct WordOutput : UncheckedOutput {
  const char* text_end;
  const StretchEndWords& outside;
  const StretchEndWords& inside;

  const char* CopyStretch(const char* p, const TokenSets& sets, std::uint8_t ends) {
    const StretchEndWords& words = ends == TokenSets::StretchEnds(true, true) ? inside : outside;
    while (text_end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      std::memcpy(next, p, sizeof word);
      const int before_end = words.FirstIn(word);
      next += before_end;
      p += before_end;
      if (before_end < 8) return p;
    }
    while ((sets.KindOf(*p) & ends) == 0) Put(*p++);
    return p;
  }
};

// A field's characters with its cut at the longest field kept.
struct CutOutput {
  char* start;
  BoundedOutput kept{start, kMaxDelimitedField + 1};
  void Put(char c) { kept.Put(c); }
  char* End() const { return start + kept.Length(); }
};

// Cuts the token at the cursor into the output and moves the cursor to its stop; the end of the
// token's characters as written.
template <class Output>
char* CutField(const char*& cursor, const TokenSets& sets, bool quote, Output output) {
  cursor = CutToken(cursor, sets, quote, output);
  return output.End();
}

}  // namespace

DelimitedFields::DelimitedFields(const char* delimiters, bool quote, bool trim)
    : m_Sets(nullptr, delimiters), m_bQuote(quote) {
  const bool outside = m_OutsideEnds.Set(m_Sets, TokenSets::StretchEnds(quote, false));
  m_bByWords = m_InsideEnds.Set(m_Sets, TokenSets::StretchEnds(quote, true)) && outside;
  // A tab that delimits fields is no padding to trim.
  const bool tab_delimits = delimiters != nullptr && std::strchr(delimiters, '\t') != nullptr;
  m_pszTrimSet = !trim ? nullptr : tab_delimits ? " " : readers::kBlanksAndTabs;
}

void DelimitedFields::Split(const char* text, std::size_t length) {
  m_Fields.clear();
  if (text == nullptr || length == 0) return;
  // Each field holds at most the characters it was read from, and there is at most one field more
  // than characters: room for all of them and their terminators, so that GetToken writes in place.
  // The whole words written while eight bytes of the text remain fit too: the fields before such a
  // word have at most twice as many characters and terminators as the text they were read from.
  const std::size_t room = 2 * length + 2;
  if (m_Buffer.size() < room) m_Buffer.resize(room);
  char* out = m_Buffer.data();
  const auto add_empty = [this, &out] {
    *out = '\0';
    m_Fields.push_back(out++);
  };
  // A line no longer than the longest field kept has no field to cut: its characters are written
  // without a check of the room for every one. The fields are GetToken's, consuming its stops.
  const bool uncut = length <= kMaxDelimitedField;
  const char* cursor = text;
  while (*cursor != '\0') {
    char* field = out;
    if (uncut && m_bByWords) {
      out = CutField(cursor, m_Sets, m_bQuote,
                     WordOutput{{out}, text + length, m_OutsideEnds, m_InsideEnds});
    } else if (uncut) {
      out = CutField(cursor, m_Sets, m_bQuote, UncheckedOutput{out});
    } else {
      out = CutField(cursor, m_Sets, m_bQuote, CutOutput{out});
    }
    *out++ = '\0';
    m_Fields.push_back(field);
    const char met = *cursor;
    if (met != '\0') ++cursor;
    if (met == ',' && *cursor == '\0') add_empty();
  }
  if (m_pszTrimSet == nullptr) return;
  for (char* field : m_Fields) readers::TrimBothEnds(field, m_pszTrimSet);
}

char** SplitDelimited(const char* text, const char* delimiters, bool quote, bool trim, int* count) {
  if (count != nullptr) *count = 0;
  if (text == nullptr || *text == '\0') return nullptr;
  DelimitedFields fields(delimiters, quote, trim);
  fields.Split(text, std::strlen(text));
  const auto size = static_cast<std::size_t>(fields.Count());
  const std::size_t capacity = (size / kFieldArrayStep + 1) * kFieldArrayStep;
  char** array = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
  if (array == nullptr) return nullptr;
  for (std::size_t i = 0; i < size; ++i) array[i] = strdup(fields.Fields()[i]);
  if (count != nullptr) *count = fields.Count();
  return array;
}
