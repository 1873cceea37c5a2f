// What is left of the items' quantities below each parent row, for many look-ups in a row.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  using Key = std::pair<const CSubcontract*, std::string_view>;  // parent row, line number
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  const CContract& m_contract;
  // The sub-items that count against an item below a parent, in row order.
  std::unordered_map<Key, std::vector<const CSubItem*>, KeyHash> m_Assigned;
};
