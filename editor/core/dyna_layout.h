// Moves and stretches a form's controls when the form is resized. Each control is anchored by
// explicit flags or by the invisible guide controls that its rectangle overlaps; no control moves
// left of or above, or shrinks below, its place in the dialog template.
#pragma once

#include "editor/core/geometry.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace editor {

// Anchor flags.
inline constexpr std::uint32_t kAnchorMoveRight = 0x01;
inline constexpr std::uint32_t kAnchorStretchRight = 0x02;
inline constexpr std::uint32_t kAnchorMoveDown = 0x04;
inline constexpr std::uint32_t kAnchorStretchDown = 0x08;
inline constexpr std::uint32_t kAnchorCentre = 0x10;  // the other bits are then ignored

// The guides, in the order of their flags; -1 in InitLayout gives the default id.
inline constexpr int kGuideCount = 5;
inline constexpr std::array<int, kGuideCount> kDefaultGuideIds = {4000, 4001, 4002, 4003, 4004};
inline constexpr int kDefaultGuide = -1;
// The centre guide (the last) is laid out with the controls it covers.
inline constexpr int kFixedGuideCount = 4;

// One child of the form: its key (the toolkit's handle), its control id and its rectangle in the
// form's client coordinates.
struct LayoutControl {
  const void* key;
  int nId;
  Rect rect;
};

struct LayoutMove {
  const void* key;
  Rect rect;
};

class DynaLayout {
 public:
  // Explicit flags for a control id, used instead of the guides when the layout is captured.
  void SetControlAnchor(int nId, std::uint32_t nFlags) { m_explicitFlags[nId] = nFlags; }
  // Captures the anchors of the children as the template placed them. Guide ids of -1 are the
  // defaults. A disabled layout is only marked captured.
  void Capture(bool bEnable, const std::array<int, kGuideCount>& guideIds,
               const std::vector<LayoutControl>& children);
  // The new rectangles of the anchored children for a client area of w by h; none unless enabled
  // and captured.
  std::vector<LayoutMove> Apply(int nWidth, int nHeight, const std::vector<LayoutControl>& children) const;

  bool IsCaptured() const { return m_bCaptured; }
  // The flags captured for a child; 0 when it is not anchored.
  std::uint32_t FlagsOf(const void* key) const;

 private:
  struct ControlInfo {
    std::uint32_t nFlags;
    int nDistanceX;  // from the design right edge, or with kAnchorCentre from the design centre
    int nTemplateRight;
    int nDistanceY;
    int nTemplateBottom;
  };

  bool m_bEnabled = true;
  bool m_bCaptured = false;
  std::map<int, std::uint32_t> m_explicitFlags;
  std::map<const void*, ControlInfo> m_controls;
};

}  // namespace editor
