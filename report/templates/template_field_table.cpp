/*
 * Holds the table of fields a template can print and finds its rows by id. A row that reads a
 * record member directly carries its own MemberAddress function, which turns an untyped record
 * pointer into the address of the value; the other rows leave that pointer null, and their value
 * is found by their kind. The line reader gives each field it makes a row and copies the row's
 * flags into the field, so a changed row changes the defaults of every template that uses it. The
 * table is constant and shared, and callers get pointers into it that they must not free.
 */
#include "report/templates/template_field_table.h"

#include <string>
#include <type_traits>

#include "contract/records/contract.h"
#include "contract/records/item.h"
#include "contract/records/small_records.h"
#include "contract/records/sub_item.h"
#include "contract/records/subcontract.h"
#include "report/templates/report_context.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

// Splits a pointer to member into the record type and the member type. This general form has no
// body, so a MemberAddress given anything but a pointer to member does not compile.
template <class T>
struct MemberPointer;
// RecordType is the class that declares the member, and MemberType is its declared type: a double
// member of CContract gives CContract and double. A table row therefore names the member once, and
// the cast and the text test in MemberAddress follow by themselves when the member's type changes.
// The value type in the row does not follow and has to be changed by hand.
template <class Record, class Member>
struct MemberPointer<Member Record::*> {
  using RecordType = Record;
  using MemberType = Member;
};

// The address of a record's member, in the form FIELD::m_pValue describes.
template <auto pMember>
const void* MemberAddress(const void* pRecord, BoundValues& values) {
  using Traits = MemberPointer<decltype(pMember)>;
  // The cast is unchecked: pRecord must be non-null and point to a record of the class that
  // declares the member, which holds only while the row's kind and its member belong together. The
  // member is bound by reference because its address is returned below; a copy would leave that
  // address pointing at a dead local. The branch is chosen at compile time, so c_str() is never
  // asked of a number or a flag word.
  const auto& member = static_cast<const typename Traits::RecordType*>(pRecord)->*pMember;
  if constexpr (std::is_same_v<typename Traits::MemberType, std::string>) {
    // A text value is the address of a text pointer.
    values.m_pszText = member.c_str();
    // Only the pointer is kept, not the characters. The result is good while values exists, while
    // the string is unchanged, and until the next text is bound through the same values, since
    // m_pszText is a single slot that each text overwrites.
    return &values.m_pszText;
  } else {
    // The address lies inside the record itself and is good as long as the record is. A flag row
    // gets the address of the whole flag word, and its m_nMode tells which bit counts:
    // ITEM_LUMP_SUM and ITEM_CHOSEN give the same address for one item and differ only in the bits
    // kItemLumpSum and kItemChosen.
    return &member;
  }
}

// The field constants are bit numbers, as SetFlag takes them, so they are shifted into a mask
// here. Every row of type kValueDouble has these flags, and so does SITE_ESTIMATED_DAYS; the other
// unsigned rows, such as ITEM_INDEX, start with none. They are defaults only, because the line
// reader copies them before it reads the field's options.
constexpr std::uint16_t kNumberFlags = (1u << kFieldRight) | (1u << kFieldCommas);

// Builds one row and lets the flags be left out, which then means none. What nMode holds depends
// on nType: a text mode for text rows, a bit number for flag rows, and 0 elsewhere. For example,
// row 19, CONTRACT_DESCRIPTION, has width 0 and mode kTextWrapped, while row 48, ITEM_LUMP_SUM,
// has the format "LS" and the bit kItemLumpSum as its mode.
constexpr TemplateFieldRow Row(std::int32_t nId, const char* pszName, TemplateValueType nType,
                               TemplateRecordKind nKind, const void* (*pfnMember)(const void*, BoundValues&),
                               std::int32_t nWidth, const char* pszFormat, std::int32_t nMode,
                               std::uint16_t wFlags = 0) {
  // The values are matched to the members of TemplateFieldRow by position, so this order must
  // follow the struct. The id, width and mode have the same type: if two of them changed places in
  // the struct, this would still compile and fill every row wrongly.
  return {nId, pszName, nType, nKind, pfnMember, nWidth, pszFormat, nMode, wFlags};
}

}  // namespace

