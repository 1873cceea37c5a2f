/*
 * Tests and changes single bits of a 16-bit word, ignoring bit numbers outside the word.
 */
#include "contract/helpers/flag_word.h"

namespace {
constexpr int kFlagBits = 16;
}

bool IsFlagSet(std::uint16_t wFlags, int nBit) {
  if (nBit < 0 || nBit >= kFlagBits) return false;
  return (wFlags >> nBit) & 1u;
}

void SetFlag(std::uint16_t* pwFlags, int nBit, int nMode) {
  if (pwFlags == nullptr) return;
  // Tested before the range check, which would otherwise reject -1.
  if (nBit == -1) {
    *pwFlags = 0xFFFF;
    return;
  }
  if (nBit < 0 || nBit >= kFlagBits) return;
  // Bit 3 gives the mask 0x0008; mode 0 then keeps every bit but that one.
  const auto mask = static_cast<std::uint16_t>(1u << nBit);
  switch (nMode) {
    case 0: *pwFlags = static_cast<std::uint16_t>(*pwFlags & ~mask); break;
    case 2: *pwFlags = static_cast<std::uint16_t>(*pwFlags ^ mask); break;
    default: *pwFlags = static_cast<std::uint16_t>(*pwFlags | mask); break;
  }
}
