// The sub-item grid's rows, cells, check boxes and widths.
#include "editor/core/sub_item_grid.h"

#include "contract/helpers/flag_word.h"
#include "editor/core/contract_numbers.h"
#include "editor/core/record_text.h"
#include "editor/core/sub_item_editor.h"

#include <numeric>

namespace editor {
namespace {

// Presents the contract's items as grid rows for one subcontractor and passes ticks in the use
// column on to the sub-item editor. SetupRows builds the map from grid rows to item indexes, and
// drawing, ticking and row changes all go through it. Cell contents are read from the contract at
// each request, so a redraw is enough after an edit, but a different set of offered items needs
// SetupRows again. A tick runs from SetCell into the editor, which changes the record and has its
// form redraw the row.
constexpr const char* kHeadings[kSubGridColumns] = {"Error? ", "Use?", "Line", "Item", "Quantity",
                                                    "Unit", "Unit Price", "Extension", "A Col", "Description"};
// One entry per column in the order of kHeadings; the column numbers in the cell switches count
// along the same order.
constexpr int kAlignments[kSubGridColumns] = {kAlignCentre, kAlignCentre, kAlignCentre, kAlignLeft, kAlignRight,
                                              kAlignCentre, kAlignRight, kAlignRight, kAlignLeft, kAlignLeft};
// Column widths in characters.
constexpr int kBaseWidths[kSubGridColumns] = {6, 6, 6, 12, 13, 5, 14, 15, 6, 40};
constexpr char kGridFontFace[] = "MS Sans Serif";
constexpr int kFontWeightBold = 700;
constexpr int kRowHeight = 22;
constexpr int kHeadingHeight = 20;
constexpr int kCurrentCellFocusAndHighlight = kCurrentCellFocus | kCurrentCellHighlight;


}  // namespace

// A negative index, such as ItemOfRow gives for a row outside the map, becomes a null item. The
// upper bound is not tested here.
const CItem* ItemAt(const CContract& contract, int nIndex) {
  return nIndex >= 0 ? contract.m_Items.GetAt(nIndex) : nullptr;
}

void CSubItemDataSource::SetupRows(CContract* pContract, int nRowIndex, const GridColours& colours) {
  m_colours = colours;
  // The fonts are registered before the early return below, so the heading cells have theirs even
  // when there are no rows to offer.
  m_nNormalFont = m_pGrid->AddFont(kGridFontFace, 12, kFontWeightBold);
  m_nSectionFont = m_pGrid->AddFont(kGridFontFace, 14, kFontWeightBold);
  m_pGrid->SetDefFont(m_nNormalFont);
  m_pContract = pContract;
  m_nRowIndex = nRowIndex;
  m_rowMap.clear();
  const CSubcontract* pRow = Subcontract();
  if (m_pContract == nullptr || pRow == nullptr) return;
  const CSubcontract* pParent = pRow->GetParent();
  for (int i = 0; i < m_pContract->m_Items.GetSize(); ++i) {
    const CItem* pItem = m_pContract->m_Items.GetAt(i);
    // A row without a parent is offered every item, sections included. Below a parent only items
    // the parent holds appear, without sections: if it holds just item 2 of items 0 to 2, the map
    // is {2} and grid row 0 shows item 2.
    if (pParent == nullptr) {
      m_rowMap.push_back(i);
    } else if (!IsFlagSet(pItem->m_wFlags, kItemSection) && pParent->FindSubItem(pItem->pszLineNumber) != nullptr) {
      m_rowMap.push_back(i);
    }
  }
}

CSubcontract* CSubItemDataSource::Subcontract() const {
  if (m_pContract == nullptr || m_pContract->GetWinMeta() == nullptr || m_nRowIndex < 0) return nullptr;
  return m_pContract->GetWinMeta()->m_Rows.GetAt(m_nRowIndex);
}

// The heading row, which is -1, and rows past the end give -1, which ItemAt and the editor's
// SetItemRow both take as no item.
int CSubItemDataSource::ItemOfRow(int nRow) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_rowMap.size())) return -1;
  return m_rowMap[static_cast<std::size_t>(nRow)];
}

// Gives -1 for an item that is not offered, for instance one the parent does not hold.
int CSubItemDataSource::RowOfItem(int nItem) const {
  for (std::size_t r = 0; r < m_rowMap.size(); ++r) {
    if (m_rowMap[r] == nItem) return static_cast<int>(r);
  }
  return -1;
}

