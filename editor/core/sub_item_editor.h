// The sub-item editor: the item of the sub-item grid's current row, whether it is assigned to the
// subcontractor and with what quantity, unit price, A Col amount, extension and notes. Each edit is
// written into the sub-item when its field loses the focus; Tarnhold quantities can be kept from
// falling below their original; over-commitment against the item (or the parent's share) is marked.
#pragma once

#include "contract/records/contract.h"
#include "editor/core/contract_numbers.h"
#include "editor/core/ui_services.h"

#include <map>
#include <string>

namespace editor {

// Controls of the editor's form.
inline constexpr int kIdSubcontractItem = 1082;
inline constexpr int kIdPartialItem = 1128;
inline constexpr int kIdVendor = 1008;
inline constexpr int kIdLineNumber = 1000;
inline constexpr int kIdItemNumberLabel = 1127;
inline constexpr int kIdItemNumber = 1001;
inline constexpr int kIdAltCode = 1009;
inline constexpr int kIdDescription = 1005;
inline constexpr int kIdQuantity = 1002;
inline constexpr int kIdUnit = 1006;
inline constexpr int kIdOverMark = 1119;
inline constexpr int kIdUnitPrice = 1007;
inline constexpr int kIdTotalLabel = 1012;
inline constexpr int kIdExtension = 1004;
inline constexpr int kIdACol = 1010;
inline constexpr int kIdNotes = 1069;

inline constexpr char kQuantityErrorCaption[] = "Quantity Error";
inline constexpr char kQuantityFloorText[] =
    "The quantity entered must be greater than the original quantity as entered in Tarnhold, which is ";
inline constexpr char kExtensionFloorText[] =
    "Changing the extended amount to this value will result in an invalid quantity lower than the "
    "original quantity as entered in Tarnhold, which is ";
inline constexpr char kProtectedBelowText[] =
    "The item cannot be taken from this subcontractor: a subcontractor below it holds the item as "
    "taken over from Tarnhold.";
inline constexpr char kInvalidQuantityMark[] = "<invalid quantity>";
inline constexpr char kQuantityOverMark[] = "<Qty over committed>";
inline constexpr char kPriceOverMark[] = "<Price over committed>";

// What the editor asks of its form. Texts are the program's bytes.
class SubItemForm {
 public:
  virtual ~SubItemForm() = default;
  virtual std::string Text(int nId) const = 0;
  virtual void SetText(int nId, const std::string& strText) = 0;
  virtual bool IsChecked(int nId) const = 0;
  virtual void SetChecked(int nId, bool bChecked) = 0;
  virtual void Enable(int nId, bool bEnable) = 0;
  virtual void SetReadOnly(int nId, bool bReadOnly) = 0;
  virtual void Show(int nId, bool bShow) = 0;
  virtual void Focus(int nId) = 0;
  // Shows the quantity error once the focus change is over.
  virtual void PostQuantityError() = 0;
  // Redraws the grid row of the contract item.
  virtual void RedrawItemRow(int nItem) = 0;
  // Repaints the contract tree at once.
  virtual void RedrawTree() = 0;
};

class SubItemEditor {
 public:
  // Messages go to the services; none shows none.
  SubItemEditor(SubItemForm& form, UiServices* pUi) : m_form(form), m_pUi(pUi) {}

  // The contract and the subcontractor of the prime layer's row; the form shows the name and
  // no item yet.
  void Attach(CContract* pContract, int nRowIndex);
  // The grid's current row shows this contract item (a section row or -1: none).
  void SetItemRow(int nIndex);
  // Assigns or unassigns the item shown, as ticking or clearing its box does; false when the
  // removal is refused.
  bool SetAssigned(bool bAssign);

  // The form's notifications. A focus handler answers false when it refused the entry and put
  // the old value back; the focus then stays in the field.
  void OnSubcontractItem();
  void OnPartialItem();
  bool OnQuantityKillFocus();
  bool OnUnitPriceKillFocus();
  bool OnAColKillFocus();
  bool OnExtensionKillFocus();
  void OnNotesKillFocus();
  // The message a refused quantity left, shown by the form after the focus change.
  void OnQuantityError();

  CSubItem* GetSubItem() const;
  int ItemRow() const { return m_nItemRow; }
  const std::string& QuantityError() const { return m_strQuantityError; }

  // Shows the item and its sub-item (or what it would take) in the form.
  void ShowItem();
  // The sub-item's over-commitment, invalid-quantity and complete flags, then the row's.
  void UpdateSubItemFlags();

 private:
  bool ShowItemHeader();
  void EnableEntry(bool bOn);
  void ClearFields();
  void ShowNumber(int nId, double value, NumberField field, bool bMoney);
  // The field's text differs from what the form was last given.
  bool FieldChanged(int nId) const;
  double ReadAmount(int nId, int nDecimals) const;
  // A Tarnhold quantity may not fall below its original here.
  bool FloorRefuses(const CSubItem& subItem, double quantity) const;
  void RefuseQuantity(const char* pszText, int nId, const std::string& strOld);
  bool IsProtected(const CSubItem& subItem) const;
  void AddSubItem();
  bool RemoveSubItem();
  void MarkModified();
  void RecalcTotals();
  // The end of every change: flags, totals, form, grid row, tree.
  void Refresh();

  SubItemForm& m_form;
  UiServices* m_pUi;
  CContract* m_pContract = nullptr;
  CSubcontract* m_pSubcontract = nullptr;
  CSubcontract* m_pParent = nullptr;
  const CItem* m_pItem = nullptr;
  int m_nItemRow = -1;
  std::string m_strQuantityError;
  std::map<int, std::string> m_shownTexts;  // what each entry field was last given
};

}  // namespace editor
