// The logic of the screen-layout forms.
#include "editor/core/screen_form.h"

#include "contract/checks/contract_check.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/lists/pick_list.h"
#include "contract/records/contract.h"
#include "editor/core/cell_types.h"
#include "editor/core/entry_validation.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/record_text.h"
#include "editor/core/tab_order.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace editor {
namespace {

// Carries values between a record's cells and the controls showing them, and keeps columns that
// share a list in step. LayOut makes one m_cells entry per layout column, and only then can
// AttachControl fill and show each control. The text and row last shown are remembered, so leaving
// an untouched field stores nothing. Leaving a field runs AcceptLeaving, OnCellChanged and
// RecalcAfterChange in that order, and a refusal by either of the first two ends it there. Storing
// a value also marks the contract modified.
const std::vector<ListEntry> kNoEntries;

// The debug form of a tool tip.
constexpr char kDebugTipFormat[] = "Name:%s ID:%d Help:%s";

bool SharesListSource(const CFieldInfo& column, const CFieldInfo& other) {
  // A blank source matches nothing, otherwise all columns without a list would count as linked to
  // each other.
  return !IsBlank(column.pszListSource) && EqualsNoCase(column.pszListSource, TextOrEmpty(other.pszListSource));
}

std::vector<std::string> TextsOf(const std::vector<ListEntry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const ListEntry& entry : entries) texts.push_back(entry.text);
  return texts;
}

}  // namespace

ScreenForm::ScreenForm(const FormContext& context, int nNodeIndex, int nNodeKind)
    : m_context(context), m_nNodeIndex(nNodeIndex), m_nNodeKind(nNodeKind) {}

CWinMeta* ScreenForm::GetLayout() const {
  return m_context.pContract != nullptr ? m_context.pContract->GetWinMeta() : nullptr;
}

// Puts another of the contract's layouts under the same cell logic, which reaches its columns and
// rows through GetLayout.
CWinMeta* MiscForm::GetLayout() const {
  return Contract() != nullptr ? Contract()->m_pWinMeta2.get() : nullptr;
}

CSubcontract* ScreenForm::GetRecord(int nRow) const {
  const CWinMeta* pLayer = GetLayout();
  if (pLayer == nullptr) return nullptr;
  // A negative row stands for the form's own node.
  return pLayer->m_Rows.GetAt(nRow < 0 ? m_nNodeIndex : nRow);
}

FormLayout ScreenForm::LayOut(const FormMetrics& metrics, const MeasureText& measure) {
  m_cells.clear();
  CWinMeta* pLayer = GetLayout();
  if (pLayer == nullptr) return {};
  // Sized by column count, so a layout column number is also the index into m_cells.
  m_cells.resize(pLayer->GetColumnCount());
  return LayOutForm(*pLayer, metrics, measure);
}

void ScreenForm::AttachControl(int nColumn, CellControl* pControl) {
  if (nColumn < 0 || nColumn >= static_cast<int>(m_cells.size())) return;
  m_cells[nColumn].pControl = pControl;
  // The list has to be filled before the cell is shown, because ShowCell finds the row to select
  // among these entries.
  FillList(nColumn);
  ShowCell(nColumn);
}

// Drops the entries and remembered values along with the control pointers, so LayOut must run
// again before controls can be attached.
void ScreenForm::DetachControls() { m_cells.clear(); }

CellControl* ScreenForm::Control(int nColumn) const {
  if (nColumn < 0 || nColumn >= static_cast<int>(m_cells.size())) return nullptr;
  return m_cells[nColumn].pControl;
}

const std::vector<ListEntry>& ScreenForm::Entries(int nColumn) const {
  // The result is a reference, so an unknown column needs an empty list that outlives the call.
  if (nColumn < 0 || nColumn >= static_cast<int>(m_cells.size())) return kNoEntries;
  return m_cells[nColumn].entries;
}

