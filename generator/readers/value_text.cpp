// Name/value texts: splitting "name = value" and substituting @names.
#include <cstring>
#include <string>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/tokens.h"
#include "generator/readers/blanks.h"
#include "generator/readers/value_list.h"

namespace {

// The characters that end an @name.
constexpr char kNameEnds[] = " ,\\:\t;@";

}  // namespace

char* KvSplit(char* name, std::size_t name_size, char* value, std::size_t value_size,
              const char* text) {
  const char* cursor = text;
  GetToken(&cursor, name, name_size, nullptr, "=\n", false, true);
  const std::string rest = cursor != nullptr ? readers::AfterBlanks(cursor) : "";
  CopyColumns(value, value_size, rest.substr(0, rest.find(';')).c_str(), 1, 0);
  return name;
}

char* KvSubstitute(char* destination, std::size_t size, const char* text, KvNode* list) {
  std::string result;
  for (const char* p = text != nullptr ? text : ""; *p != '\0';) {
    if (*p != '@') {
      result.push_back(*p++);
      continue;
    }
    const char* end = p + 1;
    while (*end != '\0' && std::strchr(kNameEnds, *end) == nullptr) ++end;
    // A lone '@' names nothing, even in a list that holds an empty name.
    const char* value = end > p + 1 ? KvGetValue(list, std::string(p + 1, end).c_str()) : nullptr;
    result.append(value != nullptr ? std::string(value) : std::string(p, end));
    p = end;
  }
  return CopyColumns(destination, size, result.c_str(), 1, 0);
}
