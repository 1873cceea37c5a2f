/*
 * Reads what follows an option's name: the type character picks whether a separator is required,
 * optional or absent, and ReadValue then takes the text. The option block is not touched here; an
 * outcome carries the entry and the place to read on, or an error code. That code steers the
 * parser: after kArgBadForm it tries further rows, while kArgValueExpected ends the search.
 */
#include "generator/readers/option_forms.h"

#include <algorithm>
#include <cstring>

#include "generator/readers/blanks.h"
#include "generator/readers/option_block.h"

namespace readers {

namespace {

FormOutcome Failure(int code) {
  FormOutcome outcome;
  outcome.iCode = code;
  return outcome;
}

FormOutcome Switch(const char* next) {
  FormOutcome outcome;
  outcome.pszNext = next;
  return outcome;
}

bool EndsItem(char c) { return c == '\0' || IsItemSeparator(c); }

// ':' or '=' as the separators allows, after optional blanks, then the value.
FormOutcome SeparatorAndValue(const char* p, const char* separators, bool allow_option_start) {
  p = AfterBlanks(p);
  // strchr also finds the terminating zero, so the end of the line has to be ruled out first.
  if (*p == '\0' || std::strchr(separators, *p) == nullptr) return Failure(kArgBadForm);
  return ReadValue(p + 1, allow_option_start, std::string::npos);
}

// Blanks, ':' and '=' in any number, then the value.
FormOutcome LooseValue(const char* p, bool allow_option_start) {
  while (IsAsciiBlank(*p) || *p == ':' || *p == '=') ++p;
  return ReadValue(p, allow_option_start, std::string::npos);
}

}  // namespace

FormOutcome ReadValue(const char* p, bool allow_option_start, std::size_t max_length) {
  while (IsItemSeparator(*p)) ++p;
  if (*p == '\0') return Failure(kArgValueExpected);
  if (!allow_option_start && (*p == '/' || *p == '-')) return Failure(kArgValueExpected);
  FormOutcome outcome;
  outcome.entry.m_bHasText = true;
  const char* start = p;
  const char* end;
  if (*p == '"') {
    start = p + 1;
    const char* close = std::strchr(start, '"');
    end = close != nullptr ? close : start + std::strlen(start);
    outcome.pszNext = close != nullptr ? close + 1 : end;
  } else {
    end = p;
    while (!EndsItem(*end)) ++end;
    outcome.pszNext = end;
  }
  // An empty pair of quotes is a bad form, not an empty text.
  if (end == start) return Failure(kArgBadForm);
  // Only the stored text is cut; pszNext already stands after the whole value, so the rest is not
  // read as another item.
  outcome.entry.m_strText.assign(start,
                                 std::min(static_cast<std::size_t>(end - start), max_length));
  return outcome;
}

FormOutcome ReadByForm(char type, const char* p) {
  switch (type) {
    case ' ':
      // A plain switch must end its item, while '-' lets further options follow directly: with a
      // '-' option named a, "/ab" goes on at "b".
      return EndsItem(*p) ? Switch(p) : Failure(kArgBadForm);
    case '-':
      return Switch(p);
    case '?':
      return EndsItem(*p) ? Switch(p) : SeparatorAndValue(p, ":=", false);
    case '%':
      return LooseValue(p, false);
    case '#':
      return LooseValue(p, true);
    case '$':
      return IsAsciiBlank(*p) ? ReadValue(p, false, std::string::npos) : Failure(kArgBadForm);
    case '@':
      return EndsItem(*p) ? Failure(kArgBadForm) : ReadValue(p, true, std::string::npos);
    case ':':
      return SeparatorAndValue(p, ":", false);
    case '=':
      return SeparatorAndValue(p, "=", false);
    case '&':
      return SeparatorAndValue(p, ":=", true);
    default:
      return Failure(kArgBadTypeFlag);
  }
}

}  // namespace readers
