// Parsing a command line against the option rows.
#include <cstring>
#include <string_view>

#include "contract/helpers/text_compare.h"
#include "generator/readers/option_block.h"
#include "generator/readers/option_forms.h"

namespace {

// A plain argument's longest form: it was read into a 512-byte buffer.
constexpr std::size_t kMaxPlainArgumentLength = 511;

// The order in which the option types are tried at an option's position; rows of one type are tried
// in the order of the option specification.
constexpr char kTypeOrder[] = " $%#?=:@-&";

bool StartsWithName(const char* p, std::string_view name, bool no_case) {
  return no_case ? StartsWithNoCase(p, name) : std::string_view(p).starts_with(name);
}

struct OptionMatch {
  ArgOption* row = nullptr;
  readers::FormOutcome outcome;
};

// Tries the rows whose full name stands at p, type by type; the first whose form fits wins. Code
// 1 when none fits, a code from 3 up when a form fails for good.
OptionMatch MatchFullName(const char* p) {
  OptionMatch match;
  match.outcome.iCode = kArgUnknown;
  for (const char* type = kTypeOrder; *type != '\0'; ++type) {
    for (ArgOption& row : readers::TheOptionBlock().rows) {
      if (row.m_cType != *type || !StartsWithName(p, row.m_strName, row.m_bNoCase)) continue;
      readers::FormOutcome outcome = readers::ReadByForm(row.m_cType, p + row.m_strName.size());
      if (outcome.iCode == kArgNoError || outcome.iCode >= kArgNotBuilt) return {&row, outcome};
    }
  }
  return match;
}

// The option whose name begins with the text at p (up to a separator, ':' or '='), when it is the
// only one and may be abbreviated.
OptionMatch MatchAbbreviation(const char* p) {
  const char* end = p;
  while (*end != '\0' && !readers::IsItemSeparator(*end) && *end != ':' && *end != '=') ++end;
  const std::string prefix(p, end);
  OptionMatch match;
  match.outcome.iCode = kArgUnknown;
  int candidates = 0;
  ArgOption* candidate = nullptr;
  for (ArgOption& row : readers::TheOptionBlock().rows) {
    if (StartsWithName(row.m_strName.c_str(), prefix, row.m_bNoCase)) {
      ++candidates;
      candidate = &row;
    }
  }
  if (candidates >= 2) {
    match.outcome.iCode = kArgAmbiguous;
  } else if (candidates == 1 && candidate->m_bAbbrev && candidate->m_cType != '@' &&
             candidate->m_cType != '-') {
    match = {candidate, readers::ReadByForm(candidate->m_cType, end)};
  }
  return match;
}

// Reads the options that follow one '/' or '-' up to the next separator; the error code.
int ParseOptionItem(const char*& p) {
  readers::OptionBlock& block = readers::TheOptionBlock();
  while (*p != '\0' && !readers::IsItemSeparator(*p)) {
    ++block.iItemCounter;
    OptionMatch match = MatchFullName(p);
    if (match.outcome.iCode == kArgUnknown) match = MatchAbbreviation(p);
    if (match.outcome.iCode != kArgNoError) return ArgSetError(match.outcome.iCode, p);
    match.outcome.entry.m_iItem = block.iItemCounter;
    match.row->m_Values.push_back(std::move(match.outcome.entry));
    p = match.outcome.pszNext;
  }
  return kArgNoError;
}

}  // namespace

int ArgParseLine(const char* line) {
  readers::OptionBlock& block = readers::TheOptionBlock();
  if (!block.bBuilt) return ArgSetError(kArgNotBuilt, line);
  const char* p = line != nullptr ? line : "";
  for (;;) {
    while (readers::IsItemSeparator(*p)) ++p;
    if (*p == '\0') return ArgSetError(kArgNoError, nullptr);
    if (*p != '/' && *p != '-') {
      ++block.iItemCounter;
      readers::FormOutcome outcome = readers::ReadValue(p, false, kMaxPlainArgumentLength);
      if (outcome.iCode != kArgNoError) return ArgSetError(outcome.iCode, p);
      outcome.entry.m_iItem = block.iItemCounter;
      block.plain.push_back(std::move(outcome.entry));
      p = outcome.pszNext;
      continue;
    }
    ++p;  // a lone '/' or '-' is passed over
    const int code = ParseOptionItem(p);
    if (code != kArgNoError) return code;
  }
}
