/*
 * Compares and hashes texts with ASCII letter case ignored. Equality, prefix test and hash fold
 * through UpperAscii, which keeps equal keys on equal hashes; the ordering folds to lower case
 * instead.
 */
#include "contract/helpers/text_compare.h"

#include <cstdint>

bool EqualsNoCase(const char* text, std::string_view other) {
  if (text == nullptr) return false;
  std::size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    // The size is tested first, so other is not read past its end when text is longer.
    if (i == other.size() || UpperAscii(text[i]) != UpperAscii(other[i])) return false;
  }
  return i == other.size();
}

std::size_t HashNoCase(std::string_view text) {
  constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t hash = kOffsetBasis;
  // The unsigned cast keeps bytes above 127 from spreading sign bits over the hash.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(UpperAscii(c))) * kPrime;
  return static_cast<std::size_t>(hash);
}

bool NoCaseEqual::operator()(std::string_view text, std::string_view other) const {
  if (text.size() != other.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != UpperAscii(other[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(const char* text, std::string_view prefix) {
  if (text == nullptr) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] == '\0' || UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
  }
  return true;
}

int CompareNoCase(const char* text, const char* other) {
  const auto lower = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Lower case matters for the order: '_' (95) comes before 'a' (97) but would follow 'A' (65).
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : static_cast<int>(byte);
  };
  if (text == nullptr) text = "";
  if (other == nullptr) other = "";
  for (;; ++text, ++other) {
    const int difference = lower(*text) - lower(*other);
    // With no difference, a NUL in one text means both have ended.
    if (difference != 0 || *text == '\0') return difference;
  }
}