// The contract's second contract type is printed as "OTHER_CONTRACT_TYPE": a name that shares its
// first letter with no other row, so that no shortened name that resolved before changes meaning.
const std::array<TemplateFieldRow, kTemplateFieldCount> TemplateFieldTable = {
    Row(1, "STRING", kValueText, kRecordLiteral, nullptr, 0, "%s", kTextLiteral),
    Row(3, "TEMPLATE", kValueText, kRecordLiteral, nullptr, 0, "%s", kTextLiteral),
    Row(2, "NUMBERSTRING", kValueNumberText, kRecordLiteral, nullptr, 0, "8.5", kTextLiteral),
    Row(4, "DROP", kValueText, kRecordSpecial, nullptr, 0, nullptr, kTextWhole),
    Row(80, "AGENCY", kValueText, kRecordContract, MemberAddress<&CContract::pszAgency>, 0, "%s", kTextWhole),
    Row(5, "LETTING_DATE", kValueDate, kRecordContract, MemberAddress<&CContract::dLetingDate>, 0, "0", 0),
    Row(6, "LETTING_ID", kValueText, kRecordContract, MemberAddress<&CContract::pszLettingID>, 15, "%s", kTextWhole),
    Row(7, "CALL_ORDER", kValueText, kRecordContract, MemberAddress<&CContract::pszCallOrder>, 3, "%-3.3s", kTextWhole),
    Row(8, "CONTRACT_ID", kValueText, kRecordContract, MemberAddress<&CContract::pszContractID>, 15, "%s", kTextWhole),
    Row(9, "DATE_GENERATED", kValueDate, kRecordContract, MemberAddress<&CContract::dDateGenerated>, 0, "0", 0),
    Row(10, "DATE_REVISED", kValueDate, kRecordContract, MemberAddress<&CContract::dDateRevised>, 0, "0", 0),
    Row(11, "CONTRACT_TYPE", kValueText, kRecordContract, MemberAddress<&CContract::pszContractType>, 4, "%s", kTextWhole),
    Row(12, "OTHER_CONTRACT_TYPE", kValueText, kRecordContract, MemberAddress<&CContract::pszContractType2>, 4, "%s", kTextWhole),
    Row(13, "HIGHWAY_NUMBER", kValueText, kRecordContract, MemberAddress<&CContract::pszHighwayNumber>, 4, "%s", kTextWhole),
    Row(14, "CONTROLLING_PROJECT", kValueText, kRecordContract, MemberAddress<&CContract::pszControllingProject>, 30, "%s", kTextWhole),
    Row(15, "CONTROLLING_ROUTE", kValueText, kRecordContract, MemberAddress<&CContract::pszControllingRoute>, 20, "%s", kTextWhole),
    Row(16, "FUND_TYPE", kValueText, kRecordContract, MemberAddress<&CContract::pszFundType>, 4, "%s", kTextWhole),
    Row(17, "ALTERNATE_CONTRACT_ID", kValueText, kRecordContract, MemberAddress<&CContract::pszAltContractIDs>, 10, "%s", kTextLines),
    Row(18, "CONTRACT_LOCATION", kValueText, kRecordContract, MemberAddress<&CContract::pszLocation>, 10, "%s", kTextWhole),
    Row(19, "CONTRACT_DESCRIPTION", kValueText, kRecordContract, MemberAddress<&CContract::pszLongDescription>, 0, "%s", kTextWrapped),
    Row(20, "PROJECT_NUMBER", kValueText, kRecordContract, MemberAddress<&CContract::pszProjectNumber>, 30, "%s", kTextLines),
    Row(21, "ROAD_NAME", kValueText, kRecordContract, MemberAddress<&CContract::pszRoadName>, 0, "%s", kTextLines),
    Row(22, "ROUTE", kValueText, kRecordContract, MemberAddress<&CContract::pszRoute>, 0, "%s", kTextLines),
    Row(23, "CONTRACT_TOTAL", kValueDouble, kRecordContract, MemberAddress<&CContract::fContractTotal>, 14, "9.2", 0, kNumberFlags),
    Row(24, "PRIME_ID", kValueText, kRecordContract, MemberAddress<&CContract::pszPrimeID>, 0, "%s", kTextWhole),
    Row(25, "PRIME_NAME", kValueText, kRecordContract, MemberAddress<&CContract::pszPrimeName>, 0, "%s", kTextWhole),
    Row(26, "SERIAL_NUMBER", kValueText, kRecordContract, MemberAddress<&CContract::pszSerialNum>, 0, "%s", kTextWhole),
    Row(27, "CHECK", kValueHex, kRecordContract, MemberAddress<&CContract::dwCheckValue>, 8, "%8.8lX", 0),
    Row(28, "COUNTY_ID", kValueText, kRecordCounty, MemberAddress<&CCounty::pszCountyID>, 4, "%s", kTextWhole),
    Row(29, "COUNTY_NAME", kValueText, kRecordCounty, MemberAddress<&CCounty::pszCountyName>, 0, "%s", kTextWhole),
    Row(30, "SITE_ESTIMATED_DAYS", kValueUnsigned, kRecordSite, MemberAddress<&CSite::iEstimatedDays>, 0, "%u", 0, kNumberFlags),
    Row(31, "SITE_START_DATE", kValueDate, kRecordSite, MemberAddress<&CSite::dStartDate>, 0, "0", 0),
    Row(32, "SITE_END_DATE", kValueDate, kRecordSite, MemberAddress<&CSite::dEndDate>, 0, "0", 0),
    Row(33, "SITE_TYPE_DAYS", kValueText, kRecordSite, MemberAddress<&CSite::pszTypeDays>, 0, "%s", kTextWhole),
    Row(34, "SITE_DAMAGES", kValueDouble, kRecordSite, MemberAddress<&CSite::fDamages>, 14, "9.2", 0, kNumberFlags),
    Row(35, "SITE_DESCRIPTION", kValueText, kRecordSite, MemberAddress<&CSite::pszDescription>, 0, "%s", kTextWhole),
    Row(36, "SECTION_NUMBER", kValueText, kRecordSection, MemberAddress<&CItem::pszLineNumber>, 4, "%s", kTextWhole),
    Row(37, "SECTION_ALTERNATE_CODE", kValueText, kRecordSection, MemberAddress<&CItem::pszAltCode>, 3, "%s", kTextWhole),
    Row(38, "SECTION_DESCRIPTION", kValueText, kRecordSection, MemberAddress<&CItem::pszLongDescription>, 0, "%s", kTextWrapped),
    Row(39, "SECTION_TOTAL", kValueDouble, kRecordSection, MemberAddress<&CItem::fExtension>, 14, "9.2", 0, kNumberFlags),
    Row(40, "SECTION_INDEX", kValueUnsigned, kRecordSpecial, nullptr, 0, "%u", 0),
    Row(41, "SECTION_COUNT", kValueUnsigned, kRecordSpecial, nullptr, 0, "%u", 0),
    Row(42, "ITEM_LINE_NUMBER", kValueText, kRecordItem, MemberAddress<&CItem::pszLineNumber>, 4, "%s", kTextWhole),
    Row(43, "ITEM_ALTERNATE_CODE", kValueText, kRecordItem, MemberAddress<&CItem::pszAltCode>, 3, "%s", kTextWhole),
    Row(44, "ITEM_NUMBER", kValueText, kRecordItem, MemberAddress<&CItem::pszItemNumber>, 13, "%s", kTextWhole),
    Row(45, "ITEM_QUANTITY", kValueDouble, kRecordItem, MemberAddress<&CItem::fQuantity>, 15, "9.3", 0, kNumberFlags),
    Row(46, "ITEM_UNIT", kValueText, kRecordItem, MemberAddress<&CItem::pszUnit>, 4, "%s", kTextWhole),
    Row(47, "ITEM_UNIT_PRICE", kValueDouble, kRecordItem, MemberAddress<&CItem::fUnitPrice>, 16, "8.5", 0, kNumberFlags),
    Row(53, "ITEM_SHORT_DESCRIPTION", kValueText, kRecordItem, MemberAddress<&CItem::pszShortDescription>, 0, "%s", kTextWrapped),
    Row(54, "ITEM_LONG_DESCRIPTION", kValueText, kRecordItem, MemberAddress<&CItem::pszLongDescription>, 0, "%s", kTextWrapped),
    Row(55, "ITEM_EXTENSION", kValueDouble, kRecordItem, MemberAddress<&CItem::fExtension>, 14, "9.2", 0, kNumberFlags),
    Row(56, "ITEM_INDEX", kValueUnsigned, kRecordSpecial, nullptr, 0, "%u", 0),
    Row(57, "ITEM_COUNT", kValueUnsigned, kRecordSpecial, nullptr, 0, "%u", 0),
    Row(81, "PAGE_NUMBER", kValueUnsigned, kRecordSpecial, nullptr, 0, "%3u", 0),
    Row(48, "ITEM_LUMP_SUM", kValueFlag, kRecordItem, MemberAddress<&CItem::m_wFlags>, 0, "LS", kItemLumpSum),
    Row(49, "ITEM_FIXED_PRICE", kValueFlag, kRecordItem, MemberAddress<&CItem::m_wFlags>, 0, nullptr, kItemFixedPrice),
    Row(50, "ITEM_IS_ALTERNATE", kValueFlag, kRecordItem, MemberAddress<&CItem::m_wFlags>, 0, nullptr, kItemAlternate),
    Row(51, "ITEM_IS_OPTION", kValueFlag, kRecordItem, MemberAddress<&CItem::m_wFlags>, 0, nullptr, kItemOption),
    Row(52, "ITEM_CHOSEN", kValueFlag, kRecordItem, MemberAddress<&CItem::m_wFlags>, 0, nullptr, kItemChosen),
    Row(83, "BID_ERRORS", kValueFlag, kRecordContract, MemberAddress<&CContract::m_wFlags>, 0, nullptr, kContractBidErrors),
    Row(84, "INFORMATIONAL", kValueFlag, kRecordContract, MemberAddress<&CContract::m_wFlags>, 0, nullptr, kContractInformational),
    Row(58, "SUB_ISCHILDSUB", kValueFlag, kRecordSpecial, nullptr, 0, nullptr, 0),
    Row(59, "SUB_CHILDSUBCOUNT", kValueUnsigned, kRecordSpecial, nullptr, 0, "%u", 0),
    Row(60, "SUB_USESSUBITEMS", kValueFlag, kRecordSubcontract, MemberAddress<&CSubcontract::m_wFlags>, 0, nullptr, kSubUsesSubItems),
    Row(61, "SUB_FROMTARNHLD", kValueFlag, kRecordSubcontract, MemberAddress<&CSubcontract::m_wFlags>, 0, nullptr, kSubFromTarnhold),
    Row(62, "SUB_USESIXTY", kValueFlag, kRecordSubcontract, MemberAddress<&CSubcontract::m_wFlags>, 0, nullptr, kSubUsesSixty),
    Row(63, "SUB_COMPLETE", kValueFlag, kRecordSubcontract, MemberAddress<&CSubcontract::m_wFlags>, 0, nullptr, kSubComplete),
    Row(64, "SUB_AMMTSUBBED", kValueDouble, kRecordSpecial, nullptr, 12, "12.2", 0, kNumberFlags),
    Row(65, "SUBITEM_QUANTITY", kValueDouble, kRecordSubItem, MemberAddress<&CSubItem::m_fQuan>, 15, "9.3", 0, kNumberFlags),
    Row(66, "SUBITEM_UNIT_PRICE", kValueDouble, kRecordSubItem, MemberAddress<&CSubItem::m_fUP>, 16, "8.5", 0, kNumberFlags),
    Row(67, "SUBITEM_EXTENSION", kValueDouble, kRecordSubItem, MemberAddress<&CSubItem::m_fExt>, 14, "9.2", 0, kNumberFlags),
    Row(68, "SUBITEM_ORIGQUAN", kValueDouble, kRecordSubItem, MemberAddress<&CSubItem::m_fOrigQuan>, 15, "9.3", 0, kNumberFlags),
    Row(69, "SUBITEM_LINE_NUMBER", kValueText, kRecordSpecial, nullptr, 4, "%s", kTextWhole),
    Row(70, "SUBITEM_ALT_CODE", kValueText, kRecordSpecial, nullptr, 3, "%s", kTextWhole),
    Row(71, "SUBITEM_SHORT_DESC", kValueText, kRecordSpecial, nullptr, 0, "%s", kTextWrapped),
    Row(72, "SUBITEM_NUMBER", kValueText, kRecordSpecial, nullptr, 13, "%s", kTextWhole),
    Row(73, "SUBITEM_UNIT", kValueText, kRecordSpecial, nullptr, 4, "%s", kTextWhole),
    Row(74, "SUBITEM_REMARKS", kValueText, kRecordSubItem, MemberAddress<&CSubItem::m_strRemarks>, 4, "%s", kTextWrapped),
    Row(75, "SUBITEM_OVERCOMMITTED", kValueFlag, kRecordSubItem, MemberAddress<&CSubItem::m_wFlags>, 0, nullptr, kSubItemOverQuantity),
    Row(76, "SUBITEM_PARTIAL", kValueFlag, kRecordSubItem, MemberAddress<&CSubItem::m_wFlags>, 0, nullptr, kSubItemPartial),
    Row(77, "SUBITEM_FROMTARNHLD", kValueFlag, kRecordSubItem, MemberAddress<&CSubItem::m_wFlags>, 0, nullptr, kSubItemFromTarnhold),
    Row(85, "BID_ERROR", kValueText, kRecordCheckMessage, nullptr, 0, "%s", kTextLines),
    Row(kFieldIdPrimeUser, "##SUB##", kValueText, kRecordPrimeUser, nullptr, 0, nullptr, kTextWhole),
    Row(kFieldIdSecondUser, "##DAT##", kValueText, kRecordSecondUser, nullptr, 0, nullptr, kTextWhole),
    Row(86, "SUBITEM_DBE_PAY_AMOUNT", kValueDouble, kRecordSubItem, MemberAddress<&CSubItem::m_fDBEPayAmount>, 16, "8.5", 0, kNumberFlags),
};

// Searches from the front, because the rows stand in the order of name lookup and not of ids: id 3
// stands before id 2, and id 80 before id 5. An id can therefore not be used as an index, and the
// table must not be sorted to speed this up.
const TemplateFieldRow* FindTemplateFieldRow(std::int32_t nId) {
  for (const TemplateFieldRow& row : TemplateFieldTable) {
    // The first match wins, so an id must stay unique in the table. The pointer leads into the
    // table itself and stays good for the whole run.
    if (row.m_nId == nId) return &row;
  }
  // Ids have gaps as well as an end: 82 has no row although 81 and 83 have one, so callers have to
  // test for null even inside the range.
  return nullptr;
}

// Never gives null, so the result can go straight into a "%s" of a message. The text is a constant
// that the caller must not free.
const char* TemplateFieldDisplayName(std::int32_t nId) {
  const TemplateFieldRow* pRow = FindTemplateFieldRow(nId);
  // User fields come out as "Unknown" here, because their ids have no row of their own even though
  // the field itself carries one.
  return pRow != nullptr ? pRow->m_pszName : "Unknown";
}

}  // namespace tmpl
