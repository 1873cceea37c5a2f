// Record tags of the contract file. A tag's high byte is its group; a record is a u16 tag,
// a u16 payload length and the payload, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char kConMagic[4] = {'Q', 'K', 'F', '!'};
inline constexpr std::uint16_t kConDataVersion = 410;
// A payload's length is a u16.
inline constexpr std::size_t kConMaxPayload = 0xFFFF;

constexpr std::uint16_t ConGroupOf(std::uint16_t wTag) { return wTag & 0xFF00; }

enum ConTag : std::uint16_t {
  kTagVersion = 256,

  kTagHeader = 512,
  kTagPassFileVersion = 513,
  kTagAmendCount = 514,
  kTagContractFlags = 515,
  kTagContractTotal = 516,
  kTagLetingDate = 518,
  kTagDateGenerated = 519,
  kTagDateRevised = 520,
  kTagFirstHeaderText = 521,  // 521 to 539: the nineteen header texts in their fixed order
  kTagLastHeaderText = 539,
  kTagSubmitURL1 = 541,
  kTagSubmitURL2 = 542,
  kTagCountyCount = 543,
  kTagSiteCount = 544,
  kTagItemCount = 545,
  kTagNoteCount = 546,
  kTagStringListCount = 547,
  kTagOtherReportCount = 548,
  kTagPlateCount = 549,
  kTagTitleFormat = 550,
  kTagTreeProposalFormat = 551,
  kTagTreeItemFormat = 552,
  kTagExtraAmount = 554,
  kTagPrimeID = 555,
  kTagPrimeName = 556,
  kTagWorkTypeFilterStartColumn = 557,

  kTagItem = 768,
  kTagItemFlags = 769,
  kTagItemQuantity = 770,
  kTagItemUnitPrice = 771,
  kTagItemLineNumber = 772,
  kTagItemAltCode = 773,
  kTagItemNumber = 774,
  kTagItemUnit = 775,
  kTagItemShortDescription = 776,
  kTagItemLongDescription = 777,
  kTagItemUnitPrice2 = 778,

  kTagCounty = 1024,
  kTagCountyID = 1025,
  kTagCountyName = 1026,

  kTagSite = 1280,
  kTagSiteStartDate = 1281,
  kTagSiteEndDate = 1282,
  kTagSiteEstimatedDays = 1283,
  kTagSiteDamages = 1284,
  kTagSiteTypeDays = 1285,
  kTagSiteDescription = 1286,

  kTagNote = 1536,
  kTagNoteNumber = 1537,
  kTagNoteDate = 1538,
  kTagNoteText = 1539,

  kTagPrintSettings = 2048,
  kTagPrintFlags = 2049,
  kTagPrintReserved = 2050,
  kTagPageHeight = 2051,
  kTagPageWidth = 2052,

  kTagNumberFormats = 2304,
  kTagQuantityFormat = 2305,
  kTagUnitPriceFormat = 2306,
  kTagExtensionFormat = 2307,
  kTagFormatsReserved = 2308,

  kTagOtherReport = 2560,
  kTagOtherReportNumber = 2561,
  kTagOtherReportTitle = 2562,
  kTagOtherReportPlateName = 2563,

  kTagPlate = 2816,
  kTagPlateName = 2817,
  kTagPlateText = 2818,

  kTagLayer = 3072,
  kTagPrimeLayer = 3073,
  kTagSecondLayer = 3074,
  kTagColumnCount = 3075,
  kTagTemplateLineCount = 3076,
  kTagRowCount = 3077,
  kTagLayerFlags = 3078,
  kTagSubFormat = 3079,
  kTagLayerValue = 3080,
  kTagSubcontractedTotal = 3081,
  kTagErrorMsg = 3084,
  kTagDefaultValueCount = 3085,
  kTagLayerText = 3086,
  kTagLayerNumber = 3087,
  kTagFilterCount = 3090,
  kTagFontName = 3091,
  kTagFontSize = 3092,

  kTagTemplateLine = 3328,
  kTagDefaultValue = 3584,

  kTagColumn = 3840,
  kTagColumnFlags = 3841,
  kTagColumnWidth = 3842,
  kTagColumnType = 3843,
  kTagColumnFirstColumn = 3844,
  kTagColumnLastColumn = 3845,
  kTagColumnTop = 3846,
  kTagColumnLeft = 3847,
  kTagColumnRequiredIf = 3848,
  kTagColumnName = 3849,
  kTagColumnListSource = 3850,
  kTagColumnHelp = 3851,
  kTagColumnHeight = 3852,

  kTagRow = 4096,
  kTagRowFlags = 4097,
  kTagCell = 4098,
  kTagCellIndex = 4099,
  kTagCellFlags = 4100,
  kTagCellText = 4101,

  kTagStringList = 4352,
  kTagStringListName = 4353,
  kTagStringListSize = 4354,
  kTagStringListText = 4355,

  kTagSubItem = 4608,
  kTagSubItemKey = 4610,
  kTagSubItemFlags = 4611,
  kTagSubItemQuan = 4612,
  kTagSubItemUP = 4613,
  kTagSubItemExt = 4614,
  kTagSubItemOrigQuan = 4615,
  kTagSubItemUnitType = 4616,
  kTagSubItemUnitValue = 4617,
  kTagSubItemRemarks = 4618,
  kTagSubItemExtra1 = 4619,
  kTagSubItemExtra2 = 4620,
  kTagSubItemExtra3 = 4621,
  kTagSubItemDBEPayAmount = 4622,

  kTagFilter = 4864,
  kTagFilterName = 4865,
  kTagFilterStartColumn = 4866,
  kTagFilterEndColumn = 4867,
  kTagFirstFilterPattern = 4868,  // 4868 to 4872: the five pattern lists

  kTagEnd = 65280,
};
