/*
 * Applies the records of a contract file, one at a time, to the contract being built. The record
 * loop picks a handler from the table at the end by the tag's high byte, and the handler either
 * creates an object or stores one field into an existing one through a field table. What must
 * outlast a single record, such as the chosen layer and the current names, is kept in the read
 * context. Record order therefore matters: a field whose plate, layer, row or other object does
 * not exist yet is dropped.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "contract/confile/con_field_reader.h"
#include "contract/confile/con_read_context.h"
#include "contract/confile/con_status.h"
#include "contract/records/contract.h"
#include "contract/helpers/string_helpers.h"

// Assembles the value low byte first, whatever the host's byte order. The payload bytes 9A 01 read
// with width 4 give 0x9A + 0x01 * 256 = 410, as only two bytes take part. nWidth must not exceed
// 8, the size of the result.
std::uint64_t ConReadContext::Unsigned(std::size_t nWidth) const {
  const std::size_t n = std::min<std::size_t>(nWidth, wLength);
  std::uint64_t value = 0;
  // The cast comes before the shift because a byte would otherwise promote to int, which cannot be
  // shifted by 32 or more.
  for (std::size_t i = 0; i < n; ++i) value |= static_cast<std::uint64_t>(payload[i]) << (8 * i);
  return value;
}

double ConReadContext::F64() const {
  const std::uint64_t bits = Unsigned(8);
  double value;
  // Copying the bytes keeps the bit pattern; a cast would convert the integer's numeric value
  // instead.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Fetches the pointer from the contract on each call, so a layer replaced by a repeated selector
// is not reached through a stale pointer.
CWinMeta* ConReadContext::Layer() const {
  if (wCurrentLayer == kTagPrimeLayer) return contract.m_pWinMeta.get();
  if (wCurrentLayer == kTagSecondLayer) return contract.m_pWinMeta2.get();
  return nullptr;
}

// The current key must be set, since it is dereferenced unchecked. The returned pointer stays good
// while the pending list grows, because the list moves only the owning pointers and not the
// sub-items.
CSubItem* ConReadContext::AddSubItem(CSubcontract& row) {
  pSubItemRow = &row;  // the same row until a record of another group stores the sub-items
  return pendingSubItems.emplace_back(SubItemMap::Entry{*currentKey, std::make_unique<CSubItem>()}).value.get();
}

namespace {

using confile::GroupOf;
using confile::SetField;

// The start record appends a new record to the array; the field records fill the last one.
template <std::uint16_t kStartTag, const auto& kFields, class T>
void HandleArrayRecord(const ConReadContext& ctx, CDataArray<T>& array) {
  static_assert(GroupOf<kFields>() == ConGroupOf(kStartTag), "a record's fields are of its start's group");
  if (ctx.wTag == kStartTag) {
    array.AddNew(-1);
  } else if (T* record = array.GetAt(-1)) {
    // Without a last record there is nothing to fill, and the field is skipped without an error.
    SetField<kFields>(ctx, *record);
  }
}

void HandleVersion(ConReadContext& ctx) {
  if (ctx.wTag != kTagVersion) return;
  ctx.nDataVersion = ctx.U32();
  // Integer division drops the last two digits: 410 gives 4, so 400 to 499 are accepted, 399 is
  // too old and 500 too new. A status set here ends the record loop before the next record is
  // read.
  const std::uint32_t nMajor = ctx.nDataVersion / 100;
  if (nMajor < 4) ctx.nStatus = kConTooOld;
  if (nMajor > 4) ctx.nStatus = kConTooNew;
}

// The header's start and the other count records set nothing.
void HandleHeader(ConReadContext& ctx) {
  // The count only reserves room; the items themselves come from their start records.
  if (ctx.wTag == kTagItemCount) ctx.contract.m_Items.Reserve(ctx.U16());
  SetField<records::kContractHeaderFields>(ctx, ctx.contract);
}

void HandlePrintSettings(ConReadContext& ctx) { SetField<records::kPrintSettingsFields>(ctx, ctx.contract); }

void HandleNumberFormats(ConReadContext& ctx) { SetField<records::kNumberFormatFields>(ctx, ctx.contract); }

void HandleItems(ConReadContext& ctx) { HandleArrayRecord<kTagItem, records::kItemFields>(ctx, ctx.contract.m_Items); }

void HandleCounties(ConReadContext& ctx) {
  HandleArrayRecord<kTagCounty, records::kCountyFields>(ctx, ctx.contract.m_Counties);
}

void HandleSites(ConReadContext& ctx) { HandleArrayRecord<kTagSite, records::kSiteFields>(ctx, ctx.contract.m_Sites); }

void HandleNotes(ConReadContext& ctx) { HandleArrayRecord<kTagNote, records::kNoteFields>(ctx, ctx.contract.m_Notes); }

void HandleOtherReports(ConReadContext& ctx) {
  HandleArrayRecord<kTagOtherReport, records::kOtherReportFields>(ctx, ctx.contract.m_OtherReports);
}

void HandlePlates(ConReadContext& ctx) {
  if (ctx.wTag == kTagPlateName) {
    // The name is copied because the next record overwrites the payload.
    ctx.currentSection = ctx.Text();
    ctx.contract.AddPlate(ctx.currentSection->c_str(), nullptr);
  } else if (ctx.currentSection) {
    // The plate is looked up by name for each field, so no pointer to it has to be kept between
    // records.
    if (CPlate* plate = ctx.contract.FindPlate(ctx.currentSection->c_str())) SetField<records::kPlateFields>(ctx, *plate);
  }
}

void HandleLayer(ConReadContext& ctx) {
  CContract& c = ctx.contract;
  if (ctx.wTag == kTagPrimeLayer || ctx.wTag == kTagSecondLayer) {
    // A repeated selector starts the layer afresh; the earlier one is deleted.
    (ctx.wTag == kTagPrimeLayer ? c.m_pWinMeta : c.m_pWinMeta2) = std::make_unique<CWinMeta>();
    // Rows, columns, filters and the other layer records go to this layer until the next selector.
    ctx.wCurrentLayer = ctx.wTag;
    return;
  }
  // The layer's start and the other count records set nothing.
  CWinMeta* layer = ctx.Layer();
  if (layer == nullptr) return;
  if (ctx.wTag == kTagRowCount) layer->m_Rows.Reserve(ctx.U16());
  SetField<records::kLayerFields>(ctx, *layer);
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
  if (CWinMeta* layer = ctx.Layer()) HandleArrayRecord<kTagColumn, records::kColumnFields>(ctx, layer->m_Columns);
}

// Row starts, row fields, cell starts and cell fields share one group, so the tests run in that
// order. SetField reports whether the row's table took the record; what it did not take goes to
// the last row's cells.
void HandleRowsAndCells(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (layer == nullptr) return;
  if (ctx.wTag == kTagRow) {
    // One cell per column follows.
    layer->AddSubcontract(-1, 0)->m_Cells.Reserve(layer->GetColumnCount());
    return;
  }
  CSubcontract* row = layer->m_Rows.GetAt(-1);
  if (row == nullptr || SetField<records::kSubcontractFields>(ctx, *row)) return;
  HandleArrayRecord<kTagCell, records::kCellFields>(ctx, row->m_Cells);
}

void HandleStringLists(ConReadContext& ctx) {
  if (ctx.wTag == kTagStringListName) {
    ctx.currentList = ctx.Text();
    // The list is created even if no text follows, so an empty list survives the reading.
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
    // Without a row the pointer is cleared, so that fields of this key cannot land in the previous
    // sub-item.
    ctx.pCurrentSubItem = row != nullptr ? ctx.AddSubItem(*row) : nullptr;
    return;
  }
  if (row == nullptr || !ctx.currentKey) return;
  // The pointer is null once the pending sub-items have been stored. If a record of another group
  // came in between, a further field finds its sub-item in the row's map by key.
  CSubItem* subItem = ctx.pCurrentSubItem != nullptr ? ctx.pCurrentSubItem : row->FindSubItem(ctx.currentKey->c_str());
  if (subItem != nullptr) SetField<records::kSubItemFields>(ctx, *subItem);
}

void HandleFilters(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (ctx.wTag == kTagFilterName) {
    // The name is remembered even without a layer; the fields that follow look the filter up by
    // it.
    ctx.currentFilter = ctx.Text();
    if (layer != nullptr) layer->m_Filters.AddNew(ctx.currentFilter->c_str());
    return;
  }
  if (layer == nullptr || !ctx.currentFilter) return;
  if (CDataFilter* filter = layer->m_Filters.Find(ctx.currentFilter->c_str())) {
    SetField<records::kFilterFields>(ctx, *filter);
  }
}

// Each handler reads the field tables of its own group (a record reaches only its group's
// handler); a row's flags share the group with its cells' fields and must not be one of them.
static_assert(GroupOf<records::kContractHeaderFields>() == ConGroupOf(kTagHeader));
static_assert(GroupOf<records::kPrintSettingsFields>() == ConGroupOf(kTagPrintSettings));
static_assert(GroupOf<records::kNumberFormatFields>() == ConGroupOf(kTagNumberFormats));
static_assert(GroupOf<records::kPlateFields>() == ConGroupOf(kTagPlate));
static_assert(GroupOf<records::kLayerFields>() == ConGroupOf(kTagLayer));
static_assert(GroupOf<records::kSubcontractFields>() == ConGroupOf(kTagRow));
// A shared tag would be taken by the row's table first and never reach the cell. Only the first
// row field is checked here.
static_assert(!confile::HasTag<records::kCellFields>(std::get<0>(records::kSubcontractFields).wTag));
static_assert(GroupOf<records::kSubItemFields>() == ConGroupOf(kTagSubItem));
static_assert(GroupOf<records::kFilterFields>() == ConGroupOf(kTagFilter));

}  // namespace

// Row order is free, because the reader indexes the handlers by group. The size must match the
// declaration: with fewer rows the rest would silently be group 0 with a null handler.
const std::array<ConRecordHandlerRow, 18> ConRecordHandlers = {{
    {ConGroupOf(kTagVersion), HandleVersion},
    {ConGroupOf(kTagHeader), HandleHeader},
    {ConGroupOf(kTagItem), HandleItems},
    {ConGroupOf(kTagCounty), HandleCounties},
    {ConGroupOf(kTagSite), HandleSites},
    {ConGroupOf(kTagNote), HandleNotes},
    {ConGroupOf(kTagPrintSettings), HandlePrintSettings},
    {ConGroupOf(kTagNumberFormats), HandleNumberFormats},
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