const CFieldInfo* ScreenForm::Column(int nColumn) const {
  const CWinMeta* pLayer = GetLayout();
  return pLayer != nullptr ? pLayer->m_Columns.GetAt(nColumn) : nullptr;
}

CCellData* ScreenForm::Cell(int nColumn) const {
  const CSubcontract* pRow = GetRecord();
  return pRow != nullptr ? pRow->m_Cells.GetAt(nColumn) : nullptr;
}

void ScreenForm::MarkModified() const { SetFlag(&m_context.pContract->m_wFlags, kContractModified, 1); }

void ScreenForm::PostMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) const {
  m_context.pHost->PostMessage(strText, strCaption, icon);
}

bool ScreenForm::IsAsShown(int nColumn) const {
  const FormCell& cell = m_cells[nColumn];
  const int nType = Column(nColumn)->iType;
  // Needs a control and a column, which OnCellChanged checks first. For a list the row counts as
  // well as the text, since two entries may read the same.
  if (IsListType(nType) && cell.pControl->CurrentRow() != cell.nShownRow) return false;
  return nType == kCellBool || cell.pControl->Text() == cell.strShownText;
}

void ScreenForm::MarkShown(int nColumn) {
  FormCell& cell = m_cells[nColumn];
  cell.strShownText = cell.pControl->Text();
  cell.nShownRow = cell.pControl->CurrentRow();
}

const char* ScreenForm::PickEntry(int nColumn, int nPickIndex) const {
  const CFieldInfo* pColumn = Column(nColumn);
  if (pColumn == nullptr || nPickIndex < 0) return nullptr;
  char szError[kListErrorSize];
  const CSAStringArray* pList = GetPickList(m_context.pContract, GetLayout(), pColumn, szError);
  return pList != nullptr ? pList->GetAt(nPickIndex) : nullptr;
}

int ScreenForm::SelectedPickIndex(int nColumn) const {
  const FormCell& cell = m_cells[nColumn];
  const int nRow = cell.pControl->CurrentRow();
  // A control's row and the pick index are different numbers: once entries are filtered out, row 0
  // may carry pick index 4. The result is -1 when no row is chosen.
  return nRow >= 0 && nRow < static_cast<int>(cell.entries.size()) ? cell.entries[nRow].nPickIndex : -1;
}

void ScreenForm::SelectPickIndex(int nColumn, int nPickIndex) {
  FormCell& cell = m_cells[nColumn];
  const int nRow = FindEntryRow(cell.entries, nPickIndex);
  if (cell.pControl->CurrentRow() != nRow) cell.pControl->SetCurrentRow(nRow);
}

void ScreenForm::KeepEntries(int nColumn, const std::function<bool(const ListEntry&)>& keep) {
  std::vector<ListEntry>& entries = m_cells[nColumn].entries;
  // The remaining entries move up but keep their pick indexes, so choices stored in the cells
  // still find their rows.
  std::erase_if(entries, [&keep](const ListEntry& entry) { return !keep(entry); });
  m_cells[nColumn].pControl->SetEntries(TextsOf(entries));
}

void ScreenForm::ShowCell(int nColumn) {
  CellControl* pControl = Control(nColumn);
  const CFieldInfo* pColumn = Column(nColumn);
  if (pControl == nullptr || pColumn == nullptr) return;
  const CCellData* pCell = Cell(nColumn);
  const char* pszText = pCell != nullptr ? TextOrEmpty(pCell->m_psz) : "";
  // A cell the row lacks (a damaged file) shows empty: no choice.
  const int nListIndex = pCell != nullptr ? pCell->m_i : -1;
  switch (pColumn->iType) {
    case kCellText:
    case kCellNumber:
    case kCellMoney:
    case kCellDate:
      pControl->SetText(pszText);
      pControl->SetReadOnly(pCell != nullptr && IsFlagSet(pCell->m_wFlags, kCellReadOnly));
      break;
    // A missing cell or a negative index shows the entry with pick index 0, so the box is never
    // asked to show no choice.
    case kCellBool: SelectPickIndex(nColumn, std::max(nListIndex, 0)); break;
    case kCellList:
    case kCellEdList:
      SelectPickIndex(nColumn, nListIndex);
      // An editable list may hold text that matches no entry; it is shown as stored.
      if (pColumn->iType == kCellEdList && pControl->CurrentRow() < 0) pControl->SetText(pszText);
      break;
    case kCellLabel: pControl->SetText(TextOrEmpty(pColumn->pszListSource)); break;
    default: break;
  }
  // Read back from the control after it is set, so that IsAsShown later compares with what the
  // control really holds.
  MarkShown(nColumn);
}

