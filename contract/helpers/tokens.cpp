/*
 * Cuts tokens, single characters and identifiers out of a text by moving the caller's pointer
 * forward. The GetToken overloads end in the one with prepared sets, which leaves the scan to
 * CutToken and the storing to a BoundedOutput. Each reader first tests for a null or empty text
 * and then leaves the cursor alone.
 */
#include "contract/helpers/tokens.h"

#include <cstring>

#include "contract/helpers/ascii.h"
#include "contract/helpers/bounded_output.h"
#include "contract/helpers/string_helpers.h"

namespace {

constexpr const char* kBlanks = " \t";

bool IsIdentifierStart(char c) { return IsAsciiLetter(c) || c == '_'; }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsAsciiDigit(c); }

bool NothingToRead(const char* const* cursor) {
  return cursor == nullptr || *cursor == nullptr || **cursor == '\0';
}

}  // namespace

TokenSets::TokenSets(const char* skip, const char* stop) {
  // A tab that separates fields must not be skipped as a blank, or the empty field in "a\t\tb"
  // would vanish.
  if (skip == nullptr) skip = InCharSet('\t', stop) ? " " : kBlanks;
  for (const char* c = skip; *c != '\0'; ++c) m_kinds[static_cast<unsigned char>(*c)] |= kSkip;
  if (stop != nullptr) {
    for (const char* c = stop; *c != '\0'; ++c) m_kinds[static_cast<unsigned char>(*c)] |= kStop;
  }
  m_kinds[static_cast<unsigned char>('"')] |= kQuote;
  // StretchEnds includes kEnd inside and outside quotes, so an unclosed quote still ends at the
  // NUL.
  m_kinds[0] = kEnd;
}

int GetToken(const char** cursor, char* token, std::size_t token_size, const TokenSets& sets,
             bool quote, bool consume, std::size_t* length) {
  BoundedOutput out(token, token_size);
  if (length != nullptr) *length = 0;
  if (NothingToRead(cursor)) return -1;

  const char* p = CutToken(*cursor, sets, quote, out);
  out.Terminate();
  if (length != nullptr) *length = out.Length();

  // The unsigned cast keeps byte 0xFF at 255, apart from the -1 for nothing to read.
  const int met = static_cast<unsigned char>(*p);
  // The cursor never passes the NUL, so the next call gives -1.
  if (consume && met != 0) ++p;
  *cursor = p;
  return met;
}

int GetToken(const char** cursor, char* token, std::size_t token_size, const char* skip,
             const char* stop, bool quote, bool consume) {
  return GetToken(cursor, token, token_size, TokenSets(skip, stop), quote, consume, nullptr);
}

int GetToken(char** cursor, char* token, std::size_t token_size, const char* skip, const char* stop,
             bool quote, bool consume) {
  return GetToken(const_cast<const char**>(cursor), token, token_size, skip, stop, quote, consume);
}

int ExpectChar(const char** cursor, const char* allowed, const char* skip) {
  if (NothingToRead(cursor) || allowed == nullptr) return 0;
  if (skip == nullptr) skip = kBlanks;
  const char* p = *cursor;
  const char* rest = p;
  while (*rest != '\0' && std::strchr(skip, *rest) != nullptr) ++rest;
  // rest only looks ahead; the character tested is the one at the cursor. With "," allowed, ", x"
  // gives ',' but " ,x" gives 0.
  if (*rest == '\0' || std::strchr(allowed, *p) == nullptr) return 0;
  *cursor = p + 1;
  return static_cast<unsigned char>(*p);
}

int ExpectChar(char** cursor, const char* allowed, const char* skip) {
  return ExpectChar(const_cast<const char**>(cursor), allowed, skip);
}

int GetIdentifier(const char** cursor, char* identifier, std::size_t size, bool any_start,
                  bool consume) {
  BoundedOutput out(identifier, size);
  if (NothingToRead(cursor)) return -1;
  const char* p = *cursor;
  while (*p == ' ' || *p == '\t') ++p;
  // With any_start "9ab+" yields "9ab" and returns '+'; without it the cursor stays on the 9,
  // which is returned.
  if (any_start || IsIdentifierStart(*p)) {
    while (IsIdentifierChar(*p)) out.Put(*p++);
    out.Terminate();
  }
  const int next = static_cast<unsigned char>(*p);
  if (consume && next != 0) ++p;
  *cursor = p;
  return next;
}

int GetIdentifier(char** cursor, char* identifier, std::size_t size, bool any_start, bool consume) {
  return GetIdentifier(const_cast<const char**>(cursor), identifier, size, any_start, consume);
}
