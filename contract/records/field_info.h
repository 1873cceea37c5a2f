// One column of a subcontracting layer: a data field of the layer's form.
#pragma once

#include <cstdint>

#include "contract/records/data_object.h"
#include "contract/records/record_fields.h"

// iRequiredIf values with a fixed meaning; any other value names the deciding column.
inline constexpr std::int32_t kAlwaysRequired = 10000;
inline constexpr std::int32_t kNeverRequired = 20000;

class CFieldInfo : public CDataObject<CFieldInfo> {
 public:
  CFieldInfo() = default;
  ~CFieldInfo() override;
  void Copy(const CFieldInfo& other) override;

  std::uint16_t m_wFlags = 0;
  std::int32_t iLeft = 0;
  std::int32_t iTop = 0;
  std::int32_t iWidth = 0;
  std::int32_t iHeight = 0;
  std::int32_t iType = 0;         // 1 TEXT, 2 NUMBER, 3 MONEY, 4 DATE, 5 BOOL, 6 LIST, 7 EDLIST, 8 LABEL
  std::int32_t iFirstColumn = 0;  // lists: first character shown (1-based); labels: justification
  std::int32_t iLastColumn = 0;   // lists: last character shown, 0 to the end
  std::int32_t iRequiredIf = 0;
  char* pszName = nullptr;
  char* pszListSource = nullptr;  // a list name or "file:list"; the text of a label
  char* pszHelp = nullptr;
};

namespace records {
// A column's fields, in the order the contract file writes them.
inline constexpr auto kColumnFields = std::tuple{
    Word(3841, &CFieldInfo::m_wFlags),
    Word(3842, &CFieldInfo::iWidth),
    Word(3852, &CFieldInfo::iHeight),
    Word(3843, &CFieldInfo::iType),
    Word(3844, &CFieldInfo::iFirstColumn),
    Word(3845, &CFieldInfo::iLastColumn),
    Word(3846, &CFieldInfo::iTop),
    Word(3847, &CFieldInfo::iLeft),
    Word(3848, &CFieldInfo::iRequiredIf),
    Text(3849, &CFieldInfo::pszName),
    Text(3850, &CFieldInfo::pszListSource),
    Text(3851, &CFieldInfo::pszHelp),
};
}  // namespace records
