// The fixed code tables of the implode stream format and the encode and
// decode tables derived from them at compile time.
//
// Each table is given as its code lengths. Codes are canonical (shorter codes
// first, equal lengths in symbol order), sent first bit first with every bit
// complemented, into a bit stream that fills each byte from its low bit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr unsigned kMinMatch = 2;
inline constexpr unsigned kMaxMatch = 518;
inline constexpr unsigned kEndOfStreamLength = 519;
inline constexpr unsigned kLengthSymbols = 16;
inline constexpr unsigned kDistanceSymbols = 64;
inline constexpr unsigned kLiteralSymbols = 256;

// Length symbol k stands for kLengthBase[k] plus kLengthExtra[k] raw bits.
inline constexpr std::array<std::uint16_t, kLengthSymbols> kLengthBase = {
    2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::array<std::uint8_t, kLengthSymbols> kLengthExtra = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr std::array<std::uint8_t, kLengthSymbols> kLengthBits = {
    3, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};

// The high six bits of a distance minus one.
inline constexpr std::array<std::uint8_t, kDistanceSymbols> kDistanceBits = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// Literals of the ASCII mode.
inline constexpr std::array<std::uint8_t, kLiteralSymbols> kLiteralBits = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12,  // 0x00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12,  // 0x10
    4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,   // 0x20
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11,  // 0x30
    12, 6,  7,  6,  6,  5,  7,  8,  8,  6,  11, 9,  6,  7,  6,  6,   // 0x40
    7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,   // 0x50
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,   // 0x60
    6,  10, 5,  5,  5,  5,  8,  7,  8,  8,  10, 11, 11, 12, 12, 12,  // 0x70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0x80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0x90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0xA0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xB0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xC0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xD0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,  // 0xE0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0xF0
};

// A code as it goes into the stream: nBits bits of wBits, low bit first.
struct StreamCode {
  std::uint16_t wBits = 0;
  std::uint8_t nBits = 0;
};

// One entry of a decode table indexed by the next kBits stream bits.
struct DecodeEntry {
  std::uint8_t nSymbol = 0;
  std::uint8_t nBits = 0;  // 0: no code (cannot happen for a complete code)
};

template <std::size_t N>
constexpr bool IsCompleteCode(const std::array<std::uint8_t, N>& lengths) {
  // Kraft sum in units of 2^-16: a complete prefix code sums to exactly 1.
  std::uint32_t sum = 0;
  for (std::uint8_t length : lengths) sum += 1u << (16 - length);
  return sum == 1u << 16;
}

template <std::size_t N>
constexpr std::array<StreamCode, N> BuildStreamCodes(const std::array<std::uint8_t, N>& lengths) {
  std::array<StreamCode, N> codes{};
  unsigned next = 0;
  for (unsigned length = 1; length <= 16; ++length) {
    for (std::size_t symbol = 0; symbol < N; ++symbol) {
      if (lengths[symbol] != length) continue;
      const unsigned complemented = ~next & ((1u << length) - 1);
      unsigned reversed = 0;
      for (unsigned bit = 0; bit < length; ++bit)
        reversed |= ((complemented >> bit) & 1u) << (length - 1 - bit);
      codes[symbol] = {static_cast<std::uint16_t>(reversed), static_cast<std::uint8_t>(length)};
      ++next;
    }
    next <<= 1;
  }
  return codes;
}

template <unsigned kBits, std::size_t N>
constexpr std::array<DecodeEntry, (1u << kBits)> BuildDecodeTable(
    const std::array<std::uint8_t, N>& lengths) {
  std::array<DecodeEntry, (1u << kBits)> table{};
  const std::array<StreamCode, N> codes = BuildStreamCodes(lengths);
  for (std::size_t symbol = 0; symbol < N; ++symbol) {
    for (unsigned high = 0; high < (1u << (kBits - codes[symbol].nBits)); ++high) {
      table[codes[symbol].wBits | (high << codes[symbol].nBits)] = {
          static_cast<std::uint8_t>(symbol), codes[symbol].nBits};
    }
  }
  return table;
}

static_assert(IsCompleteCode(kLengthBits));
static_assert(IsCompleteCode(kDistanceBits));
static_assert(IsCompleteCode(kLiteralBits));

inline constexpr unsigned kLengthDecodeBits = 7;
inline constexpr unsigned kDistanceDecodeBits = 8;
inline constexpr unsigned kLiteralDecodeBits = 13;

inline constexpr std::array<StreamCode, kLengthSymbols> kLengthCodes = BuildStreamCodes(kLengthBits);
inline constexpr std::array<StreamCode, kDistanceSymbols> kDistanceCodes =
    BuildStreamCodes(kDistanceBits);
inline constexpr std::array<StreamCode, kLiteralSymbols> kLiteralCodes =
    BuildStreamCodes(kLiteralBits);

inline constexpr auto kLengthDecode = BuildDecodeTable<kLengthDecodeBits>(kLengthBits);
inline constexpr auto kDistanceDecode = BuildDecodeTable<kDistanceDecodeBits>(kDistanceBits);
inline constexpr auto kLiteralDecode = BuildDecodeTable<kLiteralDecodeBits>(kLiteralBits);

// Length symbol of each match length from kMinMatch to kEndOfStreamLength.
constexpr std::array<std::uint8_t, kEndOfStreamLength + 1> BuildLengthSymbols() {
  std::array<std::uint8_t, kEndOfStreamLength + 1> symbols{};
  for (unsigned symbol = 0; symbol < kLengthSymbols; ++symbol) {
    for (unsigned extra = 0; extra < (1u << kLengthExtra[symbol]); ++extra)
      symbols[kLengthBase[symbol] + extra] = static_cast<std::uint8_t>(symbol);
  }
  return symbols;
}
inline constexpr std::array<std::uint8_t, kEndOfStreamLength + 1> kLengthSymbolOf =
    BuildLengthSymbols();

// Dictionary size code of the stream header (the number of low distance bits).
inline constexpr unsigned DictSizeCode(unsigned nDictSize) {
  return nDictSize == 1024 ? 4 : nDictSize == 2048 ? 5 : nDictSize == 4096 ? 6 : 0;
}
