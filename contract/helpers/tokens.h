// Cursor functions: a cursor is the address of a text pointer; they read at the pointer and move it
// forward in place. Character results are byte values 0..255 (0: the end of the text).
#pragma once

#include <cstddef>
#include <cstdint>

// Reads one token at the cursor.
// - Empties the token buffer (when given) and returns -1 when the cursor, its pointer or the text
//   there is null or empty.
// - Skips the skip set; without one the default is blank and tab, or only blank when the stop set
//   holds a tab.
// - Copies characters until the end of the text or, outside a quoted stretch, a character of the stop
//   set (no stop set: to the end). With quote set, a '"' opens or closes a quoted stretch and is not
//   copied; inside one, '""' gives one '"'. Without quote '"' is ordinary.
// - Without consume returns the character at the cursor (the stop character, or 0 at the end) and
//   leaves the cursor on it; with consume moves past the stop character and returns it (0 at the end).
// A text of skip characters only gives an empty token and 0; the next call gives -1.
// The token buffer holds at most token_size - 1 characters; the rest of a longer token is passed over
// and dropped.
int GetToken(const char** cursor, char* token, std::size_t token_size, const char* skip,
             const char* stop, bool quote, bool consume);
int GetToken(char** cursor, char* token, std::size_t token_size, const char* skip, const char* stop,
             bool quote, bool consume);
template <std::size_t N>
int GetToken(const char** cursor, char (&token)[N], const char* skip, const char* stop, bool quote,
             bool consume) {
  return GetToken(cursor, token, N, skip, stop, quote, consume);
}
template <std::size_t N>
int GetToken(char** cursor, char (&token)[N], const char* skip, const char* stop, bool quote,
             bool consume) {
  return GetToken(cursor, token, N, skip, stop, quote, consume);
}

// GetToken's skip and stop sets looked up by byte, made once by a reader that cuts many tokens with
// the same sets (GetToken above makes them on every call).
class TokenSets {
 public:
  // The sets as GetToken takes them, with its default skip set.
  TokenSets(const char* skip, const char* stop);

  // The kinds of byte the token loop tells apart.
  enum Kind : std::uint8_t { kSkip = 1, kStop = 2, kQuote = 4, kEnd = 8 };
  // The kinds of the byte, as a mask.
  std::uint8_t KindOf(char c) const { return m_kinds[static_cast<unsigned char>(c)]; }
  // The kinds that end a stretch of characters copied as they are, outside or inside a quoted
  // stretch.
  static constexpr std::uint8_t StretchEnds(bool quote, bool quoted) {
    return static_cast<std::uint8_t>(quoted ? kEnd | kQuote : kEnd | kStop | (quote ? kQuote : 0));
  }

 private:
  std::uint8_t m_kinds[256] = {};
};

// GetToken with prepared sets; the number of characters the token keeps goes to *length when
// given (0 for -1).
int GetToken(const char** cursor, char* token, std::size_t token_size, const TokenSets& sets,
             bool quote, bool consume, std::size_t* length);

// GetToken's reading of one token from a text that is not empty: skips the skip set from p, gives
// the token's characters to out.Put(char) and returns where it stopped (at the stop character or
// the text's end). For a reader that cuts a line's tokens into storage of its own. An output with
// CopyStretch(p, sets, ends) copies each stretch of characters up to one of those kinds itself and
// returns where the stretch ends.
template <class Output>
const char* CutToken(const char* p, const TokenSets& sets, bool quote, Output& out) {
  while ((sets.KindOf(*p) & TokenSets::kSkip) != 0) ++p;
  bool quoted = false;
  for (;;) {
    const std::uint8_t ends = TokenSets::StretchEnds(quote, quoted);
    if constexpr (requires { out.CopyStretch(p, sets, ends); }) {
      p = out.CopyStretch(p, sets, ends);
    } else {
      while ((sets.KindOf(*p) & ends) == 0) out.Put(*p++);
    }
    if (!quote || *p != '"') return p;
    if (quoted && p[1] == '"') {
      out.Put('"');
      p += 2;
    } else {
      quoted = !quoted;
      ++p;
    }
  }
}

// When something other than skip characters (default blank and tab) remains and the character at the
// cursor is in the allowed set, moves the cursor past it and returns it; otherwise returns 0 and
// leaves the cursor. Blanks at the cursor are not skipped.
int ExpectChar(const char** cursor, const char* allowed, const char* skip);
int ExpectChar(char** cursor, const char* allowed, const char* skip);

// Skips blanks and tabs and, when the character there is an ASCII letter or '_' (or any_start is
// set), reads the run of ASCII letters, digits and '_' into the buffer (at most size - 1 kept; the
// cursor passes the whole run). Returns -1 when there is nothing to read, else the character after
// the identifier (0 at the end), which consume moves past.
int GetIdentifier(const char** cursor, char* identifier, std::size_t size, bool any_start,
                  bool consume);
int GetIdentifier(char** cursor, char* identifier, std::size_t size, bool any_start, bool consume);
template <std::size_t N>
int GetIdentifier(const char** cursor, char (&identifier)[N], bool any_start, bool consume) {
  return GetIdentifier(cursor, identifier, N, any_start, consume);
}
template <std::size_t N>
int GetIdentifier(char** cursor, char (&identifier)[N], bool any_start, bool consume) {
  return GetIdentifier(cursor, identifier, N, any_start, consume);
}
