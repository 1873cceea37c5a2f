// Asking the option block for what was given, and freeing it.
#include "contract/helpers/text_compare.h"
#include "generator/readers/option_block.h"

namespace readers {

bool NameEquals(const ArgOption& row, const char* name) {
  if (name == nullptr) return false;
  return row.m_bNoCase ? EqualsNoCase(name, row.m_strName) : row.m_strName == name;
}

}  // namespace readers

namespace {

// Needs the full name: abbreviations count only while parsing, and when rows share a name the
// first one declared answers.
const ArgOption* FindRow(const char* name) {
  for (const ArgOption& row : readers::TheOptionBlock().rows) {
    if (readers::NameEquals(row, name)) return &row;
  }
  return nullptr;
}

// Entry i of the list, -1 for the last; null when there is none.
const ArgEntry* EntryAt(const std::deque<ArgEntry>& entries, int i) {
  // With three entries -1 becomes 2; with none it stays -1 and the next test refuses it.
  if (i == -1) i = static_cast<int>(entries.size()) - 1;
  if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(i)];
}

// Records the error and gives the failing query's result.
template <typename Result>
Result Refuse(int code, const char* name, Result result) {
  ArgSetError(code, name);
  return result;
}

}  // namespace

// A result of 0 can mean no values or a refused query; ArgGetError tells them apart, since a
// successful query resets the code to 0.
int ArgCount(const char* name) {
  const readers::OptionBlock& block = readers::TheOptionBlock();
  if (!block.bBuilt) return Refuse(kArgNotBuilt, name, 0);
  if (name == nullptr) {
    ArgSetError(kArgNoError, nullptr);
    return static_cast<int>(block.plain.size());
  }
  const ArgOption* row = FindRow(name);
  if (row == nullptr) return Refuse(kArgNotDefined, name, 0);
  ArgSetError(kArgNoError, nullptr);
  return static_cast<int>(row->m_Values.size());
}

// The returned text belongs to the option block: parsing more values leaves it in place, but
// ArgFreeBlk and ArgBuildBlk destroy it.
const char* ArgGetValue(const char* name, int i) {
  const readers::OptionBlock& block = readers::TheOptionBlock();
  if (!block.bBuilt) return Refuse<const char*>(kArgNotBuilt, name, nullptr);
  const ArgEntry* entry = nullptr;
  if (name == nullptr) {
    entry = EntryAt(block.plain, i);
    if (entry == nullptr) return Refuse<const char*>(kArgNotDefined, nullptr, nullptr);
  } else {
    const ArgOption* row = FindRow(name);
    if (row == nullptr) return Refuse<const char*>(kArgNotDefined, name, nullptr);
    entry = EntryAt(row->m_Values, i);
    if (entry == nullptr) return Refuse<const char*>(kArgNotEntered, name, nullptr);
  }
  ArgSetError(kArgNoError, nullptr);
  // Null here comes with code 0, which tells a switch that was given from one that was not (code
  // 9).
  return entry->m_bHasText ? entry->m_strText.c_str() : nullptr;
}

const char* ArgGetProgram() { return readers::TheOptionBlock().program.c_str(); }

// Hands out the live containers, not copies, so later parsing or freeing shows through them.
bool ArgGetBlk(const std::vector<ArgOption>** rows, const std::deque<ArgEntry>** plain) {
  const readers::OptionBlock& block = readers::TheOptionBlock();
  if (rows != nullptr) *rows = &block.rows;
  if (plain != nullptr) *plain = &block.plain;
  return block.bBuilt;
}

// The built flag, program path and item counter stay, so a named query afterwards gives error 6,
// not 3.
void ArgFreeBlk() {
  readers::OptionBlock& block = readers::TheOptionBlock();
  block.rows.clear();
  block.plain.clear();
}
