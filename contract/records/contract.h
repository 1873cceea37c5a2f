// One contract: header values and texts, flags, items, counties, sites, notes, other
// reports, template sections, named text lists and one or two subcontracting layers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "contract/records/data_array.h"
#include "contract/records/data_map.h"
#include "contract/records/data_object.h"
#include "contract/records/item.h"
#include "contract/records/plate.h"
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

  // Removes the sub-item of the line number from every row of the prime layer below pRow
  // that uses sub-items through all its ancestors.
  void RemoveSubItemFromDescendants(const char* pszLineNumber, const CSubcontract* pRow);
  // What is left of the item's quantity (amount) to assign below pParent (null: at the top).
  double GetRemainingQuantity(const CItem* pItem, const CSubcontract* pParent) const;
  double GetRemainingAmount(const CItem* pItem, const CSubcontract* pParent) const;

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
                      double CSubItem::*pSubItemValue) const;
};

// The nineteen header texts of a contract, in the order the contract file carries them.
inline constexpr char* CContract::*kContractHeaderTexts[] = {
    &CContract::pszLettingID,       &CContract::pszCallOrder,          &CContract::pszContractID,
    &CContract::pszAltContractIDs,  &CContract::pszLocation,           &CContract::pszShortDescription,
    &CContract::pszLongDescription, &CContract::pszContractType,       &CContract::pszContractType2,
    &CContract::pszHighwayNumber,   &CContract::pszControllingProject, &CContract::pszControllingRoute,
    &CContract::pszFundType,        &CContract::pszProjectNumber,      &CContract::pszRoadName,
    &CContract::pszRoute,           &CContract::pszSerialNum,          &CContract::pszExtra,
    &CContract::pszAgency,
};
