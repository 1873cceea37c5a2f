// What is left of the items' quantities below each parent row, for many look-ups in a row.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CContract;
class CItem;
class CSubcontract;
struct CSubItem;

// The values of CContract::GetRemainingQuantity from one pass over the prime layer's sub-items
// instead of one over its rows per look-up. Good while the rows, their parents, their sub-items
// and the flags that decide which count stay as they were when it was made; quantities are read
// at each look-up.
class CRemainingQuantities {
 public:
  explicit CRemainingQuantities(const CContract& contract);

  double Of(const CItem* pItem, const CSubcontract* pParent) const;

 private:
  // A sub-item that counts against the item of its line number below its row's parent.
  struct Assigned {
    const CSubcontract* pParent;
    std::uint32_t nHash;  // of the line number, so that most comparisons compare no texts
    std::string_view lineNumber;
    const CSubItem* pSubItem;
  };
  static bool Precedes(const Assigned& a, const Assigned& b);

  // Ordered by parent and line number (its hash first), and within each by row: one block, where a
  // hash table of vectors took two allocations per line number.
  std::vector<Assigned> m_Assigned;
};
