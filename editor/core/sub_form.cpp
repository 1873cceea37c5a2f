// The subcontractor record form's logic.
#include "editor/core/sub_form.h"

#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/number_text.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/contract.h"
#include "editor/core/cell_types.h"
#include "editor/core/entry_validation.h"
#include "editor/core/generated_cells.h"
#include "editor/core/list_cells.h"

#include <cstring>
#include <set>
#include <string_view>

namespace editor {
namespace {

// The original and stored amounts in the amount message and the restored cell.
constexpr int kAmountDecimals = 3;
constexpr char kBlanks[] = " \t";

// The column's type is checked first, so a column of another type never matches by its list name.
// Case is ignored.
bool HasListName(const CFieldInfo& column, const char* pszName) {
  return IsPickListType(column.iType) && EqualsNoCase(ListNameOf(column.pszListSource).c_str(), pszName);
}

// The trimmed work-type codes of a vendor entry from the 1-based start column on.
std::set<std::string> WorkTypeCodes(const char* pszVendorEntry, int nStartColumn) {
  std::set<std::string> codes;
  // An empty set means "no narrowing" to ApplyVendorChoice, so a missing entry or a start column
  // of 0 or less leaves the work types unfiltered.
  if (pszVendorEntry == nullptr || nStartColumn <= 0) return codes;
  const std::string_view entry(pszVendorEntry);
  // The column counts from 1 and the index from 0: start column 5 begins at index 4. A start past
  // the end yields no codes, and a last piece shorter than a code is still taken.
  for (std::size_t nAt = nStartColumn - 1; nAt < entry.size(); nAt += kWorkTypeCodeLength) {
    const std::string code = TrimmedCopy(std::string(entry.substr(nAt, kWorkTypeCodeLength)).c_str(), kBlanks);
    // A run of blanks names no work type.
    if (!code.empty()) codes.insert(code);
  }
  return codes;
}

}  // namespace

// A missing record gives the same empty text as a complete one, so only an existing incomplete row
// gets the banner.
std::string SubForm::BannerText() const {
  const CSubcontract* pRecord = GetRecord();
  return pRecord != nullptr && !IsFlagSet(pRecord->m_wFlags, kSubComplete) ? kIncompleteBanner : "";
}

void SubForm::UpdateBanner() const { Host().SetBanner(BannerText()); }

// The lock is set in both directions, so the amount becomes editable again once the row no longer
// uses sub-items.
void SubForm::LockAmountByItems() {
  CellControl* pAmount = Control(kAmountColumn);
  const CSubcontract* pRecord = GetRecord();
  if (pAmount != nullptr && pRecord != nullptr) pAmount->SetReadOnly(pRecord->UsesSubItems(true));
}

// Needs a contract, a layer and a record, which ShowRecord checks before calling. Every control
// handled is set either way, so no lock is left over from the row shown before.
void SubForm::ApplyLocks() {
  const CSubcontract& record = *GetRecord();
  // The whole row is locked only when the contract's flag and the record's flag are both set;
  // otherwise each cell's own read-only flag decides.
  const bool bLocked = IsFlagSet(Contract()->m_wFlags, kContractOnlyAmountChanges) &&
                       IsFlagSet(record.m_wFlags, kSubFromTarnhold);
  const CWinMeta& layer = *GetLayout();
  for (int i = 0; i < layer.GetColumnCount(); ++i) {
    CellControl* pControl = Control(i);
    // The amount is left out because LockAmountByItems sets its state, which this loop would
    // overwrite. The remarks are not touched by either lock.
    if (pControl == nullptr || i == kRemarksColumn || i == kAmountColumn) continue;
    const CCellData* pCell = Cell(i);
    const bool bBlocked = bLocked || (pCell != nullptr && IsFlagSet(pCell->m_wFlags, kCellReadOnly));
    const int nType = layer.m_Columns.GetAt(i)->iType;
    if (IsEditType(nType)) pControl->SetReadOnly(bBlocked);
    if (IsListType(nType)) pControl->SetEnabled(!bBlocked);
  }
}

void SubForm::ShowRecord(int nRow) {
  // With -1 the node index stays and the cells are not shown anew; only the locks, totals and
  // lists below are brought up to date.
  if (nRow != -1) {
    SetNodeIndex(nRow);
    RefreshAllCells();
  }
  if (Contract() == nullptr || GetLayout() == nullptr || GetRecord() == nullptr) return;
  LockAmountByItems();
  ApplyLocks();
  Recalculate();
  // The vendor shown narrows the work types, and a row without one shows them all, whatever the
  // row shown before had; showing stores nothing.
  const CFieldInfo* pVendor = Column(kVendorIdColumn);
  if (pVendor != nullptr && Control(kVendorIdColumn) != nullptr && HasListName(*pVendor, kVendorListName)) {
    // Without a vendor the index is -1, which has no pick entry, so no codes result and the lists
    // are filled whole.
    ApplyVendorChoice(kVendorIdColumn, SelectedPickIndex(kVendorIdColumn));
  }
  const CWinMeta& layer = *GetLayout();
  for (int j = 0; j < layer.GetColumnCount(); ++j) {
    const CCellData* pCell = Cell(j);
    if (Control(j) == nullptr || pCell == nullptr || !HasListName(*layer.m_Columns.GetAt(j), kWorkTypeListName)) continue;
    // The selection is taken from the cell, since the narrowing only put back what the control had
    // selected. If the stored work type was filtered out, nothing is selected but the cell keeps
    // its value; marking it as shown keeps a later focus change from storing that.
    SelectPickIndex(j, pCell->m_i);
    MarkShown(j);
  }
}

bool SubForm::Recalculate() {
  if (Contract() == nullptr || GetLayout() == nullptr) return false;
  // The state must be read before the totals are calculated, as the result is the comparison of
  // before and after. The banner likewise waits for the new totals, because it reads the record's
  // complete flag.
  const bool bWasComplete = AllSubcontractsComplete(Contract());
  CalcSubcontractTotals(Contract());
  Host().RepaintForm();
  UpdateBanner();
  return bWasComplete != AllSubcontractsComplete(Contract());
}

CellChange SubForm::OnCellChanged(int nColumn) {
  // The base class checks and stores first; the follow-ups below run only for a stored choice in a
  // pick list. Testing for Stored first also keeps the column pointer from being used when nothing
  // was stored.
  const CellChange change = ScreenForm::OnCellChanged(nColumn);
  const CFieldInfo* pColumn = Column(nColumn);
  if (change != CellChange::Stored || !IsPickListType(pColumn->iType)) return change;
  const int nChoice = SelectedPickIndex(nColumn);
  if (nChoice == -1) return change;
  if (HasListName(*pColumn, kSubTypeListName)) {
    CSubcontract& record = *GetRecord();
    const std::string_view entry = [&] {
      const char* pszEntry = PickEntry(nColumn, nChoice);
      return std::string_view(pszEntry != nullptr ? pszEntry : "");
    }();
    // The entry's first two characters are switches, the first for sub-items and the second for
    // this one. An entry beginning "10" turns sub-items on and this off, "01" the reverse; a
    // missing character counts as off.
    record.SetUsesSixty(entry.size() > 1 && entry[1] == '1');
    Host().SetUsesSubItems(NodeIndex(), !entry.empty() && entry[0] == '1');
    if (Control(kAmountColumn) != nullptr) {
      // The totals are calculated before the amount is shown, so the control gets the cell's value
      // under the new type. The lock follows the sub-item switch because it depends on it.
      CalcSubcontractTotals(Contract());
      ShowCell(kAmountColumn);
      LockAmountByItems();
    }
  } else if (HasListName(*pColumn, kVendorListName)) {
    ApplyVendorChoice(nColumn, nChoice);
  }
  return change;
}

void SubForm::ApplyVendorChoice(int nColumn, int nPickIndex) {
  const std::set<std::string> codes = WorkTypeCodes(PickEntry(nColumn, nPickIndex), Contract()->iWorkTypeFilterStartColumn);
  const CWinMeta& layer = *GetLayout();
  for (int j = 0; j < layer.GetColumnCount(); ++j) {
    if (Control(j) == nullptr || !HasListName(*layer.m_Columns.GetAt(j), kWorkTypeListName)) continue;
    // The selection is saved first because refilling the list and showing the cell may both change
    // it.
    const int nRemembered = SelectedPickIndex(j);
    FillList(j);
    ShowCell(j);
    // A vendor that names no codes keeps the full list; filtering by an empty set would remove
    // every entry.
    if (!codes.empty()) {
      KeepEntries(j, [&](const ListEntry& entry) {
        // The code is read from the whole pick-list entry, not from the listed text, and trimmed
        // like the vendor's codes so that padding does not prevent a match.
        const char* pszWorkType = PickEntry(j, entry.nPickIndex);
        const std::string code(std::string_view(pszWorkType != nullptr ? pszWorkType : "").substr(0, kWorkTypeCodeLength));
        return codes.contains(TrimmedCopy(code.c_str(), kBlanks));
      });
    }
    // A work type the vendor does not offer is no longer listed, which leaves no selection.
    // Marking the result as shown makes the narrowing count as display, not as a change by the
    // user.
    SelectPickIndex(j, nRemembered);
    MarkShown(j);
  }
}

// Refuses an amount below the recorded original one when both the record's and the contract's flag
// call for that floor. With an original of 500 and 600 stored, 450 is refused and 600 put back,
// while 500 passes because only smaller values fail.
bool SubForm::AcceptLeaving(int nColumn) {
  CellControl* pAmount = Control(kAmountColumn);
  CSubcontract* pRecord = GetRecord();
  if (nColumn != kAmountColumn || pAmount == nullptr || pRecord == nullptr || IsAsShown(kAmountColumn)) return true;
  // The entry is read as the number check would store it; what the check refuses, it reports.
  const CFieldInfo& column = *Column(kAmountColumn);
  const EntryCheck check = ValidateEntry(pAmount->Text(), column.iType, column.iWidth, Contract());
  // True lets the change go on to the regular check, which refuses the entry with its own message.
  if (!check.bAccepted) return true;
  const char* pszOriginal = pRecord->GetOrigAmount();
  if (IsBlank(pszOriginal)) return true;  // nothing recorded, no floor
  const double entered = TypedAmountText(check.strText.c_str());
  const double stored = TypedAmount(*pRecord);
  const double original = TypedAmountText(pszOriginal);
  // An amount equal to the stored one passes even below the floor, so a row that is already too
  // low can be left without a message.
  if (entered == stored || !IsFlagSet(pRecord->m_wFlags, kSubFromTarnhold) ||
      !IsFlagSet(Contract()->m_wFlags, kContractAmountFloor) || entered >= original) {
    return true;
  }
  PostMessage(kAmountErrorText + FixedText(original, kAmountDecimals), kAmountErrorCaption, MessageIcon::Exclamation);
  pAmount->SetText(FixedText(stored, kAmountDecimals));
  // The restored text counts as shown, so leaving the cell again without typing passes at the
  // first test. The focus is taken back because a refused column keeps it.
  MarkShown(kAmountColumn);
  pAmount->Focus();
  return false;
}

}  // namespace editor
