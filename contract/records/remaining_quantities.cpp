#include "contract/records/remaining_quantities.h"

#include <functional>

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"

std::size_t CRemainingQuantities::KeyHash::operator()(const Key& key) const {
  return std::hash<const void*>()(key.first) ^ std::hash<std::string_view>()(key.second);
}

CRemainingQuantities::CRemainingQuantities(const CContract& contract) : m_contract(contract) {
  if (!contract.m_pWinMeta) return;
  for (const auto& row : contract.m_pWinMeta->m_Rows) {
    if (!row || !row->UsesSubItems(true)) continue;
    for (const auto& entry : row->m_SubItems) {
      if (!IsFlagSet(entry.value->m_wFlags, kSubItemPartial))
        m_Assigned[Key(row->GetParent(), entry.key)].push_back(entry.value.get());
    }
  }
}

double CRemainingQuantities::Of(const CItem* pItem, const CSubcontract* pParent) const {
  if (pItem == nullptr) return 0;
  double remaining = pItem->fQuantity;
  if (pParent != nullptr) {
    const CSubItem* own = pParent->FindSubItem(pItem->pszLineNumber);
    remaining = own != nullptr ? own->m_fQuan : 0;
  }
  const auto assigned = m_Assigned.find(Key(pParent, NameKeyOf(pItem->pszLineNumber)));
  if (assigned == m_Assigned.end()) return remaining;
  // One by one in row order, as the rows are walked: the same roundings.
  for (const CSubItem* subItem : assigned->second) remaining -= subItem->m_fQuan;
  return remaining;
}
