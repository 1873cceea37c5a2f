// One contract: header values and texts, flags, items, counties, sites, notes, other
// reports, template sections, named text lists and one or two subcontracting layers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contract/records/data_array.h"
#include "contract/records/data_map.h"
#include "contract/records/data_object.h"
#include "contract/records/item.h"
#include "contract/records/plate.h"
#include "contract/records/record_fields.h"
#include "contract/records/small_records.h"
#include "contract/records/string_array_map.h"
#include "contract/records/win_meta.h"

// Contract flag bits.
inline constexpr int kContractModified = 0;
inline constexpr int kContractInformational = 2;
inline constexpr int kContractBidErrors = 3;
inline constexpr int kContractShowItemsInTree = 4;
inline constexpr int kContractAllowNestedSubs = 5;
inline constexpr int kContractSavedByEditor = 6;
inline constexpr int kContractOnlyAmountChanges = 8;
inline constexpr int kContractAmountFloor = 9;
inline constexpr int kContractSecondLayer = 10;
inline constexpr int kContractHidePartialItems = 11;
inline constexpr int kContractLimitSubItemCost = 12;

// Item flag bits.
inline constexpr int kItemSection = 0;
inline constexpr int kItemFixedPrice = 1;
inline constexpr int kItemLumpSum = 2;
inline constexpr int kItemAlternate = 3;
inline constexpr int kItemOption = 4;
inline constexpr int kItemPriceEntered = 5;
inline constexpr int kItemChosen = 6;
inline constexpr int kItemAlternateAsPlain = 13;

// How the remaining quantity and amount take an operand without a value.
enum class NoValueOperands { kCounted, kSpreads };

// Which of a contract's two list maps GetStringArray and NewStringArray use.
inline constexpr int kSavedLists = 0;
inline constexpr int kPickLists = 1;

class CContract : public CDataObject<CContract> {
 public:
  CContract() = default;
  ~CContract() override;
  // Every number, flag and text; appends copies of the records and lists; copies each layer
  // of the other contract into this one's (created when missing). Sub-items are not carried.
  void Copy(const CContract& other) override;

  CWinMeta* GetWinMeta() const { return m_pWinMeta.get(); }
  void SetModified(bool bModified);

  // The first item (not a section row) whose line number equals the text in any letter case.
  CItem* FindItem(const char* pszLineNumber) const;

  // nWhich kSavedLists: the lists saved with the contract; any other value: the pick lists.
  CSAStringArray* GetStringArray(const char* pszName, int nWhich) const;
  // A new empty list under the name, replacing (and deleting) one stored there.
  CSAStringArray* NewStringArray(const char* pszName, int nWhich);

  CPlate* FindPlate(const char* pszName) const;
  // A new section under the name (replacing one of that name) holding a copy of the text.
  CPlate* AddPlate(const char* pszName, const char* pszText);
  bool RemovePlate(const char* pszName);
  // Moves the section stored under the old name to the new one, deleting a section already
  // stored there; false, changing nothing, when there is no section under the old name.
  bool RenamePlate(const char* pszNewName, const char* pszOldName);

  // The rows of the prime layer below pRow that use sub-items through all their ancestors and
  // hold a sub-item of the line number, in layer order; none for a null row.
  std::vector<CSubcontract*> GetDescendantsHolding(const char* pszLineNumber, const CSubcontract* pRow) const;
  // Removes the sub-item of the line number from each of those rows; the rows it touched.
  std::vector<CSubcontract*> RemoveSubItemFromDescendants(const char* pszLineNumber, const CSubcontract* pRow);
  // What is left of the item's quantity (amount) to assign below pParent (null: at the top).
  // With kNoValueSpreads the result is NoValue when the starting value or a subtracted value
  // has none; otherwise such a value is subtracted as the number it is.
  double GetRemainingQuantity(const CItem* pItem, const CSubcontract* pParent,
                              NoValueOperands rule = NoValueOperands::kCounted) const;
  double GetRemainingAmount(const CItem* pItem, const CSubcontract* pParent,
                            NoValueOperands rule = NoValueOperands::kCounted) const;

