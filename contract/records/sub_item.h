// One contract item assigned, in whole or in part, to a subcontractor row.
#pragma once

#include <cstdint>
#include <string>

#include "contract/records/block_pool.h"
#include "contract/records/record_fields.h"

// Flag bits of a sub-item.
inline constexpr int kSubItemOverQuantity = 1;
inline constexpr int kSubItemPartial = 2;
inline constexpr int kSubItemFromTarnhold = 3;
inline constexpr int kSubItemComplete = 5;
inline constexpr int kSubItemOverAmount = 6;
inline constexpr int kSubItemInvalidQuantity = 7;

struct CSubItem : PooledRecord<CSubItem> {
  std::uint16_t m_wFlags = 0;
  double m_fQuan = 0;
  double m_fUP = 0;
  double m_fDBEPayAmount = 0;
  double m_fExt = 0;
  double m_fOrigQuan = 0;
  std::string m_strUnitType;
  std::string m_strUnitValue;
  std::string m_strRemarks;
  std::string m_strExtra1;  // remark identifier
  std::string m_strExtra2;  // remark type
  std::string m_strExtra3;  // remark sequence number
};

namespace records {
// A sub-item's fields, in the order the contract file writes them; its key is the item's line number.
inline constexpr auto kSubItemFields = std::tuple{
    Word(4611, &CSubItem::m_wFlags),
    Real(4612, &CSubItem::m_fQuan),
    Real(4613, &CSubItem::m_fUP),
    Real(4622, &CSubItem::m_fDBEPayAmount),
    Real(4614, &CSubItem::m_fExt),
    Real(4615, &CSubItem::m_fOrigQuan),
    Text(4616, &CSubItem::m_strUnitType),
    Text(4617, &CSubItem::m_strUnitValue),
    Text(4618, &CSubItem::m_strRemarks),
    Text(4619, &CSubItem::m_strExtra1),
    Text(4620, &CSubItem::m_strExtra2),
    Text(4621, &CSubItem::m_strExtra3),
};
}  // namespace records
