/*
 * Keeps a flat hash table from line number to the first item stored under it. StoreFirst grows the
 * table through Reserve and Rehash, and shares the probe in SlotOf with Find. Entries leave only
 * all at once in Clear, so a probe may stop at the first empty slot.
 */
#include "contract/records/line_number_index.h"

#include <utility>

#include "contract/helpers/text_compare.h"

namespace {

constexpr std::size_t kFirstSlotCount = 16;

}  // namespace

void CLineNumberIndex::Clear() {
  if (m_nUsed == 0) return;
  for (Slot& slot : m_slots) {
    slot.pItem = nullptr;
    slot.key.clear();
  }
  m_nUsed = 0;
}

std::size_t CLineNumberIndex::SlotOf(std::string_view key, std::size_t nHash) const {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = nHash & mask;
  while (m_slots[at].pItem != nullptr &&
         !(m_slots[at].nHash == nHash && NoCaseEqual()(m_slots[at].key, key))) {
    at = (at + 1) & mask;
  }
  return at;
}

void CLineNumberIndex::Rehash(std::size_t nSlots) {
  std::vector<Slot> old(nSlots);
  old.swap(m_slots);
  for (Slot& slot : old) {
    // The stored hash is reused, but the place is probed anew because the mask has changed.
    if (slot.pItem != nullptr) m_slots[SlotOf(slot.key, slot.nHash)] = std::move(slot);
  }
}

void CLineNumberIndex::Reserve(std::size_t nCount) {
  std::size_t nSlots = m_slots.empty() ? kFirstSlotCount : m_slots.size();
  while (2 * nCount > nSlots) nSlots *= 2;
  if (nSlots != m_slots.size()) Rehash(nSlots);
}

void CLineNumberIndex::StoreFirst(std::string_view lineNumber, CItem* pItem) {
  if (pItem == nullptr) return;
  // With no table yet, 2 > 0 makes the first 16 slots; a ninth entry gives 18 > 16 and doubles
  // them to 32.
  if (2 * (m_nUsed + 1) > m_slots.size()) Reserve(m_nUsed + 1);
  const std::size_t nHash = HashNoCase(lineNumber);
  Slot& slot = m_slots[SlotOf(lineNumber, nHash)];
  if (slot.pItem != nullptr) return;
  slot.nHash = nHash;
  slot.pItem = pItem;
  slot.key.assign(lineNumber);
  ++m_nUsed;
}

CItem* CLineNumberIndex::Find(std::string_view lineNumber) const {
  // Also covers a table without slots, where SlotOf's mask would wrap round.
  if (m_nUsed == 0) return nullptr;
  return m_slots[SlotOf(lineNumber, HashNoCase(lineNumber))].pItem;
}
