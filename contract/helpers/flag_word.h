// The 16-bit flag word that every record carries: numbered option bits 0 to 15. Inline, as every
// record's every step asks it.
#pragma once

#include <cstdint>

inline constexpr int kFlagBits = 16;

// True when bit nBit (0-15) is set; any other bit number is never set.
inline bool IsFlagSet(std::uint16_t wFlags, int nBit) {
  if (nBit < 0 || nBit >= kFlagBits) return false;
  return (wFlags >> nBit) & 1u;
}

// nBit -1 sets all sixteen bits whatever the mode; other numbers outside 0-15 change nothing.
// Mode 0 clears the bit, 2 toggles it, anything else sets it.
inline void SetFlag(std::uint16_t* pwFlags, int nBit, int nMode) {
  if (pwFlags == nullptr) return;
  if (nBit == -1) {
    *pwFlags = 0xFFFF;
    return;
  }
  if (nBit < 0 || nBit >= kFlagBits) return;
  const auto mask = static_cast<std::uint16_t>(1u << nBit);
  switch (nMode) {
    case 0: *pwFlags = static_cast<std::uint16_t>(*pwFlags & ~mask); break;
    case 2: *pwFlags = static_cast<std::uint16_t>(*pwFlags ^ mask); break;
    default: *pwFlags = static_cast<std::uint16_t>(*pwFlags | mask); break;
  }
}
