// Finding the end of a stretch of a field's plain characters eight bytes at a time.
#pragma once

#include <bit>
#include <cstdint>

#include "contract/helpers/tokens.h"

// The bytes of some kinds of a token set, looked for in a word of eight text bytes at once: a
// line's fields are short, and a search byte by byte mispredicts its last comparison in each.
class StretchEndWords {
 public:
  // Most bytes besides the NUL looked for at once; a set with more is searched byte by byte.
  static constexpr int kMaxBytes = 3;

  // The NUL and the bytes of the kinds; false (and unusable) for more than kMaxBytes of them, or
  // on a machine that does not store words low byte first.
  bool Set(const TokenSets& sets, std::uint8_t kinds) {
    m_nCount = 0;
    if constexpr (std::endian::native != std::endian::little) return false;
    for (int c = 1; c < 256; ++c) {
      if ((sets.KindOf(static_cast<char>(c)) & kinds) == 0) continue;
      if (m_nCount == kMaxBytes) return false;
      m_Words[m_nCount++] = kOnes * static_cast<std::uint64_t>(c);
    }
    return true;
  }

  // The offset of the first byte of the set among the eight of the word (in memory order), or 8.
  int FirstIn(std::uint64_t word) const {
    std::uint64_t marks = ZeroBytes(word);
    for (int i = 0; i < m_nCount; ++i) marks |= ZeroBytes(word ^ m_Words[i]);
    return std::countr_zero(marks) / 8;
  }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  static constexpr std::uint64_t kHighs = 0x8080808080808080ull;

  // A mark in the high bit of the word's lowest zero byte; bytes above it may be marked falsely,
  // below it never.
  static std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

  std::uint64_t m_Words[kMaxBytes] = {};  // each byte of the set in all eight bytes
  int m_nCount = 0;
};
