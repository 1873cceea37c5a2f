/*
 * Recalculates a contract's money from the bottom up: item extensions, then section totals, then
 * the contract total, then the subcontract totals. Each level reads what the one before stored in
 * the rows, so RecalcContract's order matters. Alternates are resolved separately among the items
 * of each section and among the section rows. The returned flags report changes to chosen flags,
 * not to amounts.
 */
#include "contract/checks/contract_totals.h"

#include <algorithm>

#include "contract/checks/alternates.h"
#include "contract/helpers/flag_word.h"
#include "contract/checks/item_totals.h"
#include "contract/checks/subcontract_totals.h"

namespace {

bool IsSectionRow(const CItem* item) { return item != nullptr && IsFlagSet(item->m_wFlags, kItemSection); }

// Sets an alternate's chosen flag to the resolution's answer; true when it changed.
bool UpdateChosenFlag(CItem& item, bool bChosen) {
  if (!IsFlagSet(item.m_wFlags, kItemAlternate) || IsFlagSet(item.m_wFlags, kItemChosen) == bChosen) return false;
  SetFlag(&item.m_wFlags, kItemChosen, bChosen ? 1 : 0);
  return true;
}

}  // namespace

// With sections at rows 0 and 4 of 10, index 7 gives 4, index 3 gives 0, and index 50 is first cut
// to 9 and gives 4.
int FindSectionStart(const CContract& contract, int nIndex) {
  for (int i = std::min(nIndex, contract.m_Items.GetSize() - 1); i >= 1; --i) {
    if (IsSectionRow(contract.m_Items.GetAt(i))) return i;
  }
  return 0;
}

bool CalcSectionTotal(CContract& contract, int nIndex) {
  const int start = FindSectionStart(contract, nIndex);
  CItem* section = contract.m_Items.GetAt(start);
  // Row 0 stands in for "none found"; it is a section only when it is one.
  if (!IsSectionRow(section)) return false;
  section->fExtension = 0;

  int end = start + 1;
  while (end < contract.m_Items.GetSize() && !IsSectionRow(contract.m_Items.GetAt(end))) ++end;

  AlternateList nodes;
  // All rows are added before any is judged, because a later row can still undercut an earlier
  // alternate or take its code out.
  for (int i = start + 1; i < end; ++i) AddAlternateNode(nodes, contract, i);
  ResolveAlternates(nodes, false);

  bool changed = false;
  for (int i = start + 1; i < end; ++i) {
    CItem* item = contract.m_Items.GetAt(i);
    if (item == nullptr) continue;
    const bool chosen = IsAlternateChosen(nodes, *item);
    changed |= UpdateChosenFlag(*item, chosen);
    // Being chosen is decided for a whole code, so the row must also count by itself before it is
    // added.
    if (chosen && ItemCountsInTotal(*item)) section->fExtension += item->fExtension;
  }
  return changed;
}

// Adds up section rows only, using the totals CalcSectionTotal has stored in them; items ahead of
// the first section do not contribute.
bool CalcContractTotal(CContract& contract) {
  contract.fContractTotal = 0;
  AlternateList nodes;
  for (int i = 0; i < contract.m_Items.GetSize(); ++i) {
    if (IsSectionRow(contract.m_Items.GetAt(i))) AddAlternateNode(nodes, contract, i);
  }
  ResolveAlternates(nodes, true);

  bool changed = false;
  for (const auto& item : contract.m_Items) {
    if (!IsSectionRow(item.get())) continue;
    const bool chosen = IsAlternateChosen(nodes, *item);
    changed |= UpdateChosenFlag(*item, chosen);
    if (chosen) contract.fContractTotal += item->fExtension;
  }
  return changed;
}

bool RecalcContract(CContract& contract) {
  for (const auto& item : contract.m_Items) {
    if (item) CalcItemExtension(contract, *item);
  }
  bool changed = false;
  for (int i = 0; i < contract.m_Items.GetSize(); ++i) {
    // The compound assignment runs the calculation even when a change was already found; a
    // short-circuiting test would skip the remaining sections.
    if (IsSectionRow(contract.m_Items.GetAt(i))) changed |= CalcSectionTotal(contract, i);
  }
  changed |= CalcContractTotal(contract);
  CalcSubcontractTotals(&contract);
  return changed;
}
