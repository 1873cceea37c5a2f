// Capturing and applying the anchors of a form's controls.
#include "editor/core/dyna_layout.h"

#include <algorithm>

namespace editor {
namespace {

// Keeps a form's controls in place relative to its edges or centre. Capture turns guide overlaps
// or explicit flags into anchors and stores each control's distances from the design area, keyed
// by its handle; Apply later turns those distances into rectangles for the current client size.
// Capture therefore has to see the controls where the template put them, before any resizing. This
// table is indexed like the guide ids, so both must keep the same order.
constexpr std::array<std::uint32_t, kGuideCount> kGuideFlags = {
    kAnchorMoveRight, kAnchorStretchRight, kAnchorMoveDown, kAnchorStretchDown, kAnchorCentre};

Rect GuideRect(int nId, const std::vector<LayoutControl>& children) {
  for (const LayoutControl& child : children) {
    if (child.nId == nId) return child.rect;
  }
  return {};
}

// The children's extent with a margin on the right and at the bottom equal to the one on the left
// and at the top.
Rect DesignArea(const std::vector<LayoutControl>& children) {
  Rect area;
  bool bFirst = true;
  for (const LayoutControl& child : children) {
    if (child.rect.IsEmpty()) continue;
    if (bFirst) {
      area = child.rect;
      bFirst = false;
    } else {
      area = {std::min(area.left, child.rect.left), std::min(area.top, child.rect.top),
              std::max(area.right, child.rect.right), std::max(area.bottom, child.rect.bottom)};
    }
  }
  // Controls spanning 10 to 200 across and 10 to 100 down give a design area ending at 210 and
  // 110.
  area.right += area.left;
  area.bottom += area.top;
  return area;
}

}  // namespace

void DynaLayout::Capture(bool bEnable, const std::array<int, kGuideCount>& guideIds,
                         const std::vector<LayoutControl>& children) {
  m_bEnabled = bEnable;
  if (!m_bEnabled) {
    m_bCaptured = true;
    return;
  }
  std::array<int, kGuideCount> ids{};
  std::array<Rect, kGuideCount> guides{};
  for (int i = 0; i < kGuideCount; ++i) {
    ids[i] = guideIds[i] == kDefaultGuide ? kDefaultGuideIds[i] : guideIds[i];
    guides[i] = GuideRect(ids[i], children);
  }
  const Rect design = DesignArea(children);
  for (const LayoutControl& child : children) {
    // A control captured earlier keeps its first anchors, so a repeated capture can't take a
    // resized position for the template's.
    if (m_controls.count(child.key) != 0) continue;
    // The four edge guides get no entry, so Apply leaves them alone; only the first four ids are
    // searched, which lets the centre guide through.
    if (std::find(ids.begin(), ids.begin() + kFixedGuideCount, child.nId) != ids.begin() + kFixedGuideCount)
      continue;
    std::uint32_t nFlags = 0;
    const auto explicitFlags = m_explicitFlags.find(child.nId);
    // Explicit flags replace the guides rather than adding to them, so explicit flags of 0 leave a
    // control unanchored even where it overlaps a guide.
    if (explicitFlags != m_explicitFlags.end()) {
      nFlags = explicitFlags->second;
    } else {
      for (int i = 0; i < kGuideCount; ++i) {
        if (guides[i].Intersects(child.rect)) nFlags |= kGuideFlags[i];
      }
    }
    if (nFlags == 0) continue;
    ControlInfo info{nFlags, 0, child.rect.right, 0, child.rect.bottom};
    if (nFlags & kAnchorCentre) {
      info.nDistanceX = child.rect.left - (design.right + design.left) / 2;
      info.nDistanceY = child.rect.top - (design.top + design.bottom) / 2;
    } else {
      info.nDistanceX = design.right - child.rect.right;
      info.nDistanceY = design.bottom - child.rect.bottom;
    }
    m_controls.emplace(child.key, info);
  }
  m_bCaptured = true;
}

std::vector<LayoutMove> DynaLayout::Apply(int nWidth, int nHeight,
                                          const std::vector<LayoutControl>& children) const {
  std::vector<LayoutMove> moves;
  if (!m_bEnabled || !m_bCaptured) return moves;
  for (const LayoutControl& child : children) {
    const auto found = m_controls.find(child.key);
    if (found == m_controls.end()) continue;
    const ControlInfo& info = found->second;
    Rect rect = child.rect;
    if (info.nFlags & kAnchorCentre) {
      const int nLeft = nWidth / 2 + info.nDistanceX;
      const int nTop = nHeight / 2 + info.nDistanceY;
      rect = {nLeft, nTop, nLeft + rect.Width(), nTop + rect.Height()};
    } else {
      // The template edge is the lower limit. With a design right of 210 and a control ending at
      // 200 the distance is 10: a width of 300 puts the edge at 290, while a width of 150 would
      // give 140 and is held at 200.
      const int nRight = std::max(nWidth - info.nDistanceX, info.nTemplateRight);
      const int nBottom = std::max(nHeight - info.nDistanceY, info.nTemplateBottom);
      if (info.nFlags & kAnchorStretchRight) rect.right = nRight;
      if (info.nFlags & kAnchorMoveRight) {
        // The shift needs the old right edge, so left changes first and the width is kept. If the
        // control is stretched as well, its right edge is already at nRight and the shift is 0.
        rect.left += nRight - rect.right;
        rect.right = nRight;
      }
      if (info.nFlags & kAnchorStretchDown) rect.bottom = nBottom;
      if (info.nFlags & kAnchorMoveDown) {
        rect.top += nBottom - rect.bottom;
        rect.bottom = nBottom;
      }
    }
    moves.push_back({child.key, rect});
  }
  return moves;
}

std::uint32_t DynaLayout::FlagsOf(const void* key) const {
  const auto found = m_controls.find(key);
  return found == m_controls.end() ? 0 : found->second.nFlags;
}

}  // namespace editor
