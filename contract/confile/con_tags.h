// Record tags of the contract file. A tag's high byte is its group; a record is a u16 tag,
// a u16 payload length and the payload, little-endian. These are the records that give the
// file its shape (starts, counts, names, lists); a record that carries a field has its tag in
// the field table beside the field's record class (records::kItemFields and the like).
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
  kTagCountyCount = 543,
  kTagSiteCount = 544,
  kTagItemCount = 545,
  kTagNoteCount = 546,
  kTagStringListCount = 547,
  kTagOtherReportCount = 548,
  kTagPlateCount = 549,

  kTagItem = 768,
  kTagCounty = 1024,
  kTagSite = 1280,
  kTagNote = 1536,
  kTagPrintSettings = 2048,
  kTagNumberFormats = 2304,
  kTagOtherReport = 2560,

  kTagPlate = 2816,
  kTagPlateName = 2817,

  kTagLayer = 3072,
  kTagPrimeLayer = 3073,
  kTagSecondLayer = 3074,
  kTagColumnCount = 3075,
  kTagTemplateLineCount = 3076,
  kTagRowCount = 3077,
  kTagDefaultValueCount = 3085,
  kTagFilterCount = 3090,

  kTagTemplateLine = 3328,
  kTagDefaultValue = 3584,

  kTagColumn = 3840,

  kTagRow = 4096,
  kTagCell = 4098,

  kTagStringList = 4352,
  kTagStringListName = 4353,
  kTagStringListSize = 4354,
  kTagStringListText = 4355,

  kTagSubItem = 4608,
  kTagSubItemKey = 4610,

  kTagFilter = 4864,
  kTagFilterName = 4865,

  kTagEnd = 65280,
};
