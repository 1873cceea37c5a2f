#include <cstring>

#include "contract/confile/con_header_texts.h"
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

void SetText(const ConReadContext& ctx, char** ppszField) { ReplaceString(ppszField, ctx.Text()); }

void SetPair(const ConReadContext& ctx, std::uint8_t& byWidth, std::uint8_t& byDecimals) {
  const std::uint16_t wPair = ctx.U16();
  byWidth = static_cast<std::uint8_t>(wPair & 0xFF);
  byDecimals = static_cast<std::uint8_t>(wPair >> 8);
}

void HandleVersion(ConReadContext& ctx) {
  if (ctx.wTag != kTagVersion) return;
  ctx.nDataVersion = ctx.U32();
  const std::uint32_t nMajor = ctx.nDataVersion / 100;
  if (nMajor < 4) ctx.nStatus = kConTooOld;
  if (nMajor > 4) ctx.nStatus = kConTooNew;
}

void HandleHeader(ConReadContext& ctx) {
  CContract& c = ctx.contract;
  if (ctx.wTag >= kTagFirstHeaderText && ctx.wTag <= kTagLastHeaderText) {
    SetText(ctx, &(c.*kConHeaderTexts[ctx.wTag - kTagFirstHeaderText]));
    return;
  }
  switch (ctx.wTag) {
    case kTagPassFileVersion: c.iPassFileVersion = ctx.I32(); break;
    case kTagAmendCount: c.iAmendCount = ctx.I32(); break;
    case kTagContractFlags: c.m_wFlags = ctx.U16(); break;
    case kTagContractTotal: c.fContractTotal = ctx.F64(); break;
    case kTagLetingDate: c.dLetingDate = ctx.U32(); break;
    case kTagDateGenerated: c.dDateGenerated = ctx.U32(); break;
    case kTagDateRevised: c.dDateRevised = ctx.U32(); break;
    case kTagSubmitURL1: SetText(ctx, &c.pszSubmitURL1); break;
    case kTagSubmitURL2: SetText(ctx, &c.pszSubmitURL2); break;
    case kTagTitleFormat: SetText(ctx, &c.pszTitleFormat); break;
    case kTagTreeProposalFormat: SetText(ctx, &c.pszTreeProposalFormat); break;
    case kTagTreeItemFormat: SetText(ctx, &c.pszTreeItemFormat); break;
    case kTagExtraAmount: c.fExtraAmount = ctx.F64(); break;
    case kTagPrimeID: SetText(ctx, &c.pszPrimeID); break;
    case kTagPrimeName: SetText(ctx, &c.pszPrimeName); break;
    case kTagWorkTypeFilterStartColumn: c.iWorkTypeFilterStartColumn = ctx.I32(); break;
    default: break;  // the header's start and the count records
  }
}

void HandleItems(ConReadContext& ctx) {
  if (ctx.wTag == kTagItem) {
    ctx.contract.m_Items.AddNew(-1);
    return;
  }
  CItem* item = ctx.contract.m_Items.GetAt(-1);
  if (item == nullptr) return;
  switch (ctx.wTag) {
    case kTagItemFlags: item->m_wFlags = ctx.U16(); break;
    case kTagItemQuantity: item->fQuantity = ctx.F64(); break;
    case kTagItemUnitPrice: item->fUnitPrice = ctx.F64(); break;
    case kTagItemUnitPrice2: item->fUnitPrice2 = ctx.F64(); break;
    case kTagItemLineNumber: SetText(ctx, &item->pszLineNumber); break;
    case kTagItemAltCode: SetText(ctx, &item->pszAltCode); break;
    case kTagItemNumber: SetText(ctx, &item->pszItemNumber); break;
    case kTagItemUnit: SetText(ctx, &item->pszUnit); break;
    case kTagItemShortDescription: SetText(ctx, &item->pszShortDescription); break;
    case kTagItemLongDescription: SetText(ctx, &item->pszLongDescription); break;
    default: break;
  }
}

void HandleCounties(ConReadContext& ctx) {
  if (ctx.wTag == kTagCounty) {
    ctx.contract.m_Counties.AddNew(-1);
    return;
  }
  CCounty* county = ctx.contract.m_Counties.GetAt(-1);
  if (county == nullptr) return;
  if (ctx.wTag == kTagCountyID) SetText(ctx, &county->pszCountyID);
  if (ctx.wTag == kTagCountyName) SetText(ctx, &county->pszCountyName);
}

