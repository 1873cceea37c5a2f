#include "generator/readers/split_delimited.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "contract/helpers/tokens.h"
#include "generator/readers/blanks.h"

namespace {

// The field array grows by this many entries at a time.
constexpr std::size_t kFieldArrayStep = 8;

}  // namespace

void DelimitedFields::Split(const char* text, const char* delimiters, bool quote, bool trim) {
  m_strText.clear();
  m_Fields.clear();
  m_Starts.clear();
  if (text == nullptr || *text == '\0') return;
  const auto add = [this](const char* field) {
    m_Starts.push_back(m_strText.size());
    m_strText.append(field).push_back('\0');
  };
  char field[kMaxDelimitedField + 1];
  const char* cursor = text;
  int met;
  while ((met = GetToken(&cursor, field, nullptr, delimiters, quote, true)) != -1) {
    add(field);
    if (met == ',' && *cursor == '\0') add("");
  }
  // A tab that delimits fields is no padding to trim.
  const char* trim_set = delimiters != nullptr && std::strchr(delimiters, '\t') != nullptr
                             ? " "
                             : readers::kBlanksAndTabs;
  for (const std::size_t start : m_Starts) {
    m_Fields.push_back(m_strText.data() + start);
    if (trim) readers::TrimBothEnds(m_Fields.back(), trim_set);
  }
}

char** SplitDelimited(const char* text, const char* delimiters, bool quote, bool trim, int* count) {
  if (count != nullptr) *count = 0;
  if (text == nullptr || *text == '\0') return nullptr;
  DelimitedFields fields;
  fields.Split(text, delimiters, quote, trim);
  const auto size = static_cast<std::size_t>(fields.Count());
  const std::size_t capacity = (size / kFieldArrayStep + 1) * kFieldArrayStep;
  char** array = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
  if (array == nullptr) return nullptr;
  for (std::size_t i = 0; i < size; ++i) array[i] = strdup(fields.Fields()[i]);
  if (count != nullptr) *count = fields.Count();
  return array;
}
