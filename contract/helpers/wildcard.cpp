#include "contract/helpers/wildcard.h"

#include <cstring>
#include <string>

#include "contract/helpers/text_compare.h"
#include "contract/helpers/tokens.h"

bool WildcardMatch(const char* text, const char* pattern, bool case_sensitive) {
  if (text == nullptr || pattern == nullptr) return false;
  // Greedy matching with one back-track point: the last '*' seen and the text position it was tried
  // from. A later failure lets that '*' swallow one more character. Earlier '*' never need to be
  // revisited, because the last one can absorb anything they could.
  const char* star = nullptr;       // pattern position just after the last '*'
  const char* star_text = nullptr;  // text position that '*' currently ends at
  while (*text != '\0') {
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      if (*pattern == '\0') return true;
      star = pattern;
      star_text = text;
      continue;
    }
    if (*pattern != '\0' &&
        (*pattern == '?' || *pattern == *text ||
         (!case_sensitive && UpperAscii(*pattern) == UpperAscii(*text)))) {
      ++pattern;
      ++text;
      continue;
    }
    if (star == nullptr) return false;
    pattern = star;
    text = ++star_text;
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool MatchWildcardList(const char* text, const char* list, bool case_sensitive) {
  if (list == nullptr) return false;
  // A pattern is never longer than the list, so a buffer of the list's size never cuts one short.
  const std::size_t length = std::strlen(list);
  char small[256];
  std::string large;
  char* pattern = small;
  if (length >= sizeof small) {
    large.resize(length + 1);
    pattern = large.data();
  }
  const std::size_t size = pattern == small ? sizeof small : large.size();
  const char* cursor = list;
  while (GetToken(&cursor, pattern, size, nullptr, ";", false, true) != -1) {
    if (WildcardMatch(text, pattern, case_sensitive)) return true;
  }
  return false;
}
