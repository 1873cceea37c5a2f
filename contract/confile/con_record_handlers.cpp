#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>

#include "contract/confile/con_read_context.h"
#include "contract/confile/con_status.h"
#include "contract/records/contract.h"
#include "contract/helpers/string_helpers.h"

std::uint64_t ConReadContext::Unsigned(std::size_t nWidth) const {
  const std::size_t n = std::min<std::size_t>(nWidth, wLength);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) value |= static_cast<std::uint64_t>(payload[i]) << (8 * i);
  return value;
}

double ConReadContext::F64() const {
  const std::uint64_t bits = Unsigned(8);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

CWinMeta* ConReadContext::Layer() const {
  if (wCurrentLayer == kTagPrimeLayer) return contract.m_pWinMeta.get();
  if (wCurrentLayer == kTagSecondLayer) return contract.m_pWinMeta2.get();
  return nullptr;
}

namespace {

void SetValue(const ConReadContext& ctx, std::uint16_t& wValue) { wValue = ctx.U16(); }
// The list index of a cell is read back signed.
void SetValue(const ConReadContext& ctx, std::int16_t& nValue) { nValue = static_cast<std::int16_t>(ctx.U16()); }
void SetValue(const ConReadContext& ctx, std::int32_t& nValue) { nValue = ctx.I32(); }
void SetValue(const ConReadContext& ctx, std::uint32_t& dwValue) { dwValue = ctx.U32(); }
void SetValue(const ConReadContext& ctx, double& fValue) { fValue = ctx.F64(); }
void SetValue(const ConReadContext& ctx, char*& pszText) { ReplaceString(&pszText, ctx.Text()); }
void SetValue(const ConReadContext& ctx, std::string& text) { text = ctx.Text(); }

void SetPair(const ConReadContext& ctx, std::uint8_t& byWidth, std::uint8_t& byDecimals) {
  const std::uint16_t wPair = ctx.U16();
  byWidth = static_cast<std::uint8_t>(wPair & 0xFF);
  byDecimals = static_cast<std::uint8_t>(wPair >> 8);
}

// Sets the field of the record that the current record carries; false when the table has
// no field of its tag.
template <class T, class Table>
bool SetField(const ConReadContext& ctx, T& record, const Table& fields) {
  return records::AnyField(fields, [&ctx, &record](const auto& field) {
    using records::Payload;
    constexpr Payload kPayload = records::kPayloadOf<decltype(field)>;
    if constexpr (kPayload == Payload::kNone) {
      return false;
    } else {
      if (field.wTag != ctx.wTag) return false;
      if constexpr (kPayload == Payload::kPair) {
        SetPair(ctx, record.*field.pLow, record.*field.pHigh);
      } else {
        SetValue(ctx, field.Of(record));
      }
      return true;
    }
  });
}

// A record reaches only the handler of its group, which sets the first field of the record's
// tag: so the stored tags of the fields that one handler reads must be distinct and of its groups.
template <class Table>
constexpr bool TagsFit(const Table& fields, std::initializer_list<std::uint16_t> groups) {
  const auto tags = std::apply([](const auto&... field) { return std::array{field.wTag...}; }, fields);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] == 0) continue;  // not in the file
    if (std::find(groups.begin(), groups.end(), ConGroupOf(tags[i])) == groups.end()) return false;
    if (std::find(tags.begin(), tags.begin() + i, tags[i]) != tags.begin() + i) return false;
  }
  return true;
}

static_assert(TagsFit(records::kContractFields,
                      {ConGroupOf(kTagHeader), ConGroupOf(kTagPrintSettings), ConGroupOf(kTagNumberFormats)}));
