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

std::vector<std::string> Fields(const char* text, const char* delimiters, bool quote) {
  std::vector<std::string> fields;
  char field[kMaxDelimitedField + 1];
  const char* cursor = text;
  int met;
  while ((met = GetToken(&cursor, field, nullptr, delimiters, quote, true)) != -1) {
    fields.emplace_back(field);
    if (met == ',' && *cursor == '\0') fields.emplace_back();
  }
  return fields;
}

}  // namespace

char** SplitDelimited(const char* text, const char* delimiters, bool quote, bool trim, int* count) {
  if (count != nullptr) *count = 0;
  if (text == nullptr || *text == '\0') return nullptr;
  std::vector<std::string> fields = Fields(text, delimiters, quote);
  // A tab that delimits fields is no padding to trim.
  const char* trim_set = delimiters != nullptr && std::strchr(delimiters, '\t') != nullptr
                             ? " "
                             : readers::kBlanksAndTabs;
  const std::size_t capacity = (fields.size() / kFieldArrayStep + 1) * kFieldArrayStep;
  char** array = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
  if (array == nullptr) return nullptr;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (trim) readers::TrimBothEnds(fields[i].data(), trim_set);
    array[i] = strdup(fields[i].c_str());
  }
  if (count != nullptr) *count = static_cast<int>(fields.size());
  return array;
}
