// The grid control's state and navigation.
#include "editor/core/grid_ctrl.h"

#include <algorithm>

namespace editor {

// Keeps the grid's counts, widths and current cell, and turns clicks and keys into moves of that
// cell. Painting reads through GetCell from the default data source, which is the grid's own cells
// until another index is chosen. AttachGrid stores the view before it calls OnSetup, so a subclass
// can already measure the window there while it adds fonts and sources. Layout and redraw requests
// reach the view only while one is attached and updating is on.
void GridOwnedCells::GetCell(int nCol, int nRow, CUGCell* pCell) {
  const auto found = m_cells.find({nRow, nCol});
  if (found != m_cells.end()) pCell->SetText(found->second.GetText());
}

void CUGCtrl::AttachGrid(GridView* pView) {
  m_pView = pView;
  OnSetup();
  AdjustComponentSizes();
}

int CUGCtrl::AddFont(std::string_view face, int nHeight, int nWeight) {
  m_fonts.push_back({std::string(face), nHeight, nWeight});
  return static_cast<int>(m_fonts.size()) - 1;
}

// The pointer leads into the font vector, so a later AddFont may invalidate it; the index stays
// good because fonts are only appended.
const GridFont* CUGCtrl::GetFont(int nFont) const {
  if (nFont < 0 || nFont >= static_cast<int>(m_fonts.size())) return nullptr;
  return &m_fonts[static_cast<std::size_t>(nFont)];
}

void CUGCtrl::GetHeadingDefault(CUGCell* pCell) const {
  CUGCell heading;
  heading.SetAlignment(kAlignCentre);
  heading.SetReadOnly(true);
  pCell->CopyInfoFrom(heading);
}

// The source is held as a bare pointer and not deleted here, so it must outlive its use by the
// grid. The own cells hold index 0, so the first source added gets 1.
int CUGCtrl::AddDataSource(CUGDataSource* pSource) {
  m_sources.push_back(pSource);
  return static_cast<int>(m_sources.size()) - 1;
}

void CUGCtrl::SetDefDataSource(int nIndex) {
  if (nIndex >= 0 && nIndex < static_cast<int>(m_sources.size())) m_nDefSource = nIndex;
}

CUGDataSource& CUGCtrl::DefaultSource() { return *m_sources[static_cast<std::size_t>(m_nDefSource)]; }

// An unknown index leaves the default source as it was, and the counts are then read from that
// one.
void CUGCtrl::SetGridUsingDataSource(int nIndex) {
  SetDefDataSource(nIndex);
  SetNumberCols(DefaultSource().GetNumCols());
  SetNumberRows(DefaultSource().GetNumRows());
}

void CUGCtrl::SetNumberRows(int nRows) {
  m_nRows = std::max(nRows, 0);
  m_ownCells.SetCount(m_nRows, m_nCols);
  // Shrinking to no rows gives -1, the value for no current row. OnRowChange is not called for
  // this clip.
  if (m_nCurrentRow >= m_nRows) m_nCurrentRow = m_nRows - 1;
  AdjustComponentSizes();
}

void CUGCtrl::SetNumberCols(int nCols) {
  m_nCols = std::max(nCols, 0);
  m_ownCells.SetCount(m_nRows, m_nCols);
  m_colWidths.resize(static_cast<std::size_t>(m_nCols), kDefaultColWidth);
  // The inner max keeps the upper bound at 0 for a grid without columns; std::clamp needs bounds
  // in order.
  m_nCurrentCol = std::clamp(m_nCurrentCol, 0, std::max(m_nCols - 1, 0));
  AdjustComponentSizes();
}

void CUGCtrl::QuickSetText(int nCol, int nRow, std::string_view text) {
  m_ownCells.SetText(nCol, nRow, text);
  RedrawRow(nRow);
}

bool CUGCtrl::SetTH_NumberRows(int nRows) {
  if (nRows < 1) return false;
  m_nTopHeadingRows = nRows;
  return true;
}

void CUGCtrl::SetColWidth(int nCol, int nWidth) {
  if (nCol < 0 || nCol >= m_nCols) return;
  m_colWidths[static_cast<std::size_t>(nCol)] = std::max(nWidth, 0);
  AdjustComponentSizes();
}

int CUGCtrl::GetColWidth(int nCol) const {
  if (nCol < 0 || nCol >= m_nCols) return 0;
  return m_colWidths[static_cast<std::size_t>(nCol)];
}

void CUGCtrl::FitToWindow(int nFirst, int nLast) {
  nFirst = std::max(nFirst, 0);
  nLast = std::min(nLast, m_nCols - 1);
  if (m_pView == nullptr || nFirst > nLast) return;
  int nFixed = 0;
  int nFitting = 0;
  // The conditional picks which of the two sums the column's width is added to.
  for (int c = 0; c < m_nCols; ++c) (c >= nFirst && c <= nLast ? nFitting : nFixed) += GetColWidth(c);
  const int nSpace = m_pView->ClientWidth() - m_nSideHeadingWidth - nFixed;
  // Without this test, fitting columns that are all 0 wide would cause a division by zero below.
  if (nFitting <= 0 || nSpace <= 0) return;
  int nGiven = 0;
  for (int c = nFirst; c < nLast; ++c) {
    // Widths 6, 12, 13, 5, 17 and 15 (68 in all) in 400 pixels become 35, 70, 76, 29 and 100, and
    // the last takes the remaining 90. The product is formed in long long so that it cannot
    // overflow an int.
    const int nWidth = static_cast<int>(static_cast<long long>(GetColWidth(c)) * nSpace / nFitting);
    m_colWidths[static_cast<std::size_t>(c)] = nWidth;
    nGiven += nWidth;
  }
  m_colWidths[static_cast<std::size_t>(nLast)] = nSpace - nGiven;
  AdjustComponentSizes();
}

void CUGCtrl::EnableUpdate(bool bEnable) {
  m_bUpdate = bEnable;
  // Requests made while updating was off were dropped, not queued, so a full layout and redraw
  // replace them.
  if (bEnable) {
    AdjustComponentSizes();
    RedrawAll();
  }
}

void CUGCtrl::AdjustComponentSizes() {
  if (m_pView != nullptr && m_bUpdate) m_pView->LayoutChanged();
}

void CUGCtrl::RedrawAll() {
  if (m_pView != nullptr && m_bUpdate) m_pView->RedrawAll();
}

void CUGCtrl::RedrawRow(int nRow) {
  if (m_pView != nullptr && m_bUpdate) m_pView->RedrawRow(nRow);
}

void CUGCtrl::GotoCell(int nCol, int nRow) {
  // An empty grid would hand std::clamp an upper bound of -1 below.
  if (m_nRows == 0 || m_nCols == 0) return;
  const int nOldRow = m_nCurrentRow;
  const int nOldCol = m_nCurrentCol;
  m_nCurrentRow = std::clamp(nRow, 0, m_nRows - 1);
  m_nCurrentCol = std::clamp(nCol, 0, m_nCols - 1);
  // The new position is already stored when the hook runs, so OnRowChange and any painting it
  // causes see the new row as current.
  if (m_nCurrentRow != nOldRow) {
    OnRowChange(nOldRow, m_nCurrentRow);
    RedrawRow(nOldRow);
  }
  if (m_nCurrentRow != nOldRow || m_nCurrentCol != nOldCol) FollowCell();
}

void CUGCtrl::FollowCell() {
  RedrawRow(m_nCurrentRow);
  if (m_pView != nullptr) m_pView->ShowCell(m_nCurrentCol, m_nCurrentRow);
}

void CUGCtrl::MoveCurrentRow(GridRowMove move) {
  // A page is one row less than the window shows, so one row stays in sight: with 10 visible rows,
  // page down goes from row 20 to 29. GotoCell clips whatever runs past either end.
  const int nPage = m_pView != nullptr ? std::max(m_pView->VisibleRows() - 1, 1) : 1;
  int nRow = m_nCurrentRow;
  switch (move) {
    case kLineUp: --nRow; break;
    case kLineDown: ++nRow; break;
    case kPageUp: nRow -= nPage; break;
    case kPageDown: nRow += nPage; break;
    case kTop: nRow = 0; break;
    case kBottom: nRow = m_nRows - 1; break;
  }
  GotoCell(m_nCurrentCol, nRow);
}

void CUGCtrl::GetCell(int nCol, int nRow, CUGCell* pCell) {
  // The default look goes in first and the source is still asked, so a source that sets just the
  // text keeps the centred heading.
  if (nRow == -1) GetHeadingDefault(pCell);
  DefaultSource().GetCell(nCol, nRow, pCell);
}

std::pair<int, int> CUGCtrl::GetJoinRange(int nCol, int nRow) {
  CUGCell cell;
  GetCell(nCol, nRow, &cell);
  if (!cell.IsJoined()) return {nCol, nCol};
  int nOrigin = nCol;
  if (!cell.IsJoinOrigin()) {
    // The offset is negative: column 3 with offset -2 leads to origin 1, and an origin spanning 4
    // further columns then gives the range 1 to 5.
    nOrigin = std::max(nCol + cell.GetJoinColumns(), 0);
    // A source may leave an unknown cell untouched, so the old join must be cleared or it would be
    // mistaken for the origin's.
    cell = CUGCell();
    GetCell(nOrigin, nRow, &cell);
    if (!cell.IsJoinOrigin()) return {nCol, nCol};
  }
  return {nOrigin, std::min(nOrigin + cell.GetJoinColumns(), m_nCols - 1)};
}

void CUGCtrl::OnClickCell(int nCol, int nRow) {
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return;
  GotoCell(nCol, nRow);
  CUGCell cell;
  GetCell(nCol, nRow, &cell);
  if (cell.GetCellType() != kCellTypeCheckBox || cell.IsReadOnly()) return;
  // Only this local copy is toggled; the source has to store the new state itself, and a zero
  // answer from SetCell leaves the row unredrawn.
  cell.SetBool(!cell.GetBool());
  if (DefaultSource().SetCell(nCol, nRow, &cell) != 0) RedrawRow(nRow);
}

bool CUGCtrl::OnKeyPressed(GridKey key) {
  // The hook may overwrite the key, so the pressed one is kept to tell a consumed key (true) from
  // no key at all (false).
  const int nPressed = key.nKey;
  OnKeyDown(&key, false);
  switch (key.nKey) {
    case kGridKeyNone: return nPressed != kGridKeyNone;
    case kGridKeyUp: MoveCurrentRow(kLineUp); break;
    case kGridKeyDown: MoveCurrentRow(kLineDown); break;
    case kGridKeyPageUp: MoveCurrentRow(kPageUp); break;
    case kGridKeyPageDown: MoveCurrentRow(kPageDown); break;
    case kGridKeyHome: MoveCurrentRow(kTop); break;
    case kGridKeyEnd: MoveCurrentRow(kBottom); break;
    case kGridKeyLeft: GotoCell(m_nCurrentCol - 1, m_nCurrentRow); break;
    case kGridKeyRight: GotoCell(m_nCurrentCol + 1, m_nCurrentRow); break;
    default: return false;
  }
  return true;
}

void CUGCtrl::OnHeadingDropped(int nFrom, int nTo, bool bBefore) {
  if (m_bColSwapping && nFrom != nTo) MoveColPosition(nFrom, nTo, bBefore);
}

}  // namespace editor
