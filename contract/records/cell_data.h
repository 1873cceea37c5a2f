// One cell of a subcontractor row.
#pragma once

#include <cstdint>

#include "contract/records/block_pool.h"
#include "contract/records/data_object.h"
#include "contract/records/record_fields.h"

class CCellData : public CDataObject<CCellData>, public PooledRecord<CCellData> {
 public:
  CCellData() = default;
  ~CCellData() override;
  void Copy(const CCellData& other) override;

  // "1", "T" or "Y" (either case) after blanks and tabs; the stored text is left as it is.
  bool IsTrue() const;
  // Null, empty, or only blanks and tabs.
  bool IsEmpty() const;

  std::uint16_t m_wFlags = 0;  // bit 2: read-only on the forms
  char* m_psz = nullptr;
  std::int16_t m_i = -1;       // index chosen from the cell's pick list; -1 when typed or none
};

namespace records {
// A cell's fields, in the order the contract file writes them.
inline constexpr auto kCellFields = std::tuple{
    Word(4099, &CCellData::m_i),
    Word(4100, &CCellData::m_wFlags),
    Text(4101, &CCellData::m_psz),
};
}  // namespace records
