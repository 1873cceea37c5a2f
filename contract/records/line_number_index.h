// Items by line number, letters in any case, in one flat table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CItem;

// Each line number's first stored item. The slots hold their keys, so that a look-up reads one
// slot before the item and storing an item allocates only when the table doubles.
class CLineNumberIndex {
 public:
  // Empties the index; its room stays for the next items.
  void Clear();
  // Room for nCount line numbers in all, so that storing up to there does not move the slots.
  void Reserve(std::size_t nCount);
  // Stores the item under the line number unless an item is stored under it already.
  void StoreFirst(std::string_view lineNumber, CItem* pItem);
  // The item stored under the line number, or null.
  CItem* Find(std::string_view lineNumber) const;

 private:
  struct Slot {
    std::size_t nHash = 0;
    CItem* pItem = nullptr;  // null: the slot is empty
    std::string key;
  };
  // The slot that holds the key, or the empty one where it would go.
  std::size_t SlotOf(std::string_view key, std::size_t nHash) const;
  // Moves the slots into a table of nSlots, a power of two above twice the slots in use.
  void Rehash(std::size_t nSlots);

  // Open addressing with linear probing; the size is a power of two, at most half of it in use.
  std::vector<Slot> m_slots;
  std::size_t m_nUsed = 0;
};
