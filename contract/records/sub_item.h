// One contract item assigned, in whole or in part, to a subcontractor row.
#pragma once

#include <cstdint>
#include <string>

// Flag bits of a sub-item.
inline constexpr int kSubItemOverQuantity = 1;
inline constexpr int kSubItemPartial = 2;
inline constexpr int kSubItemFromTarnhold = 3;
inline constexpr int kSubItemComplete = 5;
inline constexpr int kSubItemOverAmount = 6;
inline constexpr int kSubItemInvalidQuantity = 7;

struct CSubItem {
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