static_assert(TagsFit(records::kItemFields, {ConGroupOf(kTagItem)}));
static_assert(TagsFit(records::kCountyFields, {ConGroupOf(kTagCounty)}));
static_assert(TagsFit(records::kSiteFields, {ConGroupOf(kTagSite)}));
static_assert(TagsFit(records::kNoteFields, {ConGroupOf(kTagNote)}));
static_assert(TagsFit(records::kOtherReportFields, {ConGroupOf(kTagOtherReport)}));
static_assert(TagsFit(records::kPlateFields, {ConGroupOf(kTagPlate)}));
static_assert(TagsFit(records::kLayerFields, {ConGroupOf(kTagLayer)}));
static_assert(TagsFit(records::kColumnFields, {ConGroupOf(kTagColumn)}));
static_assert(TagsFit(std::tuple_cat(records::kSubcontractFields, records::kCellFields), {ConGroupOf(kTagRow)}));
static_assert(TagsFit(records::kSubItemFields, {ConGroupOf(kTagSubItem)}));
static_assert(TagsFit(records::kFilterFields, {ConGroupOf(kTagFilter)}));

// The start record appends a new record to the array; the field records fill the last one.
template <class T, class Table>
void HandleArrayRecord(const ConReadContext& ctx, CDataArray<T>& array, std::uint16_t wStartTag, const Table& fields) {
  if (ctx.wTag == wStartTag) {
    array.AddNew(-1);
  } else if (T* record = array.GetAt(-1)) {
    SetField(ctx, *record, fields);
  }
}

void HandleVersion(ConReadContext& ctx) {
  if (ctx.wTag != kTagVersion) return;
  ctx.nDataVersion = ctx.U32();
  const std::uint32_t nMajor = ctx.nDataVersion / 100;
  if (nMajor < 4) ctx.nStatus = kConTooOld;
  if (nMajor > 4) ctx.nStatus = kConTooNew;
}

// The header, print settings and number formats groups; their start and count records set nothing.
void HandleContractFields(ConReadContext& ctx) { SetField(ctx, ctx.contract, records::kContractFields); }

void HandleItems(ConReadContext& ctx) {
  HandleArrayRecord(ctx, ctx.contract.m_Items, kTagItem, records::kItemFields);
}

void HandleCounties(ConReadContext& ctx) {
  HandleArrayRecord(ctx, ctx.contract.m_Counties, kTagCounty, records::kCountyFields);
}

void HandleSites(ConReadContext& ctx) { HandleArrayRecord(ctx, ctx.contract.m_Sites, kTagSite, records::kSiteFields); }

void HandleNotes(ConReadContext& ctx) { HandleArrayRecord(ctx, ctx.contract.m_Notes, kTagNote, records::kNoteFields); }

void HandleOtherReports(ConReadContext& ctx) {
  HandleArrayRecord(ctx, ctx.contract.m_OtherReports, kTagOtherReport, records::kOtherReportFields);
}

void HandlePlates(ConReadContext& ctx) {
  if (ctx.wTag == kTagPlateName) {
    ctx.currentSection = ctx.Text();
    ctx.contract.AddPlate(ctx.currentSection->c_str(), nullptr);
  } else if (ctx.currentSection) {
    if (CPlate* plate = ctx.contract.FindPlate(ctx.currentSection->c_str())) SetField(ctx, *plate, records::kPlateFields);
  }
}

void HandleLayer(ConReadContext& ctx) {
  CContract& c = ctx.contract;
  if (ctx.wTag == kTagPrimeLayer || ctx.wTag == kTagSecondLayer) {
    // A repeated selector starts the layer afresh; the earlier one is deleted.
    (ctx.wTag == kTagPrimeLayer ? c.m_pWinMeta : c.m_pWinMeta2) = std::make_unique<CWinMeta>();
    ctx.wCurrentLayer = ctx.wTag;
    return;
  }
  // The layer's start and the count records set nothing.
  if (CWinMeta* layer = ctx.Layer()) SetField(ctx, *layer, records::kLayerFields);
}

void HandleTemplateLines(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (layer != nullptr && ctx.wTag == kTagTemplateLine) layer->m_TemplateLines.Add(ctx.Text());
}

