// A named filter that selects the lines of a pick list by a column range and wildcard lists.
#pragma once

#include <array>
#include <cstdint>

#include "contract/records/data_object.h"
#include "contract/records/record_fields.h"

inline constexpr int kFilterPatternLists = 5;

class CDataFilter : public CDataObject<CDataFilter> {
 public:
  CDataFilter() = default;
  ~CDataFilter() override;
  void Copy(const CDataFilter& other) override;

  // True when characters iStartColumn to iEndColumn of the line, trimmed of blanks and
  // tabs, match any of the pattern lists (case-insensitive); null lists are skipped.
  bool Matches(const char* pszLine) const;

  std::uint16_t m_wFlags = 0;
  std::int32_t iStartColumn = 0;  // 1-based
  std::int32_t iEndColumn = 0;    // 0: to the end of the line
  std::array<char*, kFilterPatternLists> pszPatterns{};  // ';'-separated wildcard lists
};

namespace records {
// A filter's fields, in the order the contract file writes them; its name is its key.
inline constexpr auto kFilterFields = std::tuple_cat(
    std::tuple{
        NotInFile(&CDataFilter::m_wFlags),
        Word(4866, &CDataFilter::iStartColumn),
        Word(4867, &CDataFilter::iEndColumn),
    },
    TextSlots(4868, &CDataFilter::pszPatterns));
}  // namespace records
