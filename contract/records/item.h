// A row of the contract's item list: a contract item or, with flag bit 0, a section row.
#pragma once

#include <cstdint>

#include "contract/records/block_pool.h"
#include "contract/records/data_object.h"
#include "contract/records/record_fields.h"

// Item flag bits.
inline constexpr int kItemSection = 0;
inline constexpr int kItemFixedPrice = 1;
inline constexpr int kItemLumpSum = 2;
inline constexpr int kItemAlternate = 3;
inline constexpr int kItemOption = 4;
inline constexpr int kItemPriceEntered = 5;
inline constexpr int kItemChosen = 6;
inline constexpr int kItemAlternateAsPlain = 13;

class CItem : public CDataObject<CItem>, public PooledRecord<CItem> {
 public:
  CItem() = default;
  ~CItem() override;
  // Flags, the four numbers and the six texts (new heap copies).
  void Copy(const CItem& other) override;

  const char* GetUnit() const { return pszUnit; }

  std::uint16_t m_wFlags = 0;
  char* pszLineNumber = nullptr;  // the item's key; the section number of a section row
  char* pszAltCode = nullptr;     // characters 1-2 the alternate group, 3 the letter
  char* pszItemNumber = nullptr;
  double fQuantity = 0;
  char* pszUnit = nullptr;
  double fUnitPrice = 0;
  double fUnitPrice2 = 0;
  double fExtension = 0;  // derived by the totals, never stored in the contract file
  char* pszShortDescription = nullptr;
  char* pszLongDescription = nullptr;
};

namespace records {
// An item's fields, in the order the contract file writes them.
inline constexpr auto kItemFields = std::tuple{
    Word(769, &CItem::m_wFlags),
    Real(770, &CItem::fQuantity),
    Real(771, &CItem::fUnitPrice),
    Real(778, &CItem::fUnitPrice2),
    Text(772, &CItem::pszLineNumber),
    Text(773, &CItem::pszAltCode),
    Text(774, &CItem::pszItemNumber),
    Text(775, &CItem::pszUnit),
    Text(776, &CItem::pszShortDescription),
    Text(777, &CItem::pszLongDescription),
    NotInFile(&CItem::fExtension),
};
}  // namespace records