void HandleDefaultValues(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (layer != nullptr && ctx.wTag == kTagDefaultValue) layer->m_DefaultValues.Add(ctx.Text());
}

void HandleColumns(ConReadContext& ctx) {
  if (CWinMeta* layer = ctx.Layer()) HandleArrayRecord(ctx, layer->m_Columns, kTagColumn, records::kColumnFields);
}

void HandleRowsAndCells(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (layer == nullptr) return;
  if (ctx.wTag == kTagRow) {
    layer->AddSubcontract(-1, 0);
    return;
  }
  CSubcontract* row = layer->m_Rows.GetAt(-1);
  if (row == nullptr || SetField(ctx, *row, records::kSubcontractFields)) return;
  HandleArrayRecord(ctx, row->m_Cells, kTagCell, records::kCellFields);
}

void HandleStringLists(ConReadContext& ctx) {
  if (ctx.wTag == kTagStringListName) {
    ctx.currentList = ctx.Text();
    ctx.contract.NewStringArray(ctx.currentList->c_str(), kSavedLists);
  } else if (ctx.wTag == kTagStringListText && ctx.currentList) {
    if (CSAStringArray* list = ctx.contract.GetStringArray(ctx.currentList->c_str(), kSavedLists)) {
      list->Add(ctx.Text());
    }
  }
}

void HandleSubItems(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  CSubcontract* row = layer != nullptr ? layer->m_Rows.GetAt(-1) : nullptr;
  if (ctx.wTag == kTagSubItemKey) {
    ctx.currentKey = ctx.Text();
    ctx.pCurrentSubItem = row != nullptr ? row->AddSubItem(ctx.currentKey->c_str()) : nullptr;
    return;
  }
  if (row == nullptr || !ctx.currentKey) return;
  CSubItem* subItem = ctx.pCurrentSubItem != nullptr ? ctx.pCurrentSubItem : row->FindSubItem(ctx.currentKey->c_str());
  if (subItem != nullptr) SetField(ctx, *subItem, records::kSubItemFields);
}

void HandleFilters(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (ctx.wTag == kTagFilterName) {
    ctx.currentFilter = ctx.Text();
    if (layer != nullptr) layer->m_Filters.AddNew(ctx.currentFilter->c_str());
    return;
  }
  if (layer == nullptr || !ctx.currentFilter) return;
  if (CDataFilter* filter = layer->m_Filters.Find(ctx.currentFilter->c_str())) {
    SetField(ctx, *filter, records::kFilterFields);
  }
}

}  // namespace

const std::array<ConRecordHandlerRow, 18> ConRecordHandlers = {{
    {ConGroupOf(kTagVersion), HandleVersion},
    {ConGroupOf(kTagHeader), HandleContractFields},
    {ConGroupOf(kTagItem), HandleItems},
    {ConGroupOf(kTagCounty), HandleCounties},
    {ConGroupOf(kTagSite), HandleSites},
    {ConGroupOf(kTagNote), HandleNotes},
    {ConGroupOf(kTagPrintSettings), HandleContractFields},
    {ConGroupOf(kTagNumberFormats), HandleContractFields},
    {ConGroupOf(kTagOtherReport), HandleOtherReports},
    {ConGroupOf(kTagPlate), HandlePlates},
    {ConGroupOf(kTagLayer), HandleLayer},
    {ConGroupOf(kTagTemplateLine), HandleTemplateLines},
    {ConGroupOf(kTagDefaultValue), HandleDefaultValues},
    {ConGroupOf(kTagColumn), HandleColumns},
    {ConGroupOf(kTagRow), HandleRowsAndCells},
    {ConGroupOf(kTagStringList), HandleStringLists},
    {ConGroupOf(kTagSubItem), HandleSubItems},
    {ConGroupOf(kTagFilter), HandleFilters},
}};