void HandleSites(ConReadContext& ctx) {
  if (ctx.wTag == kTagSite) {
    ctx.contract.m_Sites.AddNew(-1);
    return;
  }
  CSite* site = ctx.contract.m_Sites.GetAt(-1);
  if (site == nullptr) return;
  switch (ctx.wTag) {
    case kTagSiteStartDate: site->dStartDate = ctx.U32(); break;
    case kTagSiteEndDate: site->dEndDate = ctx.U32(); break;
    case kTagSiteEstimatedDays: site->iEstimatedDays = ctx.I32(); break;
    case kTagSiteDamages: site->fDamages = ctx.F64(); break;
    case kTagSiteTypeDays: SetText(ctx, &site->pszTypeDays); break;
    case kTagSiteDescription: SetText(ctx, &site->pszDescription); break;
    default: break;
  }
}

void HandleNotes(ConReadContext& ctx) {
  if (ctx.wTag == kTagNote) {
    ctx.contract.m_Notes.AddNew(-1);
    return;
  }
  CNote* note = ctx.contract.m_Notes.GetAt(-1);
  if (note == nullptr) return;
  switch (ctx.wTag) {
    case kTagNoteNumber: note->iNumber = ctx.I32(); break;
    case kTagNoteDate: note->dDate = ctx.U32(); break;
    case kTagNoteText: SetText(ctx, &note->pszText); break;
    default: break;
  }
}

void HandlePrintSettings(ConReadContext& ctx) {
  CContract& c = ctx.contract;
  switch (ctx.wTag) {
    case kTagPrintFlags: c.wPrintFlags = ctx.U16(); break;
    case kTagPrintReserved: c.iReserved = ctx.I32(); break;
    case kTagPageHeight: c.iPageHeight = ctx.I32(); break;
    case kTagPageWidth: c.iPageWidth = ctx.I32(); break;
    default: break;
  }
}

void HandleNumberFormats(ConReadContext& ctx) {
  CContract& c = ctx.contract;
  switch (ctx.wTag) {
    case kTagQuantityFormat: SetPair(ctx, c.byQuantityWidth, c.byQuantityDecimals); break;
    case kTagUnitPriceFormat: SetPair(ctx, c.byUnitPriceWidth, c.byUnitPriceDecimals); break;
    case kTagExtensionFormat: SetPair(ctx, c.byExtensionWidth, c.byExtensionDecimals); break;
    case kTagFormatsReserved: c.wReserved = ctx.U16(); break;
    default: break;
  }
}

void HandleOtherReports(ConReadContext& ctx) {
  if (ctx.wTag == kTagOtherReport) {
    ctx.contract.m_OtherReports.AddNew(-1);
    return;
  }
  COtherRpt* report = ctx.contract.m_OtherReports.GetAt(-1);
  if (report == nullptr) return;
  switch (ctx.wTag) {
    case kTagOtherReportNumber: report->wNumber = ctx.U16(); break;
    case kTagOtherReportTitle: SetText(ctx, &report->pszTitle); break;
    case kTagOtherReportPlateName: SetText(ctx, &report->pszPlateName); break;
    default: break;
  }
}

