// The contract item grid's cells, widths, column moves and navigation.
#include "editor/core/item_grid.h"

#include "contract/helpers/flag_word.h"
#include "editor/core/contract_numbers.h"
#include "editor/core/record_text.h"

#include <algorithm>
#include <string>

namespace editor {
namespace {

// Shows each contract item as two grid rows: item n has rows 2n and 2n + 1, numbers above and
// description below. OnSetup builds cell templates and makes the data source the default; a
// painted cell starts as a copy of a template and then gets its text. A position is where a column
// stands, a logical column is which field it shows, and m_columnMap links the two as headings are
// dragged. Section rows and second rows ignore the map. Keys move between items that take entries,
// and OnRowChange keeps the highlighted item in step.
constexpr const char* kHeadings[kItemGridColumns] = {"Line", "Item", "Quantity", "Unit", "Unit Price", "Extension"};
// Column widths in characters, by logical column.
constexpr int kBaseWidths[kItemGridColumns] = {6, 12, 13, 5, 17, 15};
// Up to this many characters wide, the columns keep their widths and the grid scrolls.
constexpr int kScrollingWidthChars = 50;
constexpr char kGridFontFace[] = "MS Sans Serif";
constexpr int kFontWeightBold = 700;
constexpr int kLastPosition = kItemGridColumns - 1;


// The grid row's item, when it has one.
const CItem* ItemOfRow(const CContract* pContract, int nRow) {
  // The row test is needed because -1 / 2 is 0 in C++, which would take the heading for the first
  // item.
  if (pContract == nullptr || nRow < 0) return nullptr;
  return pContract->m_Items.GetAt(nRow / 2);
}

// A fixed-price item takes an entry only when it is also an option; a section takes none.
bool TakesEntries(const CItem& item) {
  if (IsFlagSet(item.m_wFlags, kItemSection)) return false;
  return !IsFlagSet(item.m_wFlags, kItemFixedPrice) || IsFlagSet(item.m_wFlags, kItemOption);
}

}  // namespace

// SetGrid must come first, since the fonts are added through m_pGrid. Item cells name no font and
// so leave it to the grid, whose default is set here.
void CContItemDataSource::SetupCells(const GridColours& colours) {
  m_colours = colours;
  const int nFontA = m_pGrid->AddFont(kGridFontFace, 12, kFontWeightBold);
  const int nFontB = m_pGrid->AddFont(kGridFontFace, 14, kFontWeightBold);
  const int nFontC = m_pGrid->AddFont(kGridFontFace, 14, kFontWeightBold);
  m_pGrid->SetDefFont(nFontA);
  for (int nGridRow = 0; nGridRow < 2; ++nGridRow) {
    for (int c = 0; c < kItemGridColumns; ++c) {
      CUGCell& item = m_itemTemplates[nGridRow][c];
      item.SetReadOnly(true);
      item.SetTextColor(colours.system.crButtonText);
      item.SetBackColor(colours.crItemFace);
      CUGCell& section = m_sectionTemplates[nGridRow][c];
      section.SetReadOnly(true);
      section.SetTextColor(kSectionTextColour);
      section.SetBackColor(kSectionBackColour);
      section.SetFont(nFontB);
      // Only the second row has the bottom line, so the two rows of an item read as one block.
      if (nGridRow == 1) {
        item.SetBorder(kBorderThinBottom);
        section.SetBorder(kBorderThinBottom);
      }
    }
  }
  for (int c = 0; c < kItemGridColumns; ++c) {
    CUGCell& heading = m_headingTemplates[c];
    // This replaces the whole cell, so font and text have to be set after it.
    m_pGrid->GetHeadingDefault(&heading);
    heading.SetFont(nFontC);
    heading.SetText(kHeadings[c]);
  }
  // First-row item templates are indexed by logical column, so the right alignment moves along
  // with a dragged column.
  for (int c : {kItemColQuantity, kItemColUnitPrice, kItemColExtension}) m_itemTemplates[0][c].SetAlignment(kAlignRight);
  m_sectionTemplates[0][kItemColExtension].SetAlignment(kAlignRight);
  // The descriptions span the second rows from column 1; a section's number spans its first row.
  constexpr int kSpan = 4;
  // An origin in column 1 with a span of 4 covers columns 2 to 5. The section's first row starts
  // at 0 and covers 1 to 4, which leaves column 5 free for its extension.
  m_itemTemplates[1][1].SetJoinInfo(true, kSpan, 0);
  m_sectionTemplates[1][1].SetJoinInfo(true, kSpan, 0);
  m_sectionTemplates[0][0].SetJoinInfo(true, kSpan, 0);
  // Each covered cell points back to its origin: for k = 3, column 4 of a second row holds -3 and
  // leads to column 1.
  for (int k = 1; k <= kSpan; ++k) {
    m_itemTemplates[1][1 + k].SetJoinInfo(false, -k, 0);
    m_sectionTemplates[1][1 + k].SetJoinInfo(false, -k, 0);
    m_sectionTemplates[0][k].SetJoinInfo(false, -k, 0);
  }
}

int CContItemDataSource::GetNumRows() {
  return m_pContract != nullptr ? 2 * m_pContract->m_Items.GetSize() : 0;
}

void CContItemDataSource::GetCell(int nCol, int nRow, CUGCell* pCell) {
  if (nCol < 0 || nCol >= kItemGridColumns || m_pContract == nullptr) return;
  if (nRow == -1) {
    // The heading is looked up by logical column, so it follows the drag as the numbers below it
    // do.
    pCell->CopyInfoFrom(m_headingTemplates[static_cast<std::size_t>(m_pGrid->LogicalColumn(nCol))]);
    return;
  }
  const CItem* pItem = ItemOfRow(m_pContract, nRow);
  if (pItem == nullptr) return;
  const bool bFirstRow = nRow % 2 == 0;
  if (IsFlagSet(pItem->m_wFlags, kItemSection))
    GetSectionCell(*pItem, nCol, bFirstRow, pCell);
  else
    GetItemCell(*pItem, nRow / 2, nCol, bFirstRow, pCell);
}

// Works by position, not logical column, so a section's number and total keep their places however
// the columns are dragged. The template's colours stay, so a section is not highlighted when
// current.
void CContItemDataSource::GetSectionCell(const CItem& item, int nPosition, bool bFirstRow, CUGCell* pCell) const {
  pCell->CopyInfoFrom(m_sectionTemplates[bFirstRow ? 0 : 1][static_cast<std::size_t>(nPosition)]);
  std::string text;
  if (bFirstRow && nPosition == 0) text = std::string("  Section ") + TextOrEmpty(item.pszLineNumber);
  if (bFirstRow && nPosition == kItemColExtension)
    text = FormatContractNumber(*m_pContract, item.fExtension, NumberField::Extension, true);
  if (!bFirstRow && nPosition == 0) text = TextOrEmpty(item.pszAltCode);
  if (!bFirstRow && nPosition == 1) text = TextOrEmpty(item.pszLongDescription);
  pCell->SetText(text);
}

void CContItemDataSource::GetItemCell(const CItem& item, int nItem, int nPosition, bool bFirstRow,
                                      CUGCell* pCell) const {
  std::string text;
  if (bFirstRow) {
    const int nLogical = m_pGrid->LogicalColumn(nPosition);
    pCell->CopyInfoFrom(m_itemTemplates[0][static_cast<std::size_t>(nLogical)]);
    switch (nLogical) {
      case kItemColLine: text = TextOrEmpty(item.pszLineNumber); break;
      case kItemColItem: text = TextOrEmpty(item.pszItemNumber); break;
      case kItemColQuantity:
        // A lump-sum item shows this word in place of its quantity.
        text = IsFlagSet(item.m_wFlags, kItemLumpSum)
                   ? "LUMP"
                   : FormatContractNumber(*m_pContract, item.fQuantity, NumberField::Quantity, false);
        break;
      case kItemColUnit: text = TextOrEmpty(item.pszUnit); break;
      case kItemColUnitPrice:
        text = FormatContractNumber(*m_pContract, item.fUnitPrice, NumberField::UnitPrice, true);
        break;
      case kItemColExtension:
        text = FormatContractNumber(*m_pContract, item.fExtension, NumberField::Extension, true);
        break;
      default: break;
    }
  } else {
    // The second row is indexed by position, because its join has fixed places that a column drag
    // must not break up.
    pCell->CopyInfoFrom(m_itemTemplates[1][static_cast<std::size_t>(nPosition)]);
    if (nPosition == 0) text = TextOrEmpty(item.pszAltCode);
    if (nPosition == 1) text = TextOrEmpty(item.pszShortDescription);
  }
  pCell->SetText(text);
  // The colours go in after the template copy, which would otherwise overwrite them.
  pCell->SetHTextColor(m_colours.system.crHighlightText);
  pCell->SetHBackColor(m_colours.crHighlight);
  // The comparison is by item, not by row, so both rows are highlighted together.
  const bool bCurrent = nItem == m_pGrid->CurrentItem();
  pCell->SetTextColor(bCurrent ? m_colours.system.crHighlightText : m_colours.system.crWindowText);
  pCell->SetBackColor(bCurrent ? m_colours.crHighlight : m_colours.crBackground);
}

CItemGrid::CItemGrid(const GridColours& colours, std::function<void()> refreshStatusTotal)
    : m_colours(colours), m_refreshStatusTotal(std::move(refreshStatusTotal)) {}

int CItemGrid::LogicalColumn(int nPosition) const {
  if (nPosition < 0 || nPosition >= static_cast<int>(m_columnMap.size())) return 0;
  return m_columnMap[static_cast<std::size_t>(nPosition)];
}

// Inverts LogicalColumn by searching the positions; -1 means that no position shows the column.
int CItemGrid::PositionOf(int nLogical) const {
  for (int p = 0; p < kItemGridColumns; ++p) {
    if (LogicalColumn(p) == nLogical) return p;
  }
  return -1;
}

void CItemGrid::OnSetup() {
  EnableExcelBorders(false);
  SetCurrentCellMode(kCurrentCellFocus);
  // The order matters: the source needs the grid to build its templates, and needs to be
  // registered before its index can become the default and supply the counts.
  m_dataSource.SetGrid(this);
  m_dataSource.SetupCells(m_colours);
  const int nSource = AddDataSource(&m_dataSource);
  SetDefDataSource(nSource);
  SetGridUsingDataSource(nSource);
  EnableColSwapping(true);
  if (m_refreshStatusTotal) m_refreshStatusTotal();
}

void CItemGrid::SetColumnWidths(int nWindowWidth) {
  const int nCharWidth = CharWidth();
  // Updating is off while the widths change, so the view gets one layout and redraw at the end
  // instead of one per column.
  EnableUpdate(false);
  // With 7-pixel characters the limit is 350 pixels: a 300-pixel window gets fixed columns adding
  // up to 68 * 7 = 476 and scrolls. A width of 0 selects fitting.
  const bool bScrolling = nWindowWidth != 0 && nWindowWidth <= kScrollingWidthChars * nCharWidth;
  for (int p = 0; p < kItemGridColumns; ++p) {
    const int nBase = kBaseWidths[LogicalColumn(p)];
    SetColWidth(p, bScrolling ? nBase * nCharWidth : nBase);
  }
  // The bare base numbers now serve as proportions: with 680 pixels free, the factor is 10 and the
  // line column gets 60.
  if (!bScrolling) FitToWindow(0, kLastPosition);
  EnableUpdate(true);
}

void CItemGrid::OnRowChange(int nOldRow, int nNewRow) {
  // Set before the redraws, because GetItemCell compares with it to choose the colours.
  m_nCurrentItem = nNewRow / 2;
  // The highlight leaves both rows of the old item and covers both of the new one.
  for (int nItem : {nOldRow < 0 ? -1 : nOldRow / 2, m_nCurrentItem}) {
    // -1 stands for no earlier item; halving an old row of -1 would give item 0 instead.
    if (nItem < 0) continue;
    RedrawRow(2 * nItem);
    RedrawRow(2 * nItem + 1);
  }
}

int CItemGrid::NextEntryRow(int nRow, bool bForward) {
  const CContract* pContract = m_dataSource.Contract();
  const int nRows = GetNumberRows();
  const int nStep = bForward ? 2 : -2;
  // The start is rounded down to the item's first row: from row 5 the search starts at 4, so it
  // looks next at 6 going forward or at 2 going back.
  for (int r = std::max(nRow, 0) - std::max(nRow, 0) % 2 + nStep; bForward ? r < nRows : r > 0; r += nStep) {
    const CItem* pItem = ItemOfRow(pContract, r);
    if (pItem == nullptr || !TakesEntries(*pItem)) continue;
    // A fixed-price item that got this far is an option, and the stop is on its second row: item 3
    // gives row 7 instead of 6.
    return IsFlagSet(pItem->m_wFlags, kItemFixedPrice) ? r + 1 : r;
  }
  return -1;
}

void CItemGrid::GotoNextEntry(bool bForward) {
  const int nRow = NextEntryRow(GetCurrentRow(), bForward);
  // With no further entry the current cell stays where it is.
  if (nRow == -1) return;
  // The unit price column is looked up anew each time, as the user may have dragged it.
  const int nCol = PositionOf(kItemColUnitPrice);
  GotoCell(nCol == -1 ? 0 : nCol, nRow);
}

void CItemGrid::OnKeyDown(GridKey* pKey, bool /*bProcessed*/) {
  switch (pKey->nKey) {
    case kGridKeyTab:
    case kGridKeyEnter: GotoNextEntry(!pKey->bShift); break;
    case kGridKeyUp: GotoNextEntry(false); break;
    case kGridKeyDown: GotoNextEntry(true); break;
    case kGridKeyPageUp: MoveCurrentRow(kPageUp); break;
    case kGridKeyPageDown: MoveCurrentRow(kPageDown); break;
    case kGridKeyHome: MoveCurrentRow(kTop); break;
    case kGridKeyEnd: MoveCurrentRow(kBottom); break;
    default: return;
  }
  // Marks the key as consumed, or the base class would move the current row a second time. Keys
  // not listed, such as left and right, return earlier and still get the base navigation.
  pKey->nKey = kGridKeyNone;
}

int CItemGrid::MoveColPosition(int nFrom, int nTo, bool /*bBefore*/) {
  const int nCols = GetNumberCols();
  // The target is a gap before a column, so the column count is valid and means the end. 1 reports
  // a refused move, 0 a finished or needless one.
  if (nFrom < 0 || nFrom >= nCols || nTo < 0 || nTo > nCols) return 1;
  // The gaps on either side of the column itself leave the order unchanged.
  if (nTo == nFrom || nTo == nFrom + 1) return 0;
  const int nMoved = m_columnMap[static_cast<std::size_t>(nFrom)];
  // Moving right, the column's own removal shifts the target down by one: from 1 to 4, the order 0
  // 1 2 3 4 5 becomes 0 2 3 1 4 5. Moving left from 4 to 1 gives 0 4 1 2 3 5.
  if (nTo > nFrom) {
    for (int p = nFrom; p < nTo - 1; ++p) m_columnMap[p] = m_columnMap[p + 1];
    m_columnMap[nTo - 1] = nMoved;
  } else {
    for (int p = nFrom; p > nTo; --p) m_columnMap[p] = m_columnMap[p - 1];
    m_columnMap[nTo] = nMoved;
  }
  // Widths belong to positions, so they are assigned again from the changed map; 0 asks for
  // columns fitted to the window.
  SetColumnWidths(0);
  RedrawAll();
  return 0;
}

// Formats the contract total with the same settings as the extension cells; the trailing blank is
// part of the returned text.
std::string StatusTotalText(const CContract& contract) {
  return FormatContractNumber(contract, contract.fContractTotal, NumberField::Extension, true) + " ";
}

}  // namespace editor
