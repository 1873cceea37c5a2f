// Helpers on NUL-terminated byte texts.
//
// A character set is a NUL-terminated text whose characters are its members. As with strchr, the
// NUL byte counts as a member of every (non-null) set; this matters only for bytes read from files.
// Every function accepts null texts and sets and then returns the "nothing" result documented for it.
// Case and character classes are ASCII-only.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The text, or the empty text for null (for "%s", streams and std::string).
inline const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// True when c (a character or a byte value 0..255) is in the set; a null set holds nothing. Inline
// and without strchr: readers test every character they read.
inline bool InCharSet(int c, const char* set) {
  if (set == nullptr) return false;
  const char member = static_cast<char>(c);
  if (member == '\0') return true;
  for (; *set != '\0'; ++set) {
    if (*set == member) return true;
  }
  return false;
}

// First character of the text that is not in the set; null when the text or the set is null or when
// only set characters remain.
const char* SkipChars(const char* text, const char* set);
char* SkipChars(char* text, const char* set);

// First character that is in the set; null when there is none or an argument is null.
const char* FindChars(const char* text, const char* set);
char* FindChars(char* text, const char* set);

// Remove trailing / leading set characters in place (leading: the rest moves to the start); return
// the text.
char* TrimTrailing(char* text, const char* set);
char* TrimLeading(char* text, const char* set);
// A copy of the text without the set's characters at either end; empty for a null text.
std::string TrimmedCopy(const char* text, const char* set);
// The same part of the text as TrimmedCopy, as a view into the text itself.
// Example: "\t a b \t" with " \t" gives "a b".
std::string_view TrimmedView(const char* text, const char* set);

// Deletes every set character in place, keeping the order of the rest; returns the text.
char* RemoveChars(char* text, const char* set);

// True when the text is null or holds only blanks and tabs (an empty text is blank).
bool IsBlank(const char* text);

// True when the text, with blanks and tabs at both ends ignored, begins with '1', 'T' or 'Y' (either
// case); false for a null or empty text. The text itself is not changed.
bool IsTrueText(const char* text);

// Copies characters first through last (1-based, both inclusive) of the text into the destination of
// the given size (at most size - 1 characters are kept) and terminates it. last 0 copies the whole
// text; last is clipped to the text's length; last below first or a null text leave the destination
// empty; a first below 1 counts as 1. Returns the destination.
char* CopyColumns(char* destination, std::size_t size, const char* text, int first, int last);
template <std::size_t N>
char* CopyColumns(char (&destination)[N], const char* text, int first, int last) {
  return CopyColumns(destination, N, text, first, last);
}

// Replaces the heap text held at *held by a heap copy (strdup) of new_text, or by null when new_text
// is null, and returns the new copy. When *held already equals new_text nothing happens and the
// result is null. The copy is made before the old text is released.
char* ReplaceString(char** held, const char* new_text);

// A heap text (malloc'd, so that free releases it, as strdup's) of the texts one after another,
// made in one allocation; null when memory runs out. Example: {"A", "\n", "B"} gives "A\nB".
char* HeapConcat(std::span<const std::string_view> texts);

// Releases a heap block unless null; returns 0.
int SafeFree(void* block);

// Releases the first count entries of a heap array of heap texts (null entries skipped; count 0:
// the entries up to the first null one; a negative count: none), then the array; returns 0.
int FreeStringArray(char** array, int count);
