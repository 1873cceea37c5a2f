#include "generator/readers/split_delimited.h"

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
};

// A field's characters with its cut at the longest field kept.
struct CutOutput {
  char* start;
  BoundedOutput kept{start, kMaxDelimitedField + 1};
  void Put(char c) { kept.Put(c); }
  char* End() const { return start + kept.Length(); }
};

}  // namespace

DelimitedFields::DelimitedFields(const char* delimiters, bool quote, bool trim)
    : m_Sets(nullptr, delimiters), m_bQuote(quote) {
  // A tab that delimits fields is no padding to trim.
  const bool tab_delimits = delimiters != nullptr && std::strchr(delimiters, '\t') != nullptr;
  m_pszTrimSet = !trim ? nullptr : tab_delimits ? " " : readers::kBlanksAndTabs;
}

void DelimitedFields::Split(const char* text, std::size_t length) {
  m_Fields.clear();
  if (text == nullptr || length == 0) return;
  // Each field holds at most the characters it was read from, and there is at most one field more
  // than characters: room for all of them and their terminators, so that GetToken writes in place.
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
    if (uncut) {
      UncheckedOutput output{out};
      cursor = CutToken(cursor, m_Sets, m_bQuote, output);
      out = output.next;
    } else {
      CutOutput output{out};
      cursor = CutToken(cursor, m_Sets, m_bQuote, output);
      out = output.End();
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
