// Where the controls and labels of a screen-layout form go: cells flowing along their template
// lines after the label text before their slot, or placed absolutely in quarter characters across
// and eighth lines down; the scroll size that holds them all.
#pragma once

#include "editor/core/geometry.h"
#include "editor/core/pane_metrics.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CWinMeta;

namespace editor {

// The width in pixels of a text drawn as one line in the form font.
using MeasureText = std::function<int(std::string_view)>;

// One column's control: its rectangle (a list's without its drop-down) and, for a text cell,
// whether it takes several lines.
struct CellPlacement {
  int nColumn = 0;
  int nType = 0;
  Rect rect;
  bool bMultiLine = false;
};

// A piece of a template line drawn as the label of the cell after it (or the line's rest).
struct LabelRun {
  std::string text;
  Rect rect;  // drawn from its top left, unclipped
};

struct FormLayout {
  std::vector<CellPlacement> cells;  // columns with a control, in column order
  Rect layoutBounds{0, 0, 1, 1};     // the union of every column's rectangle
  int nScrollWidth = 0;
  int nScrollHeight = 0;
};

// Lays the layer's columns out in column order (which the configuration keeps by line and start
// position). An absolutely placed column of height 0 gets height 10, stored in the column.
FormLayout LayOutForm(CWinMeta& layer, const FormMetrics& metrics, const MeasureText& measure);

// The label texts of the template lines beside the placed controls: on each line, the characters
// before each flowing cell's slot start at the right edge of the control before (plus the gap).
std::vector<LabelRun> LayOutLabels(const CWinMeta& layer, const FormLayout& layout, const FormMetrics& metrics);

}  // namespace editor