void ScreenForm::FillList(int nColumn) {
  CellControl* pControl = Control(nColumn);
  const CFieldInfo* pColumn = Column(nColumn);
  if (pControl == nullptr || pColumn == nullptr) return;
  // Text columns get entries too, but only list controls are handed them.
  if (pColumn->iType != kCellText && !IsListType(pColumn->iType)) return;
  ListFill fill = FillListEntries(m_context.pContract, *GetLayout(), *pColumn);
  if (!fill.strError.empty() && m_context.bWarnRef) PostMessage(fill.strError, "", MessageIcon::None);
  m_cells[nColumn].entries = std::move(fill.entries);
  if (IsListType(pColumn->iType)) pControl->SetEntries(TextsOf(m_cells[nColumn].entries));
}

int ScreenForm::RefreshAllCells() {
  const CWinMeta* pLayer = GetLayout();
  if (pLayer == nullptr) return 0;
  for (int i = 0; i < pLayer->GetColumnCount(); ++i) ShowCell(i);
  return pLayer->GetColumnCount();
}

CellChange ScreenForm::OnCellChanged(int nColumn) {
  const CFieldInfo* pColumn = Column(nColumn);
  // The null tests must come before IsAsShown, which uses the column and the control unchecked.
  if (pColumn == nullptr || Control(nColumn) == nullptr || IsAsShown(nColumn)) return CellChange::Unchanged;
  // A cell the row lacks has nowhere to keep a value.
  if (Cell(nColumn) == nullptr) return CellChange::Unchanged;
  switch (pColumn->iType) {
    case kCellText:
    case kCellNumber:
    case kCellMoney:
    case kCellDate: return ChangeEdit(nColumn);
    case kCellBool: return ChangeBool(nColumn);
    case kCellList:
    case kCellEdList: return ChangeList(nColumn);
    default: return CellChange::Unchanged;
  }
}

CellChange ScreenForm::ChangeEdit(int nColumn) {
  const CFieldInfo& column = *Column(nColumn);
  CellControl& control = *Control(nColumn);
  const EntryCheck check = ValidateEntry(control.Text(), column.iType, column.iWidth, m_context.pContract);
  if (!check.bAccepted) {
    if (m_context.pUi != nullptr) m_context.pUi->Beep();
    control.Focus();
    PostMessage(check.strMessage, check.strCaption, MessageIcon::Exclamation);
    // Neither the cell nor the remembered text has changed, so the next attempt to leave checks
    // the entry again.
    return CellChange::Refused;
  }
  // The check may return the entry in another form, so the control is brought to the accepted text
  // before it is remembered.
  if (control.Text() != check.strText) control.SetText(check.strText);
  MarkShown(nColumn);
  CCellData& cell = *Cell(nColumn);
  // Compared after the check, so an entry that differs only in form from the stored value does not
  // mark the contract modified.
  if (cell.m_psz != nullptr && check.strText == cell.m_psz) return CellChange::Unchanged;
  MarkModified();
  ReplaceString(&cell.m_psz, check.strText.c_str());
  if (nColumn == m_context.nNameColumn) Host().RedrawTree();
  return CellChange::Stored;
}

