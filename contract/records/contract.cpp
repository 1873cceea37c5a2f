/*
 * Copies a contract, looks up its items, lists and plates, and works out how much of an item is
 * still unassigned. Records stay owned by the contract's arrays, maps and layers, so the pointers
 * handed out here are borrowed. The questions about rows read the first layer alone and yield no
 * rows, or the undiminished starting value, when it is missing. Rows and items are matched through
 * the line number text, not through pointers.
 */
#include "contract/records/contract.h"

#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/field_copy.h"

namespace {

CStringArrayMap& ListsOf(CContract& contract, int nWhich) {
  return nWhich == kSavedLists ? contract.m_StringLists : contract.m_PickLists;
}

// A missing source layer leaves the target's own layer in place, so copying does not clear it.
void CopyLayer(std::unique_ptr<CWinMeta>& target, const std::unique_ptr<CWinMeta>& source) {
  if (!source) return;
  if (!target) target = std::make_unique<CWinMeta>();
  target->Copy(*source);
}

}  // namespace

CContract::~CContract() { records::FreeTexts(*this, records::kContractFields); }

void CContract::Copy(const CContract& other) {
  // Without this check the arrays would append copies of their own records to themselves.
  if (&other == this) return;
  records::CopyFields(*this, other, records::kContractFields);
  m_StringLists.Copy(other.m_StringLists);
  m_PickLists.Copy(other.m_PickLists);
  m_Items.Copy(other.m_Items);
  m_Counties.Copy(other.m_Counties);
  m_Sites.Copy(other.m_Sites);
  m_Notes.Copy(other.m_Notes);
  m_OtherReports.Copy(other.m_OtherReports);
  m_Plates.Copy(other.m_Plates);
  CopyLayer(m_pWinMeta, other.m_pWinMeta);
  CopyLayer(m_pWinMeta2, other.m_pWinMeta2);
}

void CContract::SetModified(bool bModified) { SetFlag(&m_wFlags, kContractModified, bModified ? 1 : 0); }

CItem* CContract::FindItem(const char* pszLineNumber) const {
  if (pszLineNumber == nullptr) return nullptr;
  for (const auto& item : m_Items) {
    // Empty slots are possible in the array, and a section row is passed over even when its line
    // number matches.
    if (item && !IsFlagSet(item->m_wFlags, kItemSection) && EqualsNoCase(item->pszLineNumber, pszLineNumber))
      return item.get();
  }
  return nullptr;
}

CSAStringArray* CContract::GetStringArray(const char* pszName, int nWhich) const {
  return (nWhich == kSavedLists ? m_StringLists : m_PickLists).Find(pszName);
}

CSAStringArray* CContract::NewStringArray(const char* pszName, int nWhich) {
  return ListsOf(*this, nWhich).AddNew(pszName);
}

CPlate* CContract::FindPlate(const char* pszName) const { return m_Plates.Find(pszName); }

CPlate* CContract::AddPlate(const char* pszName, const char* pszText) {
  CPlate* plate = m_Plates.AddNew(pszName);
  plate->SetText(pszText);
  return plate;
}

bool CContract::RemovePlate(const char* pszName) { return m_Plates.Remove(pszName); }

bool CContract::RenamePlate(const char* pszNewName, const char* pszOldName) {
  const std::string newName(NameKeyOf(pszNewName));  // the names may be texts of the map's own keys
  // Taking the section out before storing it lets a rename to the same name put it back instead of
  // deleting it.
  std::unique_ptr<CPlate> plate = m_Plates.Take(pszOldName);
  if (!plate) return false;
  m_Plates.Store(newName.c_str(), std::move(plate));
  return true;
}

std::vector<CSubcontract*> CContract::GetDescendantsHolding(const char* pszLineNumber,
                                                           const CSubcontract* pRow) const {
  std::vector<CSubcontract*> rows;
  if (pRow == nullptr || !m_pWinMeta) return rows;
  for (const auto& row : m_pWinMeta->m_Rows) {
    if (row && row.get() != pRow && row->UsesSubItems(true) && row->HasAncestor(pRow) &&
        row->FindSubItem(pszLineNumber) != nullptr)
      rows.push_back(row.get());
  }
  return rows;
}

std::vector<CSubcontract*> CContract::RemoveSubItemFromDescendants(const char* pszLineNumber,
                                                                  const CSubcontract* pRow) {
  // The rows are gathered before the first removal, because the search finds only rows that still
  // hold the sub-item.
  std::vector<CSubcontract*> rows = GetDescendantsHolding(pszLineNumber, pRow);
  for (CSubcontract* row : rows) row->RemoveSubItem(pszLineNumber);
  return rows;
}

// The member pointers choose quantity or amount. An item of 100 with top rows holding 30 and 20
// leaves 50; if the 20 is flagged partial, 70 is left. Nothing stops the result from going below
// zero when more is assigned than there was.
double CContract::GetRemaining(const CItem* pItem, const CSubcontract* pParent, double CItem::*pItemValue,
                               double CSubItem::*pSubItemValue, NoValueOperands rule) const {
  if (pItem == nullptr) return 0;
  double remaining = pItem->*pItemValue;
  if (pParent != nullptr) {
    // Callers name a parent that holds the item; one that does not has nothing to pass on.
    const CSubItem* own = pParent->FindSubItem(pItem->pszLineNumber);
    remaining = own != nullptr ? own->*pSubItemValue : 0;
  }
  const bool bSpreads = rule == NoValueOperands::kSpreads;
  if (bSpreads && !HasValue(remaining)) return NoValue();
  if (!m_pWinMeta) return remaining;
  for (const auto& row : m_pWinMeta->m_Rows) {
    // Only direct children count: a deeper row draws on its own parent's share, which is already
    // subtracted here.
    if (!row || row->GetParent() != pParent || !row->UsesSubItems(true)) continue;
    const CSubItem* subItem = row->FindSubItem(pItem->pszLineNumber);
    // Partial sub-items are skipped before the value test, so one without a value cannot turn the
    // result into NoValue.
    if (subItem == nullptr || IsFlagSet(subItem->m_wFlags, kSubItemPartial)) continue;
    if (bSpreads && !HasValue(subItem->*pSubItemValue)) return NoValue();
    remaining -= subItem->*pSubItemValue;
  }
  return remaining;
}

double CContract::GetRemainingQuantity(const CItem* pItem, const CSubcontract* pParent, NoValueOperands rule) const {
  return GetRemaining(pItem, pParent, &CItem::fQuantity, &CSubItem::m_fQuan, rule);
}

double CContract::GetRemainingAmount(const CItem* pItem, const CSubcontract* pParent, NoValueOperands rule) const {
  return GetRemaining(pItem, pParent, &CItem::fExtension, &CSubItem::m_fExt, rule);
}
