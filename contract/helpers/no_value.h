// NoValue: the one double that stands for a missing or invalid number.
// Its two 32-bit halves are both 0x12345678; it is told by its bits, never by ==.
#pragma once

#include <bit>
#include <cstdint>

inline constexpr std::uint64_t kNoValueBits = 0x1234567812345678ULL;

inline constexpr double NoValue() { return std::bit_cast<double>(kNoValueBits); }

// Stores NoValue at the address (when given) and returns it.
inline double SetNoValue(double* address) {
  if (address != nullptr) *address = NoValue();
  return NoValue();
}

inline constexpr bool HasValue(double value) {
  return std::bit_cast<std::uint64_t>(value) != kNoValueBits;
}
