// The tree's background: the tree draws itself on the window colour, and the painted background
// shows only where it left that colour, so its texts, lines and selection stay as drawn.
#pragma once

#include <cstdint>
#include <span>

namespace editor {

// Replaces every pixel of the image that equals the window colour (compared as 0xRRGGBB, the
// alpha byte ignored) by the background's pixel at the same place. Both spans hold the same
// number of 0xAARRGGBB pixels; a shorter background leaves the rest of the image alone.
void ShowBackgroundThroughWindowColour(std::span<std::uint32_t> image,
                                       std::span<const std::uint32_t> background,
                                       std::uint32_t windowRgb);

}  // namespace editor
