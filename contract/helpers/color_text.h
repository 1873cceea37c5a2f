// Colour texts: "red,green,blue" in decimal. Colours are Windows COLORREF words: red in the low byte,
// then green, then blue.
#pragma once

#include <cstddef>
#include <cstdint>

using ColorRef = std::uint32_t;

// Stand-ins for the system colours that the texts "-1", "-2" and "-3" name: the Windows defaults.
inline constexpr ColorRef kSystemWindowColor = 0xFFFFFF;      // -1: white
inline constexpr ColorRef kSystemButtonFaceColor = 0xF0F0F0;  // -2: light grey
inline constexpr ColorRef kSystemHighlightColor = 0xD77800;   // -3: RGB(0, 120, 215)

// "r,g,b" of the colour in the buffer (at most size - 1 characters); returns the buffer.
char* ColorToText(char* buffer, std::size_t size, ColorRef color);
template <std::size_t N>
char* ColorToText(char (&buffer)[N], ColorRef color) {
  return ColorToText(buffer, N, color);
}

// The colour of a text: a first value of -1, -2 or -3 gives the system colour stand-in; otherwise
// red, green and blue are the first three values, each reduced to its low 8 bits, missing ones 0.
ColorRef TextToColor(const char* text);