void CSubItemDataSource::GetCell(int nCol, int nRow, CUGCell* pCell) {
  // The column test also protects the heading and alignment tables, which are indexed by it below.
  if (m_pContract == nullptr || nCol < 0 || nCol >= kSubGridColumns) return;
  if (nRow == -1) {
    pCell->SetText(kHeadings[nCol]);
    pCell->SetTextColor(m_colours.system.crButtonText);
    pCell->SetBackColor(m_colours.system.crButtonFace);
    pCell->SetFont(m_nSectionFont);
    pCell->SetAlignment(kAlignCentre);
    return;
  }
  const CItem* pItem = ItemAt(*m_pContract, ItemOfRow(nRow));
  if (pItem == nullptr) return;
  if (IsFlagSet(pItem->m_wFlags, kItemSection))
    GetSectionCell(*pItem, nCol, pCell);
  else
    GetItemCell(*pItem, nCol, pCell);
}

void CSubItemDataSource::GetSectionCell(const CItem& item, int nCol, CUGCell* pCell) const {
  pCell->SetTextColor(kSectionTextColour);
  pCell->SetBackColor(kSectionBackColour);
  pCell->SetHTextColor(m_colours.system.crCaptionText);
  pCell->SetHBackColor(m_colours.system.crHighlight);
  pCell->SetFont(m_nSectionFont);
  pCell->SetAlignment(kAlignments[nCol]);
  std::string text;
  // Columns without a case get an empty text, so a section shows only its line number, marker,
  // extension and long description.
  switch (nCol) {
    case 2: text = TextOrEmpty(item.pszLineNumber); break;
    case 3: text = "==Section=="; break;
    case 7: text = FormatContractNumber(*m_pContract, item.fExtension, NumberField::Extension, true); break;
    case 9: text = TextOrEmpty(item.pszLongDescription); break;
    default: break;
  }
  pCell->SetText(text);
}

// Price and extension come from the row's own sub-item, else from the parent's, else from the
// contract item, so an unused row still shows figures.
void CSubItemDataSource::GetItemCell(const CItem& item, int nCol, CUGCell* pCell) const {
  const CSubcontract* pRow = Subcontract();
  const CSubItem* pSubItem = pRow != nullptr ? pRow->FindSubItem(item.pszLineNumber) : nullptr;
  const CSubcontract* pParent = pRow != nullptr ? pRow->GetParent() : nullptr;
  const CSubItem* pParentItem = pParent != nullptr ? pParent->FindSubItem(item.pszLineNumber) : nullptr;
  const bool bUsed = pSubItem != nullptr;
  pCell->SetTextColor(m_colours.system.crWindowText);
  pCell->SetBackColor(m_colours.crBackground);
  pCell->SetHTextColor(m_colours.system.crHighlightText);
  pCell->SetHBackColor(m_colours.crHighlight);
  pCell->SetFont(m_nNormalFont);
  pCell->SetAlignment(kAlignments[nCol]);
  pCell->SetCellType(nCol == kSubColUse ? kCellTypeCheckBox : kCellTypeText);
  const CContract& contract = *m_pContract;
  switch (nCol) {
    case kSubColError:
      // The complete flag is kept by the editor's UpdateSubItemFlags. An item that is not used is
      // never marked.
      pCell->SetText(bUsed && !IsFlagSet(pSubItem->m_wFlags, kSubItemComplete) ? "X" : " ");
      break;
    case kSubColUse:
      pCell->SetCellTypeEx(kCheckBoxStyle);
      pCell->SetLabelText("");
      pCell->SetBool(bUsed);
      break;
    case 2: pCell->SetText(TextOrEmpty(item.pszLineNumber)); break;
    case 3: pCell->SetText(TextOrEmpty(item.pszItemNumber)); break;
    case 4: {
      // An unused item shows what is left to take, measured against the parent's share if there is
      // a parent.
      const double quantity = bUsed ? pSubItem->m_fQuan
                                    : contract.GetRemainingQuantity(&item, pParent, NoValueOperands::kSpreads);
      pCell->SetText(FormatContractNumber(contract, quantity, NumberField::Quantity, false));
      break;
    }
    case 5: pCell->SetText(TextOrEmpty(item.pszUnit)); break;
    case 6: {
      const double price = bUsed ? pSubItem->m_fUP : pParentItem != nullptr ? pParentItem->m_fUP : item.fUnitPrice;
      pCell->SetText(FormatContractNumber(contract, price, NumberField::UnitPrice, true));
      break;
    }
    case 7: {
      const double extension = bUsed ? pSubItem->m_fExt : pParentItem != nullptr ? pParentItem->m_fExt : item.fExtension;
      pCell->SetText(FormatContractNumber(contract, extension, NumberField::Extension, true));
      break;
    }
    case 8: {
      const double aCol = bUsed ? pSubItem->m_fDBEPayAmount : 0;
      pCell->SetText(FormatContractNumber(contract, aCol, NumberField::UnitPrice, true));
      break;
    }
    case 9: pCell->SetText(TextOrEmpty(item.pszShortDescription)); break;
    default: break;
  }
}

