// The 16-bit flag word that every record carries: numbered option bits 0 to 15.
#pragma once

#include <cstdint>

// True when bit nBit (0-15) is set; any other bit number is never set.
bool IsFlagSet(std::uint16_t wFlags, int nBit);

// nBit -1 sets all sixteen bits whatever the mode; other numbers outside 0-15 change nothing.
// Mode 0 clears the bit, 2 toggles it, anything else sets it.
void SetFlag(std::uint16_t* pwFlags, int nBit, int nMode);