  std::uint16_t m_wFlags = 0;
  std::int32_t iPassFileVersion = 0;
  std::int32_t iDataVersion = 0;
  std::int32_t iGeneratorVersion = 0;
  std::int32_t iAmendCount = 0;
  double fContractTotal = 0;
  double fExtraAmount = 0;
  std::int32_t iWorkTypeFilterStartColumn = -1;
  std::uint32_t dwCheckValue = 0;
  std::uint32_t dLetingDate = 0;
  std::uint32_t dDateGenerated = 0;
  std::uint32_t dDateRevised = 0;
  char* pszLettingID = nullptr;
  char* pszCallOrder = nullptr;
  char* pszContractID = nullptr;
  char* pszAltContractIDs = nullptr;
  char* pszLocation = nullptr;
  char* pszShortDescription = nullptr;
  char* pszLongDescription = nullptr;
  char* pszContractType = nullptr;
  char* pszContractType2 = nullptr;
  char* pszHighwayNumber = nullptr;
  char* pszControllingProject = nullptr;
  char* pszControllingRoute = nullptr;
  char* pszFundType = nullptr;
  char* pszProjectNumber = nullptr;
  char* pszRoadName = nullptr;
  char* pszRoute = nullptr;
  char* pszSerialNum = nullptr;
  char* pszExtra = nullptr;
  char* pszAgency = nullptr;
  char* pszSubmitURL1 = nullptr;
  char* pszSubmitURL2 = nullptr;
  char* pszPrimeID = nullptr;
  char* pszPrimeName = nullptr;
  std::unique_ptr<CWinMeta> m_pWinMeta;   // the prime layer: the subcontractors
  std::unique_ptr<CWinMeta> m_pWinMeta2;  // the misc-data screen, when flag bit 10 is set
  CStringArrayMap m_StringLists;
  CStringArrayMap m_PickLists;
  std::map<std::string, int> m_LoadedListFiles;  // list files already read, each mapped to 1
  CItemArray m_Items;
  CDataArray<CCounty> m_Counties;
  CDataArray<CSite> m_Sites;
  CDataArray<CNote> m_Notes;
  CDataArray<COtherRpt> m_OtherReports;
  CDataMap<CPlate> m_Plates;
  std::uint16_t wPrintFlags = 0;  // bit 0: each subcontractor starts a new page
  std::int32_t iReserved = 0;
  std::int32_t iPageHeight = 0;
  std::int32_t iPageWidth = 0;
  std::uint8_t byQuantityWidth = 0;
  std::uint8_t byQuantityDecimals = 0;
  std::uint8_t byUnitPriceWidth = 0;
  std::uint8_t byUnitPriceDecimals = 0;
  std::uint8_t byExtensionWidth = 0;
  std::uint8_t byExtensionDecimals = 0;
  std::uint16_t wReserved = 0;
  char* pszTitleFormat = nullptr;
  char* pszTreeProposalFormat = nullptr;
  char* pszTreeItemFormat = nullptr;

 private:
  double GetRemaining(const CItem* pItem, const CSubcontract* pParent, double CItem::*pItemValue,
                      double CSubItem::*pSubItemValue, NoValueOperands rule) const;
};

namespace records {
// The contract's fields in the contract file's header group, in writing order.
inline constexpr auto kContractHeaderFields = std::tuple{
    Word(513, &CContract::iPassFileVersion),
    Word(514, &CContract::iAmendCount),
    Word(515, &CContract::m_wFlags),
    Real(516, &CContract::fContractTotal),
    Long(518, &CContract::dLetingDate),
    Long(519, &CContract::dDateGenerated),
    Long(520, &CContract::dDateRevised),
    Text(521, &CContract::pszLettingID),
    Text(522, &CContract::pszCallOrder),
    Text(523, &CContract::pszContractID),
    Text(524, &CContract::pszAltContractIDs),
    Text(525, &CContract::pszLocation),
    Text(526, &CContract::pszShortDescription),
    Text(527, &CContract::pszLongDescription),
    Text(528, &CContract::pszContractType),
    Text(529, &CContract::pszContractType2),
    Text(530, &CContract::pszHighwayNumber),
    Text(531, &CContract::pszControllingProject),
    Text(532, &CContract::pszControllingRoute),
    Text(533, &CContract::pszFundType),
    Text(534, &CContract::pszProjectNumber),
    Text(535, &CContract::pszRoadName),
    Text(536, &CContract::pszRoute),
    Text(537, &CContract::pszSerialNum),
    Text(538, &CContract::pszExtra),
    Text(539, &CContract::pszAgency),
    Text(541, &CContract::pszSubmitURL1),
    Text(542, &CContract::pszSubmitURL2),
    Text(550, &CContract::pszTitleFormat),
    Text(551, &CContract::pszTreeProposalFormat),
    Text(552, &CContract::pszTreeItemFormat),
    Real(554, &CContract::fExtraAmount),
    Text(555, &CContract::pszPrimeID),
    Text(556, &CContract::pszPrimeName),
    Word(557, &CContract::iWorkTypeFilterStartColumn),
};
// The print settings group.
inline constexpr auto kPrintSettingsFields = std::tuple{
    Word(2049, &CContract::wPrintFlags),
    Word(2050, &CContract::iReserved),
    Word(2051, &CContract::iPageHeight),
    Word(2052, &CContract::iPageWidth),
};
// The number formats group.
inline constexpr auto kNumberFormatFields = std::tuple{
    Pair(2305, &CContract::byQuantityWidth, &CContract::byQuantityDecimals),
    Pair(2306, &CContract::byUnitPriceWidth, &CContract::byUnitPriceDecimals),
    Pair(2307, &CContract::byExtensionWidth, &CContract::byExtensionDecimals),
    Word(2308, &CContract::wReserved),
};
// Every field of a contract: the three groups and what only the running program keeps (the
// file's version record is written from the writer's own constant, and the check value is
// recomputed before every write). Its records, lists and layers are not fields.
inline constexpr auto kContractFields = std::tuple_cat(
    kContractHeaderFields, kPrintSettingsFields, kNumberFormatFields,
    std::tuple{
        NotInFile(&CContract::iDataVersion),
        NotInFile(&CContract::iGeneratorVersion),
        NotInFile(&CContract::dwCheckValue),
    });
}  // namespace records
