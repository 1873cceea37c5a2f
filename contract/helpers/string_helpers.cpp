/*
 * Searches, trims, copies and releases C texts. The trimming and removing functions work in the
 * caller's own memory and only ever shorten the text, so they need no size. ReplaceString and
 * HeapConcat return malloc'd memory, which is released with free. TrimmedCopy is built on
 * TrimmedView, which allocates nothing.
 */
#include "contract/helpers/string_helpers.h"

#include "contract/helpers/ascii.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kBlanks = " \t";

}  // namespace

const char* SkipChars(const char* text, const char* set) {
  if (text == nullptr || set == nullptr) return nullptr;
  while (*text != '\0' && std::strchr(set, *text) != nullptr) ++text;
  return *text != '\0' ? text : nullptr;
}

char* SkipChars(char* text, const char* set) {
  // The cast is sound because the result points into the caller's own writable text.
  return const_cast<char*>(SkipChars(static_cast<const char*>(text), set));
}

const char* FindChars(const char* text, const char* set) {
  if (text == nullptr || set == nullptr) return nullptr;
  return std::strpbrk(text, set);
}

char* FindChars(char* text, const char* set) {
  return const_cast<char*>(FindChars(static_cast<const char*>(text), set));
}

char* TrimTrailing(char* text, const char* set) {
  if (text == nullptr || set == nullptr) return text;
  // The length test in the loop stops a text made up only of set characters at its first byte.
  std::size_t length = std::strlen(text);
  while (length > 0 && std::strchr(set, text[length - 1]) != nullptr) --length;
  text[length] = '\0';
  return text;
}

char* TrimLeading(char* text, const char* set) {
  if (text == nullptr || set == nullptr) return text;
  const char* rest = text;
  while (*rest != '\0' && std::strchr(set, *rest) != nullptr) ++rest;
  // The two ranges overlap, so memmove is needed; the + 1 moves the NUL as well.
  if (rest != text) std::memmove(text, rest, std::strlen(rest) + 1);
  return text;
}

char* RemoveChars(char* text, const char* set) {
  if (text == nullptr || set == nullptr) return text;
  // out never passes in, so each character is read before its place is overwritten: "$1,234"
  // without "$," becomes "1234".
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (std::strchr(set, *in) == nullptr) *out++ = *in;
  }
  *out = '\0';
  return text;
}

bool IsBlank(const char* text) {
  if (text == nullptr) return true;
  while (IsAsciiBlank(*text)) ++text;
  return *text == '\0';
}

bool IsTrueText(const char* text) {
  if (text == nullptr) return false;
  // Trimming both ends and looking at the first character is the same as skipping leading blanks.
  text += std::strspn(text, kBlanks);
  const char first = *text;
  return first == '1' || first == 'T' || first == 't' || first == 'Y' || first == 'y';
}

// Columns 2 to 4 of "ABCDEF" give begin 1, end 4 and "BCD"; a size of 3 keeps "BC". The
// destination is emptied before the text is read, so the two must not overlap.
char* CopyColumns(char* destination, std::size_t size, const char* text, int first, int last) {
  if (destination == nullptr || size == 0) return destination;
  destination[0] = '\0';
  if (text == nullptr) return destination;
  const std::size_t length = std::strlen(text);
  std::size_t begin = 0;
  std::size_t end = length;  // one past the last character copied
  if (last != 0) {
    // first is raised to 1 before the comparison, so a negative last returns here and never
    // reaches the casts to an unsigned type.
    if (first < 1) first = 1;
    if (last < first) return destination;
    begin = static_cast<std::size_t>(first) - 1;
    end = static_cast<std::size_t>(last) < length ? static_cast<std::size_t>(last) : length;
    if (begin >= end) return destination;
  }
  std::size_t count = end - begin;
  if (count > size - 1) count = size - 1;
  std::memcpy(destination, text + begin, count);
  destination[count] = '\0';
  return destination;
}

char* ReplaceString(char** held, const char* new_text) {
  // Compares addresses, not contents: an equal text at another address is still copied. Null
  // therefore also means that nothing changed.
  if (held == nullptr || *held == new_text) return nullptr;
  // Copied before the free, since new_text may point into the old text.
  char* copy = new_text != nullptr ? strdup(new_text) : nullptr;
  std::free(*held);
  *held = copy;
  return copy;
}

char* HeapConcat(std::span<const std::string_view> texts) {
  std::size_t length = 0;
  for (const std::string_view text : texts) length += text.size();
  // The + 1 holds the NUL, so an empty list still gives a valid empty text.
  char* joined = static_cast<char*>(std::malloc(length + 1));
  if (joined == nullptr) return nullptr;
  char* end = joined;
  for (const std::string_view text : texts) {
    // An empty view may have a null data pointer, which memcpy does not accept even for zero
    // bytes.
    if (!text.empty()) std::memcpy(end, text.data(), text.size());
    end += text.size();
  }
  *end = '\0';
  return joined;
}

int SafeFree(void* block) {
  std::free(block);
  return 0;
}

// With count 0 the array must end in a null entry, as that alone stops the loop. The entries go
// before the array that holds their addresses.
int FreeStringArray(char** array, int count) {
  if (array == nullptr) return 0;
  if (count > 0) {
    for (int i = 0; i < count; ++i) std::free(array[i]);
  } else if (count == 0) {
    for (char** entry = array; *entry != nullptr; ++entry) std::free(*entry);
  }
  std::free(array);
  return 0;
}

std::string TrimmedCopy(const char* text, const char* set) { return std::string(TrimmedView(text, set)); }

// The view is valid only while the text lives unchanged. A null set trims nothing, and a null text
// gives an empty view.
std::string_view TrimmedView(const char* text, const char* set) {
  std::string_view view = TextOrEmpty(text);
  while (!view.empty() && InCharSet(view.front(), set)) view.remove_prefix(1);
  while (!view.empty() && InCharSet(view.back(), set)) view.remove_suffix(1);
  return view;
}
