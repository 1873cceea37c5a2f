// Building the option rows from the specification string.
#include <cstring>
#include <string>

#include "generator/readers/option_block.h"

namespace readers {

OptionBlock& TheOptionBlock() {
  static OptionBlock block;
  return block;
}

}  // namespace readers

namespace {

// The specification's longest form: it was held in a 512-byte buffer.
constexpr std::size_t kMaxSpecificationLength = 511;

bool EndsName(char c) {
  return c == '\0' || readers::IsItemSeparator(c) ||
         std::strchr(readers::kOptionTypeChars, c) != nullptr;
}

// The specification without its enclosing double quotes, cut to its longest form.
std::string SpecificationText(const char* specification) {
  std::string text(specification, strnlen(specification, kMaxSpecificationLength));
  if (!text.empty() && text.front() == '"') {
    text.erase(0, 1);
    if (!text.empty()) text.pop_back();
  }
  return text;
}

}  // namespace

int ArgBuildBlk(const char* specification) {
  if (specification == nullptr) return ArgSetError(kArgNotBuilt, nullptr);
  readers::OptionBlock& block = readers::TheOptionBlock();
  block.bBuilt = true;
  block.rows.clear();
  block.plain.clear();
  block.iItemCounter = 0;

  const std::string text = SpecificationText(specification);
  const char* p = text.c_str();
  for (;;) {
    while (readers::IsItemSeparator(*p)) ++p;
    if (*p == '\0') break;
    const char* entry = p;
    ArgOption row;
    if (*p == '*') {
      row.m_bAbbrev = true;
      ++p;
    }
    if (*p == '^') {
      row.m_bNoCase = true;
      ++p;
    }
    if (*p == '\0') return ArgSetError(kArgEndBeforeName, entry);
    // The first character belongs to the name whatever it is, so "?" can be an option.
    row.m_strName.push_back(*p++);
    while (!EndsName(*p)) row.m_strName.push_back(*p++);
    row.m_cType = *p != '\0' && std::strchr(readers::kOptionTypeChars, *p) != nullptr ? *p : ' ';
    block.rows.push_back(std::move(row));
    if (*p == '\0') break;
    ++p;
  }
  return ArgSetError(kArgNoError, nullptr);
}
