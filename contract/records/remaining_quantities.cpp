/*
 * Works out how much of an item's quantity is left below a parent row. The constructor gathers the
 * sub-items that count into one sorted vector; Of picks a starting quantity, finds the matching
 * run by binary search and subtracts it. The vector points at the contract's sub-items and their
 * keys, so both must outlive it.
 */
#include "contract/records/remaining_quantities.h"

#include <algorithm>
#include <functional>

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "contract/records/hashed_name_map.h"

bool CRemainingQuantities::Precedes(const Assigned& a, const Assigned& b) {
  // std::less orders unrelated pointers consistently, which a plain < does not promise.
  if (a.pParent != b.pParent) return std::less<const CSubcontract*>()(a.pParent, b.pParent);
  if (a.nHash != b.nHash) return a.nHash < b.nHash;
  return a.lineNumber < b.lineNumber;
}

CRemainingQuantities::CRemainingQuantities(const CContract& contract) {
  if (!contract.m_pWinMeta) return;
  std::size_t count = 0;
  // An upper bound, since rows and partial sub-items skipped below are counted too.
  for (const auto& row : contract.m_pWinMeta->m_Rows) count += row ? row->m_SubItems.Size() : 0;
  m_Assigned.reserve(count);
  for (const auto& row : contract.m_pWinMeta->m_Rows) {
    if (!row || !row->UsesSubItems(true)) continue;
    for (const auto& entry : row->m_SubItems) {
      if (!IsFlagSet(entry.value->m_wFlags, kSubItemPartial))
        m_Assigned.push_back({row->GetParent(), HashNameKey(entry.key), entry.key, entry.value.get()});
    }
  }
  // Stable: the sub-items of one item below one parent stay in row order.
  std::stable_sort(m_Assigned.begin(), m_Assigned.end(), Precedes);
}

double CRemainingQuantities::Of(const CItem* pItem, const CSubcontract* pParent) const {
  if (pItem == nullptr) return 0;
  double remaining = pItem->fQuantity;
  if (pParent != nullptr) {
    const CSubItem* own = pParent->FindSubItem(pItem->pszLineNumber);
    // Below a parent its own share is the start: with 40 there and rows of 15 and 10, 15 is left,
    // whatever the item's fQuantity. Without a share it starts at 0 and can go negative.
    remaining = own != nullptr ? own->m_fQuan : 0;
  }
  const std::string_view lineNumber = NameKeyOf(pItem->pszLineNumber);
  const Assigned key{pParent, HashNameKey(lineNumber), lineNumber, nullptr};
  const auto [first, last] = std::equal_range(m_Assigned.begin(), m_Assigned.end(), key, Precedes);
  // One by one in row order, as the rows are walked: the same roundings.
  for (auto at = first; at != last; ++at) remaining -= at->pSubItem->m_fQuan;
  return remaining;
}
