// The grid control apart from its widget: fonts, data sources, the grid's own cells, column widths,
// the current cell, key navigation, joins and column drags. The widget paints what it asks of the
// data source and forwards the user's clicks, keys and heading drags; subclasses override the hooks.
#pragma once

#include "editor/core/grid_cell.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace editor {

// What the grid control asks of its widget.
class GridView {
 public:
  virtual ~GridView() = default;
  // The counts, widths or heading sizes changed.
  virtual void LayoutChanged() = 0;
  virtual void RedrawAll() = 0;
  virtual void RedrawRow(int nRow) = 0;
  // Scrolls the cell into view.
  virtual void ShowCell(int nCol, int nRow) = 0;
  // The width of the window's client area in pixels.
  virtual int ClientWidth() const = 0;
  // The average character width of the window's own font, not one of the grid's fonts.
  virtual int AverageCharWidth() const = 0;
  // Whole rows that the window shows at once.
  virtual int VisibleRows() const = 0;
};

struct GridFont {
  std::string strFace;
  int nHeight;  // pixels
  int nWeight;  // 400 normal, 700 bold
};

// Keys the grid handles; others reach OnKeyDown with the toolkit's own code.
enum GridKeyCode : int {
  kGridKeyNone = 0,
  kGridKeyTab = 0x09,
  kGridKeyEnter = 0x0D,
  kGridKeyPageUp = 0x21,
  kGridKeyPageDown = 0x22,
  kGridKeyEnd = 0x23,
  kGridKeyHome = 0x24,
  kGridKeyLeft = 0x25,
  kGridKeyUp = 0x26,
  kGridKeyRight = 0x27,
  kGridKeyDown = 0x28,
};

struct GridKey {
  int nKey;
  bool bShift;
};

// MoveCurrentRow directions.
enum GridRowMove { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kTop = 4, kBottom = 5 };

// The grid's own cells, filled by QuickSetText: the grid shows them when no data source of the
// program is its default. A cell never set is empty.
class GridOwnedCells : public CUGDataSource {
 public:
  int GetNumRows() override { return m_nRows; }
  int GetNumCols() override { return m_nCols; }
  void GetCell(int nCol, int nRow, CUGCell* pCell) override;
  void SetCount(int nRows, int nCols) {
    m_nRows = nRows;
    m_nCols = nCols;
  }
  void SetText(int nCol, int nRow, std::string_view text) { m_cells[{nRow, nCol}].SetText(text); }

 private:
  int m_nRows = 0;
  int m_nCols = 0;
  std::map<std::pair<int, int>, CUGCell> m_cells;  // by (row, column); row -1 is the heading
};

// Current-cell modes.
inline constexpr int kCurrentCellFocus = 1;
inline constexpr int kCurrentCellHighlight = 2;

class CUGCtrl {
 public:
  CUGCtrl() { m_sources.push_back(&m_ownCells); }
  CUGCtrl(const CUGCtrl&) = delete;
  CUGCtrl& operator=(const CUGCtrl&) = delete;
  virtual ~CUGCtrl() = default;

  // The widget now exists: OnSetup runs once.
  void AttachGrid(GridView* pView);
  bool HasWindow() const { return m_pView != nullptr; }
  // The average character width of the window's own font; 1 without a window.
  int CharWidth() const { return m_pView != nullptr ? m_pView->AverageCharWidth() : 1; }

  // --- hooks ---
  virtual void OnSetup() {}
  virtual void OnRowChange(int /*nOldRow*/, int /*nNewRow*/) {}
  // Storing kGridKeyNone in the key consumes it.
  virtual void OnKeyDown(GridKey* /*pKey*/, bool /*bProcessed*/) {}
  // A heading was dragged onto the column to (number of columns: past the last); the kit moves
  // nothing itself. The answer is the hook's own.
  virtual int MoveColPosition(int /*nFrom*/, int /*nTo*/, bool /*bBefore*/) { return 0; }

  // --- fonts and data sources ---
  int AddFont(std::string_view face, int nHeight, int nWeight);
  void SetDefFont(int nFont) { m_nDefFont = nFont; }
  // Null for an unknown index.
  const GridFont* GetFont(int nFont) const;
  int GetDefFont() const { return m_nDefFont; }
  // The look every heading cell starts from.
  void GetHeadingDefault(CUGCell* pCell) const;
  int AddDataSource(CUGDataSource* pSource);
  void SetDefDataSource(int nIndex);
  // The row and column counts from the data source.
  void SetGridUsingDataSource(int nIndex);
  void SetNumberRows(int nRows);
  void SetNumberCols(int nCols);
  // A text in the grid's own cells (row -1: the heading).
  void QuickSetText(int nCol, int nRow, std::string_view text);

