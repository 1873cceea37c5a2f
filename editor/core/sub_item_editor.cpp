// The sub-item editor's display, entries, guards and flags.
#include "editor/core/sub_item_editor.h"

#include "contract/checks/contract_check.h"
#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/number_text.h"
#include "contract/helpers/scratch_buffers.h"
#include "contract/helpers/string_helpers.h"
#include "editor/core/record_text.h"
#include "editor/core/sub_item_grid.h"
#include "report/evaluator/evaluator.h"

namespace editor {
namespace {

// Keeps one contract item's sub-item and the fields of its form in step. Attach chooses the
// subcontractor and SetItemRow the item; the handlers then work on the sub-item those two
// identify, found anew by line number. A number handler compares its field with the text last
// shown, evaluates the entry, may refuse it against the original quantity, stores it and ends in
// Refresh. Refresh sets the flags, recalculates the totals and shows everything again, which also
// renews the remembered texts. Attach has to come before SetItemRow, because the item is taken
// from the attached contract.
constexpr char kPartialUnit[] = "PART";
// Over-commitment after an edit allows for rounding; showing a selected item does not.
constexpr double kEditTolerance = -0.01;
// Used both for the original quantity in the error message and for the old quantity put back into
// the field.
constexpr int kFloorDecimals = 3;
constexpr int kExtensionRestoreDecimals = 2;
constexpr int kEntryFields[] = {kIdQuantity, kIdUnitPrice, kIdExtension, kIdNotes, kIdACol};


// A missing value is never below the limit, so a remaining quantity that cannot be determined
// raises no over-commitment flag.
bool Below(double value, double limit) { return HasValue(value) && value < limit; }

double Product(double a, double b) { return HasValue(a) && HasValue(b) ? a * b : NoValue(); }

// The quantity an extension implies at the unit price: 0 without a positive price.
double ImpliedQuantity(double extension, double unitPrice) {
  // A missing price gives no value, while a price of 0 gives 0 and avoids the division. An
  // extension of 500 at a price of 20 implies 25.
  if (!HasValue(extension) || !HasValue(unitPrice)) return NoValue();
  return unitPrice > 0 ? extension / unitPrice : 0;
}

// Two missing values count as equal and a missing one differs from any number, so clearing a
// quantity is a change.
bool Differs(double a, double b) { return HasValue(a) != HasValue(b) || (HasValue(a) && a != b); }

}  // namespace

// A missing contract, layer or row leaves the later pointers null, and the handlers then do
// nothing because GetSubItem finds nothing. The vendor name is written here because ShowItem does
// not touch that field.
void SubItemEditor::Attach(CContract* pContract, int nRowIndex) {
  m_pContract = pContract;
  const CWinMeta* pLayer = pContract != nullptr ? pContract->GetWinMeta() : nullptr;
  m_pSubcontract = pLayer != nullptr && nRowIndex >= 0 ? pLayer->m_Rows.GetAt(nRowIndex) : nullptr;
  m_pParent = m_pSubcontract != nullptr ? m_pSubcontract->GetParent() : nullptr;
  m_form.SetText(kIdVendor, m_pSubcontract != nullptr ? TextOrEmpty(m_pSubcontract->GetName()) : "");
  // Visibility of the partial box is decided only here, so a change of this contract flag shows
  // after the next Attach.
  m_form.Show(kIdPartialItem, pContract == nullptr || !IsFlagSet(pContract->m_wFlags, kContractHidePartialItems));
  ShowItem();
}

// Looked up on each call instead of being kept, so adding or removing a sub-item needs no pointer
// brought up to date. A result other than null also means that contract, subcontractor and item
// are set, which the handlers rely on.
CSubItem* SubItemEditor::GetSubItem() const {
  if (m_pSubcontract == nullptr || m_pItem == nullptr) return nullptr;
  return m_pSubcontract->FindSubItem(m_pItem->pszLineNumber);
}

void SubItemEditor::SetItemRow(int nIndex) {
  m_nItemRow = nIndex;
  m_pItem = m_pContract != nullptr ? ItemAt(*m_pContract, nIndex) : nullptr;
  // Sections cannot be assigned, so they end in the same state as no row: index -1 and a null
  // item.
  if (m_pItem == nullptr || IsFlagSet(m_pItem->m_wFlags, kItemSection)) {
    m_nItemRow = -1;
    m_pItem = nullptr;
  }
  // Showing an item tests against exactly 0: a remaining quantity of -0.005 is marked here, though
  // UpdateSubItemFlags would let it pass. The invalid and complete flags are left as they were,
  // and the contract is not marked as modified.
  if (CSubItem* pSubItem = GetSubItem()) {
    const double remaining = m_pContract->GetRemainingQuantity(m_pItem, m_pParent, NoValueOperands::kSpreads);
    SetFlag(&pSubItem->m_wFlags, kSubItemOverQuantity, Below(remaining, 0) ? 1 : 0);
    if (IsFlagSet(m_pContract->m_wFlags, kContractLimitSubItemCost)) {
      const double amount = m_pContract->GetRemainingAmount(m_pItem, m_pParent, NoValueOperands::kSpreads);
      SetFlag(&pSubItem->m_wFlags, kSubItemOverAmount, Below(amount, 0) ? 1 : 0);
    }
  }
  ShowItem();
}

bool SubItemEditor::ShowItemHeader() {
  m_form.Enable(kIdSubcontractItem, m_pItem != nullptr);
  if (m_pItem == nullptr) {
    // With no item GetSubItem returns null, so EnableEntry locks the fields without asking
    // IsProtected, which needs a contract.
    EnableEntry(false);
    ClearFields();
    return false;
  }
  m_form.SetText(kIdLineNumber, TextOrEmpty(m_pItem->pszLineNumber));
  m_form.SetText(kIdItemNumber, TextOrEmpty(m_pItem->pszItemNumber));
  m_form.SetText(kIdAltCode, TextOrEmpty(m_pItem->pszAltCode));
  m_form.SetText(kIdDescription, TextOrEmpty(m_pItem->pszShortDescription));
  m_form.SetText(kIdUnit, TextOrEmpty(m_pItem->pszUnit));
  return true;
}

void SubItemEditor::ClearFields() {
  for (int nId : {kIdLineNumber, kIdItemNumber, kIdAltCode, kIdDescription, kIdUnit}) m_form.SetText(nId, "");
  // The remembered texts are emptied with the fields, so that FieldChanged does not take the
  // blanks for an entry.
  for (int nId : kEntryFields) {
    m_form.SetText(nId, "");
    m_shownTexts[nId].clear();
  }
  m_form.SetChecked(kIdSubcontractItem, false);
  m_form.SetChecked(kIdPartialItem, false);
  m_form.Show(kIdOverMark, false);
}

// Both flags are needed: a sub-item from Tarnhold may still be unticked in a contract that does
// not restrict changes to amounts.
bool SubItemEditor::IsProtected(const CSubItem& subItem) const {
  return IsFlagSet(m_pContract->m_wFlags, kContractOnlyAmountChanges) &&
         IsFlagSet(subItem.m_wFlags, kSubItemFromTarnhold);
}

// The formatted text is remembered, not the value. Leaving a field untouched therefore never
// writes the rounded display back: a stored 2.3456 shown as 2.35 stays 2.3456.
void SubItemEditor::ShowNumber(int nId, double value, NumberField field, bool bMoney) {
  const std::string text = FormatContractNumber(*m_pContract, value, field, bMoney);
  m_form.SetText(nId, text);
  m_shownTexts[nId] = text;
}

void SubItemEditor::ShowItem() {
  if (!ShowItemHeader()) return;
  const CSubItem* pSubItem = GetSubItem();
  m_form.SetChecked(kIdSubcontractItem, pSubItem != nullptr);
  // Has to follow ShowItemHeader, which enables the assignment box for any item.
  if (pSubItem != nullptr && IsProtected(*pSubItem)) {
    m_form.Enable(kIdSubcontractItem, false);
    m_form.Enable(kIdPartialItem, false);
  }
  m_form.SetChecked(kIdPartialItem, pSubItem != nullptr && IsFlagSet(pSubItem->m_wFlags, kSubItemPartial));

  double quantity = 0;
  double unitPrice = 0;
  double aCol = 0;
  double extension = 0;
  const CSubItem* pParentItem = m_pParent != nullptr ? m_pParent->FindSubItem(m_pItem->pszLineNumber) : nullptr;
  // The sub-item's own values come first, then those of the parent's sub-item, then the contract
  // item's. Without a sub-item of its own the numbers are only displayed, since EnableEntry leaves
  // the fields read-only.
  if (pSubItem != nullptr || pParentItem != nullptr) {
    const CSubItem& shown = pSubItem != nullptr ? *pSubItem : *pParentItem;
    quantity = shown.m_fQuan;
    unitPrice = shown.m_fUP;
    aCol = shown.m_fDBEPayAmount;
    extension = shown.m_fExt;
  } else {
    quantity = m_pContract->GetRemainingQuantity(m_pItem, nullptr, NoValueOperands::kSpreads);
    unitPrice = m_pItem->fUnitPrice;
    aCol = m_pItem->fUnitPrice2;
    extension = m_pItem->fExtension;
  }
  ShowNumber(kIdQuantity, quantity, NumberField::Quantity, false);
  ShowNumber(kIdUnitPrice, unitPrice, NumberField::UnitPrice, true);
  ShowNumber(kIdACol, aCol, NumberField::UnitPrice, true);
  ShowNumber(kIdExtension, extension, NumberField::Extension, true);
  const std::string notes = pSubItem != nullptr ? pSubItem->m_strRemarks : std::string();
  m_form.SetText(kIdNotes, notes);
  m_shownTexts[kIdNotes] = notes;
  EnableEntry(pSubItem != nullptr);

  if (pSubItem == nullptr) {
    m_form.Show(kIdOverMark, false);
    return;
  }
  const std::uint16_t wFlags = pSubItem->m_wFlags;
  // One mark has to stand for up to three flags: invalid quantity wins over quantity, and quantity
  // over price. The price text is also what remains when no flag is set, but the mark is then
  // hidden.
  m_form.SetText(kIdOverMark, IsFlagSet(wFlags, kSubItemInvalidQuantity) ? kInvalidQuantityMark
                              : IsFlagSet(wFlags, kSubItemOverQuantity)  ? kQuantityOverMark
                                                                         : kPriceOverMark);
  m_form.Show(kIdOverMark, IsFlagSet(wFlags, kSubItemOverQuantity) || IsFlagSet(wFlags, kSubItemOverAmount) ||
                               IsFlagSet(wFlags, kSubItemInvalidQuantity));
}

void SubItemEditor::EnableEntry(bool bOn) {
  for (int nId : kEntryFields) m_form.SetReadOnly(nId, !bOn);
  const CSubItem* pSubItem = GetSubItem();
  m_form.Enable(kIdPartialItem, bOn && !(pSubItem != nullptr && IsProtected(*pSubItem)));
}

// A field that was never given a text is compared with an empty one.
bool SubItemEditor::FieldChanged(int nId) const {
  const auto shown = m_shownTexts.find(nId);
  return m_form.Text(nId) != (shown != m_shownTexts.end() ? shown->second : std::string());
}

double SubItemEditor::ReadAmount(int nId, int nDecimals) const {
  // The text is cut to fit the scratch size before evaluation. RemoveChars works on the raw buffer
  // and cannot change the string's length, so the evaluator gets the C string. "$1,250.50" is
  // evaluated as 1250.50.
  std::string text = m_form.Text(nId).substr(0, kScratchSize - 1);
  RemoveChars(text.data(), "$,");
  const double value = EvalExpression(text.c_str());
  return nDecimals >= 0 ? RoundToDecimals(value, nDecimals) : value;
}

// The tolerance absorbs rounding: -0.005 remaining is accepted, -0.02 is over-committed. Without
// the cost limit the stored over-amount flag is not touched and does not count against
// completeness. The row's own state is recalculated even when no sub-item is found, as after a
// removal.
void SubItemEditor::UpdateSubItemFlags() {
  if (CSubItem* pSubItem = GetSubItem()) {
    const double remaining = m_pContract->GetRemainingQuantity(m_pItem, m_pParent, NoValueOperands::kSpreads);
    const bool bOverQuantity = Below(remaining, kEditTolerance);
    // A missing, zero or negative quantity is invalid.
    const bool bInvalid = !(HasValue(pSubItem->m_fQuan) && pSubItem->m_fQuan > 0);
    bool bOverAmount = false;
    if (IsFlagSet(m_pContract->m_wFlags, kContractLimitSubItemCost)) {
      const double amount = m_pContract->GetRemainingAmount(m_pItem, m_pParent, NoValueOperands::kSpreads);
      bOverAmount = Below(amount, kEditTolerance);
      SetFlag(&pSubItem->m_wFlags, kSubItemOverAmount, bOverAmount ? 1 : 0);
    }
    SetFlag(&pSubItem->m_wFlags, kSubItemOverQuantity, bOverQuantity ? 1 : 0);
    SetFlag(&pSubItem->m_wFlags, kSubItemInvalidQuantity, bInvalid ? 1 : 0);
    // All four numbers must be present, the A Col amount included, before the sub-item can be
    // complete.
    const bool bValues = HasValue(pSubItem->m_fQuan) && HasValue(pSubItem->m_fUP) &&
                         HasValue(pSubItem->m_fDBEPayAmount) && HasValue(pSubItem->m_fExt);
    SetFlag(&pSubItem->m_wFlags, kSubItemComplete, bValues && !bOverQuantity && !bOverAmount && !bInvalid ? 1 : 0);
  }
  if (m_pSubcontract != nullptr)
    m_pSubcontract->RecalcSubItemsComplete(*m_pContract->GetWinMeta(),
                                           IsFlagSet(m_pContract->m_wFlags, kContractOnlyAmountChanges));
}

void SubItemEditor::MarkModified() { SetFlag(&m_pContract->m_wFlags, kContractModified, 1); }

void SubItemEditor::RecalcTotals() {
  CalcSubcontractTotals(m_pContract);
  // Only to keep the bid-errors mark current; nothing is collected or shown.
  CheckContract(m_pContract, false);
}

// The flags have to be set before ShowItem, which picks the over mark from them, and before the
// grid row is redrawn, whose error column reads the complete flag.
void SubItemEditor::Refresh() {
  UpdateSubItemFlags();
  RecalcTotals();
  ShowItem();
  m_form.RedrawItemRow(m_nItemRow);
  m_form.RedrawTree();
}

void SubItemEditor::AddSubItem() {
  if (m_pSubcontract == nullptr || m_pItem == nullptr) return;
  // Asked before the sub-item is added, so the new one cannot count against itself. With 40 left
  // at a price of 12.5 it starts with an extension of 500; with -3 left it starts at 0, which
  // Refresh then flags as invalid.
  const double remaining = m_pContract->GetRemainingQuantity(m_pItem, m_pParent, NoValueOperands::kSpreads);
  const double quantity = !HasValue(remaining) ? NoValue() : remaining >= 0 ? remaining : 0;
  const CSubItem* pParentItem = m_pParent != nullptr ? m_pParent->FindSubItem(m_pItem->pszLineNumber) : nullptr;
  const double unitPrice = pParentItem != nullptr ? pParentItem->m_fUP : m_pItem->fUnitPrice;
  CSubItem* pSubItem = m_pSubcontract->AddSubItem(m_pItem->pszLineNumber);
  pSubItem->m_fQuan = quantity;
  pSubItem->m_fUP = unitPrice;
  pSubItem->m_fExt = Product(unitPrice, quantity);
  pSubItem->m_strUnitType = TextOrEmpty(m_pItem->pszUnit);
  MarkModified();
}

bool SubItemEditor::RemoveSubItem() {
  if (m_pSubcontract == nullptr || m_pItem == nullptr) return false;
  // The line number belongs to the contract item, not to the sub-item, so it can still be used
  // after the removal.
  const char* pszLine = m_pItem->pszLineNumber;
  // All rows below are checked before anything is removed, so a refusal leaves the contract
  // unchanged. The row's own sub-item is not tested here: ShowItem disables its box and the grid's
  // SetCell turns the change down earlier.
  for (const CSubcontract* pRow : m_pContract->GetDescendantsHolding(pszLine, m_pSubcontract)) {
    if (IsProtected(*pRow->FindSubItem(pszLine))) {
      if (m_pUi != nullptr) m_pUi->ShowMessage(kProtectedBelowText, "", MessageIcon::Exclamation);
      return false;
    }
  }
  m_pSubcontract->RemoveSubItem(pszLine);
  const bool bSkipTarnhold = IsFlagSet(m_pContract->m_wFlags, kContractOnlyAmountChanges);
  // Refresh recalculates only the attached subcontractor, so the rows below that lost the item are
  // brought up to date here.
  for (CSubcontract* pRow : m_pContract->RemoveSubItemFromDescendants(pszLine, m_pSubcontract))
    pRow->RecalcSubItemsComplete(*m_pContract->GetWinMeta(), bSkipTarnhold);
  MarkModified();
  return true;
}

// Asking for the state that already holds succeeds without marking the contract as modified.
// Refresh also runs after a refused removal, and that puts the tick back into the box.
bool SubItemEditor::SetAssigned(bool bAssign) {
  if (m_pItem == nullptr || bAssign == (GetSubItem() != nullptr)) return true;
  bool bDone = true;
  if (bAssign)
    AddSubItem();
  else
    bDone = RemoveSubItem();
  Refresh();
  return bDone;
}

void SubItemEditor::OnSubcontractItem() { SetAssigned(m_form.IsChecked(kIdSubcontractItem)); }

void SubItemEditor::OnPartialItem() {
  CSubItem* pSubItem = GetSubItem();
  if (pSubItem == nullptr) return;
  const bool bPartial = m_form.IsChecked(kIdPartialItem);
  SetFlag(&pSubItem->m_wFlags, kSubItemPartial, bPartial ? 1 : 0);
  // Clearing the box restores the contract item's unit, not whatever unit the sub-item had before.
  pSubItem->m_strUnitType = bPartial ? kPartialUnit : TextOrEmpty(m_pItem->pszUnit);
  MarkModified();
  Refresh();
}

// Only a changed quantity is tested, so one already below the floor does not block leaving the
// field. With an original of 100, 99.5 is refused and 100 is accepted. Without an original there
// is no floor.
bool SubItemEditor::FloorRefuses(const CSubItem& subItem, double quantity) const {
  if (!Differs(quantity, subItem.m_fQuan) || !IsFlagSet(subItem.m_wFlags, kSubItemFromTarnhold) ||
      !IsFlagSet(m_pContract->m_wFlags, kContractAmountFloor) || !HasValue(subItem.m_fOrigQuan))
    return false;
  // A quantity without a value is no more above the floor than a lower one.
  return !HasValue(quantity) || subItem.m_fOrigQuan > quantity;
}

// Needs an existing sub-item. The message is only stored and posted, because the focus is still
// changing; OnQuantityError shows it later. The old text is remembered too, so leaving the field
// again counts as no change.
void SubItemEditor::RefuseQuantity(const char* pszText, int nId, const std::string& strOld) {
  m_strQuantityError = pszText + FixedText(GetSubItem()->m_fOrigQuan, kFloorDecimals);
  m_form.PostQuantityError();
  m_form.SetText(nId, strOld);
  m_shownTexts[nId] = strOld;
  m_form.Focus(nId);
}

bool SubItemEditor::OnQuantityKillFocus() {
  CSubItem* pSubItem = GetSubItem();
  if (pSubItem == nullptr || !FieldChanged(kIdQuantity)) return true;
  double quantity = ReadAmount(kIdQuantity, DecimalsOf(*m_pContract, NumberField::Quantity));
  // Tested before the zero rule below, so entering 0 is refused on a row with a positive floor
  // instead of being turned into a missing quantity.
  if (FloorRefuses(*pSubItem, quantity)) {
    RefuseQuantity(kQuantityFloorText, kIdQuantity, FixedText(pSubItem->m_fQuan, kFloorDecimals));
    return false;
  }
  // Zero and negative entries are stored as no value, which makes the extension missing as well
  // and the sub-item invalid.
  if (HasValue(quantity) && quantity <= 0) {
    m_form.SetText(kIdQuantity, "");
    quantity = NoValue();
  }
  pSubItem->m_fQuan = quantity;
  pSubItem->m_fExt = Product(quantity, pSubItem->m_fUP);
  MarkModified();
  Refresh();
  return true;
}

bool SubItemEditor::OnExtensionKillFocus() {
  CSubItem* pSubItem = GetSubItem();
  if (pSubItem == nullptr || !FieldChanged(kIdExtension)) return true;
  const double extension = ReadAmount(kIdExtension, DecimalsOf(*m_pContract, NumberField::Extension));
  // The floor applies to the quantity the new extension implies, even when that quantity is not
  // stored. At a price of 20 an extension of 500 implies 25, refused if the original was 30.
  const double implied = ImpliedQuantity(extension, pSubItem->m_fUP);
  if (FloorRefuses(*pSubItem, implied)) {
    RefuseQuantity(kExtensionFloorText, kIdExtension, FixedText(pSubItem->m_fExt, kExtensionRestoreDecimals));
    return false;
  }
  pSubItem->m_fExt = extension;
  // Only under the cost limit does the quantity follow the extension. Otherwise the entered
  // extension stands beside the old quantity and need not equal quantity times price.
  if (IsFlagSet(m_pContract->m_wFlags, kContractLimitSubItemCost)) pSubItem->m_fQuan = implied;
  MarkModified();
  Refresh();
  return true;
}

// The quantity stays as it is, so there is no floor to test and the focus may always leave.
bool SubItemEditor::OnUnitPriceKillFocus() {
  CSubItem* pSubItem = GetSubItem();
  if (pSubItem == nullptr || !FieldChanged(kIdUnitPrice)) return true;
  pSubItem->m_fUP = ReadAmount(kIdUnitPrice, DecimalsOf(*m_pContract, NumberField::UnitPrice));
  pSubItem->m_fExt = Product(pSubItem->m_fQuan, pSubItem->m_fUP);
  MarkModified();
  Refresh();
  return true;
}

bool SubItemEditor::OnAColKillFocus() {
  CSubItem* pSubItem = GetSubItem();
  if (pSubItem == nullptr || !FieldChanged(kIdACol)) return true;
  pSubItem->m_fDBEPayAmount = ReadAmount(kIdACol, DecimalsOf(*m_pContract, NumberField::Extension));
  MarkModified();
  Refresh();
  return true;
}

// Compares with the record itself, not with the text last shown. Notes play no part in the
// sub-item's flags, so the flags and totals are not recalculated, but the contract check still
// runs.
void SubItemEditor::OnNotesKillFocus() {
  CSubItem* pSubItem = GetSubItem();
  if (pSubItem == nullptr) return;
  const std::string notes = m_form.Text(kIdNotes);
  if (notes == pSubItem->m_strRemarks) return;
  pSubItem->m_strRemarks = notes;
  MarkModified();
  CheckContract(m_pContract, false);
  ShowItem();
  m_form.RedrawItemRow(m_nItemRow);
  m_form.RedrawTree();
}

void SubItemEditor::OnQuantityError() {
  if (m_pUi != nullptr) m_pUi->ShowMessage(m_strQuantityError, kQuantityErrorCaption, MessageIcon::Exclamation);
}

}  // namespace editor