CellChange ScreenForm::ChangeBool(int nColumn) {
  CCellData& cell = *Cell(nColumn);
  const int nChoice = SelectedPickIndex(nColumn);
  MarkShown(nColumn);
  if (nChoice < 0 || nChoice == cell.m_i) return CellChange::Unchanged;
  MarkModified();
  cell.m_i = static_cast<std::int16_t>(nChoice);
  // The index and the text are stored together, so both always name the same entry.
  ReplaceString(&cell.m_psz, kBoolEntries[nChoice]);
  return CellChange::Stored;
}

void ScreenForm::SelectByTypedText(int nColumn) {
  const std::string typed = TrimmedCopy(Control(nColumn)->Text().c_str(), " \t");
  // An emptied field chooses nothing, though every entry begins with the empty text.
  if (typed.empty()) return;
  const std::vector<ListEntry>& entries = m_cells[nColumn].entries;
  for (std::size_t nRow = 0; nRow < entries.size(); ++nRow) {
    // The first match wins, ignoring case: with "Adams" before "Adamson", typing "adam" picks
    // "Adams".
    if (StartsWithNoCase(entries[nRow].text.c_str(), typed)) {
      Control(nColumn)->SetCurrentRow(static_cast<int>(nRow));
      return;
    }
  }
}

CellChange ScreenForm::ChangeList(int nColumn) {
  const CFieldInfo& column = *Column(nColumn);
  CCellData& cell = *Cell(nColumn);
  int nChoice = SelectedPickIndex(nColumn);
  // -1 is left out of this test: a cell with no choice may still have new typed text, which is
  // compared further down.
  if (nChoice != -1 && nChoice == cell.m_i) {
    MarkShown(nColumn);
    return CellChange::Unchanged;
  }
  if (nChoice == -1 && IsFlagSet(column.m_wFlags, kColumnMatchTyped)) {
    SelectByTypedText(nColumn);
    nChoice = SelectedPickIndex(nColumn);
  }
  if (nChoice == -1) {
    const std::string typed = Control(nColumn)->Text();
    // Typed text that differs from the stored text only in case does not count as a change.
    if (cell.m_psz != nullptr && EqualsNoCase(cell.m_psz, typed)) {
      MarkShown(nColumn);
      return CellChange::Unchanged;
    }
  }
  MarkModified();
  ApplyLinkedChoice(nColumn, nChoice);
  return CellChange::Stored;
}

// Stores one choice in the chosen column and in each column with the same list source. Every
// column takes its own part of the entry at that index, so for pick index 3 a code column and a
// name column both draw on entry 3. An index of -1 means typed text without a matching entry.
void ScreenForm::ApplyLinkedChoice(int nColumn, int nPickIndex) {
  const CFieldInfo& chosen = *Column(nColumn);
  const CWinMeta& layer = *GetLayout();
  for (int j = 0; j < layer.GetColumnCount(); ++j) {
    const CFieldInfo& column = *layer.m_Columns.GetAt(j);
    if (j != nColumn && !SharesListSource(column, chosen)) continue;
    CCellData* pCell = Cell(j);
    CellControl* pControl = Control(j);
    if (pCell == nullptr || pControl == nullptr) continue;
    const char* pszEntry = PickEntry(j, nPickIndex);
    const std::string entryText = pszEntry != nullptr ? ListEntryPart(pszEntry, column) : "";
    std::string text;
    if (IsPickListType(column.iType)) {
      // The chosen column's control already shows the choice; only the linked ones need moving.
      if (j != nColumn) SelectPickIndex(j, nPickIndex);
      pCell->m_i = static_cast<std::int16_t>(nPickIndex);
      // Without an entry the control's own text is kept, which is how free text reaches the cell.
      text = nPickIndex == -1 ? pControl->Text() : entryText;
      if (column.iType == kCellEdList && pControl->CurrentRow() < 0 && pControl->Text() != text) pControl->SetText(text);
    } else if (column.iType == kCellText && j != nColumn) {
      // A text filled from the choice is kept from edits; a cleared choice empties it, editable.
      text = nPickIndex == -1 ? "" : entryText;
      SetFlag(&pCell->m_wFlags, kCellReadOnly, nPickIndex == -1 ? 0 : 1);
      pControl->SetReadOnly(nPickIndex != -1);
      pControl->SetText(text);
    } else {
      // Other column types must skip the store below, or their cells would be overwritten with the
      // empty text.
      continue;
    }
    ReplaceString(&pCell->m_psz, text.c_str());
    MarkShown(j);
    if (j == m_context.nNameColumn) Host().RedrawTree();
  }
}