// Returns 0 when the change is turned down. Only the use column can be changed in the grid, and
// section rows cannot be ticked.
int CSubItemDataSource::SetCell(int nCol, int nRow, CUGCell* pCell) {
  if (m_pContract == nullptr || nCol != kSubColUse) return 0;
  const int nItem = ItemOfRow(nRow);
  const CItem* pItem = ItemAt(*m_pContract, nItem);
  if (pItem == nullptr || IsFlagSet(pItem->m_wFlags, kItemSection)) return 0;
  const CSubcontract* pRow = Subcontract();
  const CSubItem* pSubItem = pRow != nullptr ? pRow->FindSubItem(pItem->pszLineNumber) : nullptr;
  const bool bUse = pCell->GetBool();
  // Tested before the editor is moved to the row, so a refused clearing of a Tarnhold sub-item
  // leaves the editor on its present item.
  if (!bUse && pSubItem != nullptr && IsFlagSet(m_pContract->m_wFlags, kContractOnlyAmountChanges) &&
      IsFlagSet(pSubItem->m_wFlags, kSubItemFromTarnhold))
    return 0;
  SubItemEditor* pEditor = m_pGrid->GetEditor();
  if (pEditor == nullptr) return 1;
  // The ticked row's item is the one assigned, whichever row is current.
  pEditor->SetItemRow(nItem);
  // The editor can still refuse, when a subcontractor further down holds the item as protected.
  return pEditor->SetAssigned(bUse) ? 1 : 0;
}

void CSubItemGrid::SetupGrid(CContract* pContract, int nRowIndex) {
  EnableExcelBorders(true);
  SetTH_NumberRows(0);
  SetNumberRows(0);
  SetVScrollMode(1);
  SetHScrollMode(1);
  SetDefRowHeight(kRowHeight);
  SetSH_Width(0);
  SetTH_Height(kHeadingHeight);
  SetHighlightRow(true);
  SetMultiSelectMode(false);
  SetCurrentCellMode(kCurrentCellFocusAndHighlight);
  SetUniformRowHeight(true);
  // The order matters: SetupRows registers its fonts through the grid pointer set here, and the
  // row map has to be filled before the grid starts using the source.
  m_dataSource.SetGrid(this);
  m_dataSource.SetupRows(pContract, nRowIndex, m_colours);
  const int nSource = AddDataSource(&m_dataSource);
  SetDefDataSource(nSource);
  SetGridUsingDataSource(nSource);
}

void CSubItemGrid::SetColumnWidths(int nWindowWidth) {
  const int nCharWidth = CharWidth();
  EnableUpdate(false);
  for (int c = 0; c < kSubGridColumns; ++c) SetColWidth(c, kBaseWidths[c] * nCharWidth);
  // The base widths add up to 123 characters. At 7 pixels a character that is 861: a window of 900
  // has the columns fitted to it, one of 800 keeps the base widths. A width of 0 is fitted too.
  const int nTotal = std::accumulate(std::begin(kBaseWidths), std::end(kBaseWidths), 0) * nCharWidth;
  if (nWindowWidth == 0 || nWindowWidth >= nTotal) FitToWindow(0, kSubGridColumns - 1);
  EnableUpdate(true);
}

void CSubItemGrid::RedrawItem(int nItem) {
  const int nRow = m_dataSource.RowOfItem(nItem);
  // The editor may hold an item that has no row in this grid; there is then nothing to redraw.
  if (nRow != -1) RedrawRow(nRow);
}

void CSubItemGrid::OnRowChange(int /*nOldRow*/, int nNewRow) {
  // A row outside the map arrives as -1 and empties the editor; a section row does the same inside
  // SetItemRow.
  if (SubItemEditor* pEditor = GetEditor()) pEditor->SetItemRow(m_dataSource.ItemOfRow(nNewRow));
}

}  // namespace editor
