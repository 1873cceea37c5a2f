#include "contract/helpers/tokens.h"

#include <cstring>

#include "contract/helpers/ascii.h"
#include "contract/helpers/string_helpers.h"

namespace {

constexpr const char* kBlanks = " \t";

bool IsIdentifierStart(char c) { return IsAsciiLetter(c) || c == '_'; }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsAsciiDigit(c); }

bool NothingToRead(const char* const* cursor) {
  return cursor == nullptr || *cursor == nullptr || **cursor == '\0';
}

// Appends characters to a caller's buffer, keeping at most size - 1 of them.
class BoundedOutput {
 public:
  BoundedOutput(char* buffer, std::size_t size) : buffer_(size > 0 ? buffer : nullptr), size_(size) {
    if (buffer_ != nullptr) buffer_[0] = '\0';
  }
  void Put(char c) {
    if (buffer_ != nullptr && length_ + 1 < size_) buffer_[length_++] = c;
  }
  void Terminate() {
    if (buffer_ != nullptr) buffer_[length_] = '\0';
  }

 private:
  char* buffer_;
  std::size_t size_;
  std::size_t length_ = 0;
};

}  // namespace

int GetToken(const char** cursor, char* token, std::size_t token_size, const char* skip,
             const char* stop, bool quote, bool consume) {
  BoundedOutput out(token, token_size);
  if (NothingToRead(cursor)) return -1;
  if (skip == nullptr) skip = InCharSet('\t', stop) ? " " : kBlanks;

  const char* p = *cursor;
  while (*p != '\0' && InCharSet(*p, skip)) ++p;
  bool quoted = false;
  while (*p != '\0') {
    if (quote && *p == '"') {
      if (quoted && p[1] == '"') {
        out.Put('"');
        p += 2;
      } else {
        quoted = !quoted;
        ++p;
      }
      continue;
    }
    if (!quoted && InCharSet(*p, stop)) break;
    out.Put(*p++);
  }
  out.Terminate();

  const int met = static_cast<unsigned char>(*p);
  if (consume && met != 0) ++p;
  *cursor = p;
  return met;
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