  // --- appearance ---
  void SetSH_Width(int nWidth) { m_nSideHeadingWidth = nWidth; }
  // Refused (false) for fewer than one row.
  bool SetTH_NumberRows(int nRows);
  void SetTH_Height(int nHeight) { m_nTopHeadingHeight = nHeight; }
  void SetDefRowHeight(int nHeight) { m_nRowHeight = nHeight; }
  void SetUniformRowHeight(bool bUniform) { m_bUniformRowHeight = bUniform; }
  void SetVScrollMode(int nMode) { m_nVScrollMode = nMode; }
  void SetHScrollMode(int nMode) { m_nHScrollMode = nMode; }
  void EnableExcelBorders(bool bEnable) { m_bExcelBorders = bEnable; }
  void EnableColSwapping(bool bEnable) { m_bColSwapping = bEnable; }
  void SetCurrentCellMode(int nMode) { m_nCurrentCellMode = nMode; }
  void SetHighlightRow(bool bWholeRow) { m_bHighlightRow = bWholeRow; }
  void SetMultiSelectMode(bool bMulti) { m_bMultiSelect = bMulti; }
  int SideHeadingWidth() const { return m_nSideHeadingWidth; }
  int TopHeadingRows() const { return m_nTopHeadingRows; }
  int TopHeadingHeight() const { return m_nTopHeadingHeight; }
  int DefRowHeight() const { return m_nRowHeight; }
  bool ExcelBorders() const { return m_bExcelBorders; }
  bool ColSwapping() const { return m_bColSwapping; }
  int CurrentCellMode() const { return m_nCurrentCellMode; }
  bool HighlightRow() const { return m_bHighlightRow; }

  // --- columns ---
  void SetColWidth(int nCol, int nWidth);
  int GetColWidth(int nCol) const;
  // Widens the columns first..last in proportion to their widths so that all columns fill the
  // window; the last takes what rounding leaves.
  void FitToWindow(int nFirst, int nLast);

  // --- redrawing ---
  // While off, the redraw calls are saved up; switching on redraws everything.
  void EnableUpdate(bool bEnable);
  void AdjustComponentSizes();
  void RedrawAll();
  void RedrawRow(int nRow);

  // --- the current cell ---
  // -1 until a cell was made current.
  int GetCurrentRow() const { return m_nCurrentRow; }
  int GetCurrentCol() const { return m_nCurrentCol; }
  int GetNumberRows() const { return m_nRows; }
  int GetNumberCols() const { return m_nCols; }
  // Makes the cell current (clipped to the grid); OnRowChange follows a change of row.
  void GotoCell(int nCol, int nRow);
  void MoveCurrentRow(GridRowMove move);

  // --- what the widget calls ---
  // The cell to paint (row -1: heading), from the default data source.
  void GetCell(int nCol, int nRow, CUGCell* pCell);
  // The columns a cell spans with its join: first and last.
  std::pair<int, int> GetJoinRange(int nCol, int nRow);
  // A click on the cell: it becomes current, and a check box is toggled through the data source.
  void OnClickCell(int nCol, int nRow);
  // A key press: OnKeyDown first, then the kit's own navigation for keys not consumed. False for
  // a key that neither took.
  bool OnKeyPressed(GridKey key);
  // A heading dragged from one column and dropped on another (past the last: the column count).
  void OnHeadingDropped(int nFrom, int nTo, bool bBefore);

 private:
  CUGDataSource& DefaultSource();
  void FollowCell();

  GridView* m_pView = nullptr;
  std::vector<GridFont> m_fonts;
  int m_nDefFont = kUnsetFont;
  std::vector<CUGDataSource*> m_sources;  // [0] is the grid's own cells
  int m_nDefSource = 0;
  GridOwnedCells m_ownCells;
  int m_nRows = 0;
  int m_nCols = 0;
  std::vector<int> m_colWidths;
  int m_nSideHeadingWidth = 0;
  int m_nTopHeadingRows = 1;
  int m_nTopHeadingHeight = 20;
  int m_nRowHeight = 20;
  bool m_bUniformRowHeight = false;
  int m_nVScrollMode = 0;
  int m_nHScrollMode = 0;
  bool m_bExcelBorders = true;
  bool m_bColSwapping = false;
  int m_nCurrentCellMode = kCurrentCellFocus;
  bool m_bHighlightRow = false;
  bool m_bMultiSelect = false;
  bool m_bUpdate = true;
  int m_nCurrentRow = -1;  // no row is current until the user or the program picks one
  int m_nCurrentCol = 0;
};

// The width of a new column, in pixels.
inline constexpr int kDefaultColWidth = 75;

}  // namespace editor
