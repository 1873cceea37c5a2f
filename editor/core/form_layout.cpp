// Layout of the screen-layout forms.
#include "editor/core/form_layout.h"

#include "contract/helpers/flag_word.h"
#include "contract/records/win_meta.h"
#include "editor/core/cell_types.h"

#include <algorithm>
#include <climits>

namespace editor {
namespace {

// The height an absolutely placed column gets when it has none, in eighth lines.
constexpr int kDefaultAbsoluteHeight = 10;
// Lines of drop-down list below a yes/no list and below a pick list, as the window system counts them.
constexpr int kBoolDropLines = 4;
constexpr int kListDropLines = 10;
// How far a label may reach across, in character widths.
constexpr int kLabelWidthChars = 100;

bool IsAbsolute(const CFieldInfo& column) { return IsFlagSet(column.m_wFlags, kColumnAbsolute); }

// An empty rectangle adds nothing to a union, as the window system's union has it.
Rect Union(const Rect& a, const Rect& b) {
  if (b.IsEmpty()) return a;
  if (a.IsEmpty()) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Characters from..to-1 of the template line, as far as it has them.
std::string_view LinePart(const char* pszLine, int nFrom, int nTo) {
  const std::string_view line = pszLine != nullptr ? pszLine : "";
  if (nFrom < 0 || static_cast<std::size_t>(nFrom) >= line.size() || nTo <= nFrom) return {};
  return line.substr(nFrom, std::min<std::size_t>(nTo - nFrom, line.size() - nFrom));
}

// The room a control of the type takes beyond its cell's characters: the edit's caret, a list's
// drop button and (until the layout resets it) the drop-down.
void WidenForControl(Rect& rect, int nType, bool bFlowing, const FormMetrics& m) {
  const int nDropButton = m.nCharWidth + 2 * m.nBorderX + m.nLineHeight;
  switch (nType) {
    case kCellText:
    case kCellNumber:
    case kCellMoney:
    case kCellDate:
      if (bFlowing) rect.right += m.nCharWidth;
      break;
    case kCellBool:
      if (bFlowing) rect.right += nDropButton;
      rect.bottom += kBoolDropLines * (m.nBorderY + m.nLineHeight);
      break;
    case kCellList:
    case kCellEdList:
      rect.bottom += kListDropLines * (m.nBorderY + m.nLineHeight);
      if (bFlowing) rect.right += nDropButton;
      break;
    default:
      break;
  }
}

}  // namespace

FormLayout LayOutForm(CWinMeta& layer, const FormMetrics& m, const MeasureText& measure) {
  FormLayout layout;
  int nLine = -1;
  int nPosition = 0;
  Rect rect;
  for (int i = 0; i < layer.GetColumnCount(); ++i) {
    CFieldInfo& column = *layer.m_Columns.GetAt(i);
    const bool bFlowing = !IsAbsolute(column);
    if (!bFlowing) {
      if (column.iHeight == 0) column.iHeight = kDefaultAbsoluteHeight;
      rect.left = column.iLeft * m.nCharWidth / 4;
      rect.top = column.iTop * m.nLineHeight / 8;
      rect.right = rect.left + column.iWidth * m.nCharWidth / 4;
      rect.bottom = rect.top + column.iHeight * m.nLineHeight / 8;
    } else {
      if (column.iTop != nLine) {
        nLine = column.iTop;
        nPosition = 0;
        rect.top = m.nRowPitch * nLine;
        rect.left = m.nCharWidth;
        rect.bottom = rect.top + m.nLineHeight + 2 * m.nBorderY;
      }
      if (column.iLeft > nPosition) {
        const std::string_view label = LinePart(layer.m_TemplateLines.GetAt(nLine), nPosition, column.iLeft);
        rect.left += measure(label) + m.nGap;
        rect.bottom = rect.top + m.nLineHeight + 4 * m.nBorderY;
      }
      nPosition = column.iLeft + column.iWidth;
      rect.right = rect.left + column.iWidth * m.nCharWidth + 2 * m.nBorderX;
    }
    if (HasControl(column.iType)) {
      WidenForControl(rect, column.iType, bFlowing, m);
      const bool bMultiLine = column.iType == kCellText && rect.Height() > 2 * m.nLineHeight;
      if (IsListType(column.iType)) rect.bottom = rect.top + m.nLineHeight + 2 * m.nBorderY;
      layout.cells.push_back({i, column.iType, rect, bMultiLine});
    }
    layout.layoutBounds = Union(layout.layoutBounds, rect);
    if (bFlowing) rect.left = rect.right + m.nGap;
  }
  layout.nScrollWidth = std::max(layout.layoutBounds.right, 0);
  layout.nScrollHeight = std::max(layout.layoutBounds.bottom, m.nRowPitch * layer.m_TemplateLines.GetSize());
  return layout;
}

std::vector<LabelRun> LayOutLabels(const CWinMeta& layer, const FormLayout& layout, const FormMetrics& m) {
  std::vector<LabelRun> runs;
  const int nLabelWidth = kLabelWidthChars * m.nCharWidth;
  for (int nLine = 0; nLine < layer.m_TemplateLines.GetSize(); ++nLine) {
    const char* pszLine = layer.m_TemplateLines.GetAt(nLine);
    if (*pszLine == '\0') continue;
    Rect rect;
    rect.left = m.nCharWidth;
    rect.top = nLine * m.nRowPitch + (m.nRowPitch - m.nLineHeight) / 2 - 2;
    rect.bottom = rect.top + m.nLineHeight;
    rect.right = rect.left + nLabelWidth;
    int nPosition = 0;
    for (const CellPlacement& cell : layout.cells) {
      const CFieldInfo& column = *layer.m_Columns.GetAt(cell.nColumn);
      // Absolutely placed columns count in eighth lines, not template lines, so they never end a line.
      if (IsAbsolute(column) || column.iTop < nLine) continue;
      if (column.iTop > nLine) break;
      if (column.iLeft > nPosition) runs.push_back({std::string(LinePart(pszLine, nPosition, column.iLeft)), rect});
      rect.left = cell.rect.right + m.nGap;
      rect.right = rect.left + nLabelWidth;
      nPosition = column.iLeft + column.iWidth;
    }
    const std::string_view rest = LinePart(pszLine, nPosition, INT_MAX);
    if (!rest.empty()) runs.push_back({std::string(rest), rect});
  }
  return runs;
}

}  // namespace editor
