// Combining the tree's picture with the painted background.
#include "editor/core/masked_background.h"

#include <algorithm>

namespace editor {
namespace {

// Merges two pixel buffers in place, masking both compared colours so that 0xFF102030 matches
// 0x00102030; a replaced pixel takes the background's alpha byte too.
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

}  // namespace

void ShowBackgroundThroughWindowColour(std::span<std::uint32_t> image,
                                       std::span<const std::uint32_t> background,
                                       std::uint32_t windowRgb) {
  const std::size_t nCount = std::min(image.size(), background.size());
  for (std::size_t i = 0; i < nCount; ++i) {
    if ((image[i] & kRgbMask) == (windowRgb & kRgbMask)) image[i] = background[i];
  }
}

}  // namespace editor