bool ScreenForm::IsExempt() const {
  // The exemption takes both a subcontractor node and the contract's flag; other kinds of node
  // never get it.
  return m_nNodeKind == kNodeSubcontractor && IsFlagSet(m_context.pContract->m_wFlags, kContractOnlyAmountChanges);
}

bool ScreenForm::RecalcAfterChange() {
  CWinMeta& layer = *GetLayout();
  // Read before the recalculation overwrites it, so the return value can tell whether completeness
  // changed.
  const bool bWasComplete = layer.IsRowComplete(m_nNodeIndex);
  layer.RecalcComplete(m_nNodeIndex, IsExempt());
  const bool bTotalsChanged = Recalculate();
  CheckContract(m_context.pContract, false);
  return bWasComplete != layer.IsRowComplete(m_nNodeIndex) || bTotalsChanged;
}

bool ScreenForm::OnCellKillFocus(int nColumn) {
  if (GetLayout() == nullptr || Control(nColumn) == nullptr) return true;
  // Asked before anything is stored, so a refusal leaves the record as it was.
  if (!AcceptLeaving(nColumn)) return false;
  if (OnCellChanged(nColumn) == CellChange::Refused) return false;
  if (RecalcAfterChange()) Host().RedrawTree();
  return true;
}

void ScreenForm::OnCellSelChange(int nColumn) {
  if (GetLayout() == nullptr || Control(nColumn) == nullptr) return;
  // The result is not needed: the recalculation and the redraw follow even when nothing was
  // stored.
  OnCellChanged(nColumn);
  RecalcAfterChange();
  Host().RedrawTree();
}

int ScreenForm::NextTabColumn(int nCurrent) const {
  const CWinMeta* pLayer = GetLayout();
  if (pLayer == nullptr) return -1;
  // The call below needs a plain bool array, which std::vector<bool> cannot supply.
  const auto pbHasControl = std::make_unique<bool[]>(m_cells.size());
  for (std::size_t i = 0; i < m_cells.size(); ++i) pbHasControl[i] = m_cells[i].pControl != nullptr;
  // The namespace is spelled out because the member of the same name hides the free function.
  return editor::NextTabColumn(*pLayer, pbHasControl.get(), nCurrent);
}

std::string ScreenForm::ToolTipText(int nColumn) const {
  const CFieldInfo* pColumn = Column(nColumn);
  if (pColumn == nullptr) return "";
  const char* pszHelp = TextOrEmpty(pColumn->pszHelp);
  if (!m_context.bDebug) return pszHelp;
  const char* pszName = TextOrEmpty(pColumn->pszName);
  const int nId = kCellIdBase + nColumn;
  // The first call only measures, and its result leaves out the NUL. For a tip of 30 characters
  // the buffer gets 31, and pop_back then removes the NUL from the string.
  const int nSize = std::snprintf(nullptr, 0, kDebugTipFormat, pszName, nId, pszHelp);
  std::string tip(static_cast<std::size_t>(nSize) + 1, '\0');
  std::snprintf(tip.data(), tip.size(), kDebugTipFormat, pszName, nId, pszHelp);
  tip.pop_back();
  return tip;
}

}  // namespace editor