void HandlePlates(ConReadContext& ctx) {
  if (ctx.wTag == kTagPlateName) {
    ctx.currentSection = ctx.Text();
    ctx.contract.AddPlate(ctx.currentSection->c_str(), nullptr);
  } else if (ctx.wTag == kTagPlateText && ctx.currentSection) {
    if (CPlate* plate = ctx.contract.FindPlate(ctx.currentSection->c_str())) SetText(ctx, &plate->pszText);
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
  CWinMeta* layer = ctx.Layer();
  if (layer == nullptr) return;
  switch (ctx.wTag) {
    case kTagLayerFlags: layer->m_wFlags = ctx.U16(); break;
    case kTagSubFormat: SetPair(ctx, layer->bySubWidth, layer->bySubDecimals); break;
    case kTagLayerValue: layer->fValue = ctx.F64(); break;
    case kTagSubcontractedTotal: layer->fSubcontractedTotal = ctx.F64(); break;
    case kTagErrorMsg: SetText(ctx, &layer->pszErrorMsg); break;
    case kTagLayerText: SetText(ctx, &layer->pszValue); break;
    case kTagLayerNumber: layer->iValue = ctx.I32(); break;
    case kTagFontName: SetText(ctx, &layer->pszFontName); break;
    case kTagFontSize: layer->iFontSize = ctx.I32(); break;
    default: break;  // the layer's start and the count records
  }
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
  CWinMeta* layer = ctx.Layer();
  if (layer == nullptr) return;
  if (ctx.wTag == kTagColumn) {
    layer->m_Columns.AddNew(-1);
    return;
  }
  CFieldInfo* column = layer->m_Columns.GetAt(-1);
  if (column == nullptr) return;
  switch (ctx.wTag) {
    case kTagColumnFlags: column->m_wFlags = ctx.U16(); break;
    case kTagColumnWidth: column->iWidth = ctx.I32(); break;
    case kTagColumnHeight: column->iHeight = ctx.I32(); break;
    case kTagColumnType: column->iType = ctx.I32(); break;
    case kTagColumnFirstColumn: column->iFirstColumn = ctx.I32(); break;
    case kTagColumnLastColumn: column->iLastColumn = ctx.I32(); break;
    case kTagColumnTop: column->iTop = ctx.I32(); break;
    case kTagColumnLeft: column->iLeft = ctx.I32(); break;
    case kTagColumnRequiredIf: column->iRequiredIf = ctx.I32(); break;
    case kTagColumnName: SetText(ctx, &column->pszName); break;
    case kTagColumnListSource: SetText(ctx, &column->pszListSource); break;
    case kTagColumnHelp: SetText(ctx, &column->pszHelp); break;
    default: break;
  }
}

void HandleRowsAndCells(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (layer == nullptr) return;
  if (ctx.wTag == kTagRow) {
    layer->AddSubcontract(-1, 0);
    return;
  }
  CSubcontract* row = layer->m_Rows.GetAt(-1);
  if (row == nullptr) return;
  if (ctx.wTag == kTagRowFlags) {
    row->m_wFlags = ctx.U16();
    return;
  }
  if (ctx.wTag == kTagCell) {
    row->m_Cells.AddNew(-1);
    return;
  }
  CCellData* cell = row->m_Cells.GetAt(-1);
  if (cell == nullptr) return;
  switch (ctx.wTag) {
    case kTagCellIndex: cell->m_i = static_cast<std::int16_t>(ctx.U16()); break;
    case kTagCellFlags: cell->m_wFlags = ctx.U16(); break;
    case kTagCellText: SetText(ctx, &cell->m_psz); break;
    default: break;
  }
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
  if (subItem == nullptr) return;
  switch (ctx.wTag) {
    case kTagSubItemFlags: subItem->m_wFlags = ctx.U16(); break;
    case kTagSubItemQuan: subItem->m_fQuan = ctx.F64(); break;
    case kTagSubItemUP: subItem->m_fUP = ctx.F64(); break;
    case kTagSubItemDBEPayAmount: subItem->m_fDBEPayAmount = ctx.F64(); break;
    case kTagSubItemExt: subItem->m_fExt = ctx.F64(); break;
    case kTagSubItemOrigQuan: subItem->m_fOrigQuan = ctx.F64(); break;
    case kTagSubItemUnitType: subItem->m_strUnitType = ctx.Text(); break;
    case kTagSubItemUnitValue: subItem->m_strUnitValue = ctx.Text(); break;
    case kTagSubItemRemarks: subItem->m_strRemarks = ctx.Text(); break;
    case kTagSubItemExtra1: subItem->m_strExtra1 = ctx.Text(); break;
    case kTagSubItemExtra2: subItem->m_strExtra2 = ctx.Text(); break;
    case kTagSubItemExtra3: subItem->m_strExtra3 = ctx.Text(); break;
    default: break;
  }
}

void HandleFilters(ConReadContext& ctx) {
  CWinMeta* layer = ctx.Layer();
  if (ctx.wTag == kTagFilterName) {
    ctx.currentFilter = ctx.Text();
    if (layer != nullptr) layer->m_Filters.AddNew(ctx.currentFilter->c_str());
    return;
  }
  if (layer == nullptr || !ctx.currentFilter) return;
  CDataFilter* filter = layer->m_Filters.Find(ctx.currentFilter->c_str());
  if (filter == nullptr) return;
  if (ctx.wTag == kTagFilterStartColumn) {
    filter->iStartColumn = ctx.I32();
  } else if (ctx.wTag == kTagFilterEndColumn) {
    filter->iEndColumn = ctx.I32();
  } else if (ctx.wTag >= kTagFirstFilterPattern && ctx.wTag < kTagFirstFilterPattern + kFilterPatternLists) {
    SetText(ctx, &filter->pszPatterns[static_cast<std::size_t>(ctx.wTag - kTagFirstFilterPattern)]);
  }
}

}  // namespace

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
