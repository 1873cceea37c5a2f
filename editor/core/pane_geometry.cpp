// Pane resizing geometry.
#include "editor/core/pane_geometry.h"

#include "editor/core/pane_metrics.h"

#include <algorithm>

namespace editor {
namespace {

// Computes rectangles for a pane's controls from its new size, moving nothing itself. Each
// function derives the new place from the control's present rectangle, so the parts a resize keeps
// carry over from one call to the next.
constexpr int kDescriptionFloorInCheckFields = 6;
constexpr int kDescriptionBottomFrames = 4;

// The rectangle of the size with its bottom right corner at the point.
Rect EndingAt(const Rect& sized, int nRight, int nBottom) {
  return {nRight - sized.Width(), nBottom - sized.Height(), nRight, nBottom};
}

}  // namespace

Rect DescriptionBoxRect(const Rect& box, int nPaneWidth, int nPaneHeight, int nCheckFieldHeight) {
  const int nWidth = nPaneWidth - 2 * box.left;
  // The floor wins in a low pane: with height 300, top 200 and check fields 16 high, 300 - 16 -
  // 200 = 84 gives way to 96.
  const int nHeight = std::max(nPaneHeight - kDescriptionBottomFrames * kSizingFrameWidth - box.top,
                               kDescriptionFloorInCheckFields * nCheckFieldHeight);
  return {box.left, box.top, box.left + nWidth, box.top + nHeight};
}

TemplatePaneRects TemplatePaneLayout(const TemplatePaneRects& now, int nPaneWidth, int nPaneHeight) {
  const int f2 = 2 * kSizingFrameWidth;
  TemplatePaneRects placed;
  placed.name = {now.name.left, now.name.top, nPaneWidth - f2, now.name.bottom};
  placed.proposal = EndingAt(now.proposal, nPaneWidth - f2, nPaneHeight - f2);
  placed.config = EndingAt(now.config, placed.proposal.left - f2, nPaneHeight - f2);
  const int nTextTop = placed.name.bottom + f2;
  // The name's bottom cancels out, leaving 2f between text and buttons: height 400 and a button 24
  // high give a text bottom of 360 and a button top of 368.
  placed.text = {f2, nTextTop, nPaneWidth - f2,
                 nTextTop + nPaneHeight - 3 * f2 - now.proposal.Height() - placed.name.bottom};
  return placed;
}

}  // namespace editor
