// The measures a pane takes from its font and the system: the character width that the layouts
// count in, and the form metrics of the owner-drawn panes.
#pragma once

namespace editor {

// The system's border and sizing-frame widths, in pixels; the toolkit has no such metrics, so the
// classic values of the platform the layouts were designed on stand for them.
inline constexpr int kSystemBorderWidth = 1;
inline constexpr int kSizingFrameWidth = 4;

// The character width that layouts count in: (maximum + 2 * average character width) / 3.
int LayoutCharWidth(int nMaxCharWidth, int nAverageCharWidth);

// The metrics of an owner-drawn pane; all 1 until the pane's font is measured.
struct FormMetrics {
  int nRowPitch = 1;    // one layout line: line height + 4 * vertical border + 2
  int nLineHeight = 1;  // the form font's height
  int nCharWidth = 1;   // LayoutCharWidth of the form font
  int nBorderX = 1;     // the system's horizontal border + 1
  int nBorderY = 1;     // the system's vertical border + 1
  int nGap = 1;         // between a label and its control: nBorderX
};

// The metrics of a form font of the given height and character widths.
FormMetrics MeasureFormMetrics(int nLineHeight, int nMaxCharWidth, int nAverageCharWidth);

}  // namespace editor
