/*
 * Converts between colour words and decimal texts by shifting and masking one byte per component.
 */
#include "contract/helpers/color_text.h"

#include <cstdio>

#include "contract/helpers/int_list.h"

char* ColorToText(char* buffer, std::size_t size, ColorRef color) {
  if (buffer == nullptr || size == 0) return buffer;
  std::snprintf(buffer, size, "%d,%d,%d", static_cast<int>(color & 0xFF),
                static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
  return buffer;
}

ColorRef TextToColor(const char* text) {
  int values[4] = {0, 0, 0, 0};
  ParseIntList(values, text, 4, nullptr);
  // The negative names are tested before masking, which would turn -1 into 255.
  switch (values[0]) {
    case -1: return kSystemWindowColor;
    case -2: return kSystemButtonFaceColor;
    case -3: return kSystemHighlightColor;
    default: break;
  }
  // Out-of-range components wrap: 256 becomes 0 and -4 becomes 252.
  const auto low_byte = [](int value) { return static_cast<ColorRef>(value) & 0xFF; };
  return low_byte(values[0]) | low_byte(values[1]) << 8 | low_byte(values[2]) << 16;
}
