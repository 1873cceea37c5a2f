// Where the contract pane's description box and the template section pane's controls go when the
// pane is resized (client coordinates in pixels; f is the system's sizing-frame width).
#pragma once

#include "editor/core/geometry.h"

namespace editor {

// The description box keeps its left and top; it spans the width less its left margin on both
// sides and reaches 4f above the bottom, but is never lower than six check fields.
Rect DescriptionBoxRect(const Rect& box, int nPaneWidth, int nPaneHeight, int nCheckFieldHeight);

struct TemplatePaneRects {
  Rect name;      // 1062
  Rect text;      // 1061
  Rect proposal;  // 1063 "Change Proposal"
  Rect config;    // 1064 "Change Morlend.cfg"
};

// The name field keeps its left, top and height and reaches 2f from the right; both buttons keep
// their sizes with their bottoms 2f above the pane's, "Change Proposal" 2f from the right and
// "Change Morlend.cfg" 2f left of it; the text fills the rest, 2f from every edge.
TemplatePaneRects TemplatePaneLayout(const TemplatePaneRects& now, int nPaneWidth, int nPaneHeight);

}  // namespace editor
