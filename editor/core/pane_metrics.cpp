// Pane metrics from font measures.
#include "editor/core/pane_metrics.h"

namespace editor {
namespace {

// A layout line holds its text between two sunken edges of two borders each, plus two pixels.
constexpr int kBordersPerRow = 4;
constexpr int kRowPadding = 2;

}  // namespace

int LayoutCharWidth(int nMaxCharWidth, int nAverageCharWidth) { return (nMaxCharWidth + 2 * nAverageCharWidth) / 3; }

FormMetrics MeasureFormMetrics(int nLineHeight, int nMaxCharWidth, int nAverageCharWidth) {
  FormMetrics metrics;
  metrics.nBorderX = kSystemBorderWidth + 1;
  metrics.nBorderY = kSystemBorderWidth + 1;
  metrics.nLineHeight = nLineHeight;
  metrics.nCharWidth = LayoutCharWidth(nMaxCharWidth, nAverageCharWidth);
  metrics.nRowPitch = nLineHeight + kBordersPerRow * metrics.nBorderY + kRowPadding;
  metrics.nGap = metrics.nBorderX;
  return metrics;
}

}  // namespace editor
