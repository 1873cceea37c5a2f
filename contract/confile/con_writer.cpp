#include "contract/confile/con_writer.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "contract/checks/check_value.h"
#include "contract/confile/con_header_texts.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_tags.h"
#include "contract/records/contract.h"
#include "contract/helpers/flag_word.h"
#include "platform/replace_file.h"

namespace {

// A record of an empty slot in a record array reads back as a default record.
template <class T>
const T& RecordOrDefault(const std::unique_ptr<T>& slot) {
  static const T kDefault;
  return slot ? *slot : kDefault;
}

int GzipStatus(gzFile file) {
  int nError = Z_OK;
  gzerror(file, &nError);
  return ConWriteStatusOf(nError);
}

// Where the records go: into a gzip file through a buffer, or, without a file, nowhere,
// only to find out first whether every text fits its record.
class ConOutput {
 public:
  explicit ConOutput(gzFile file) : m_file(file) {
    if (m_file != nullptr) m_buffer.reserve(kFlushSize + 4 + kConMaxPayload);
  }

  // False when a text did not fit one record.
  bool Fits() const { return m_bFits; }
  // 0, or the status of the first failed write; nothing is written after a failure.
  int Status() const { return m_nStatus; }

  void Magic() { Append(kConMagic, sizeof kConMagic); }
  void Start(std::uint16_t wTag) { Put(wTag, 0, 0, 0); }
  void U16(std::uint16_t wTag, std::uint32_t nValue) { Put(wTag, 2, nValue, 2); }
  void U32(std::uint16_t wTag, std::uint32_t nValue) { Put(wTag, 4, nValue, 4); }
  void F64(std::uint16_t wTag, double fValue) {
    std::uint64_t bits;
    std::memcpy(&bits, &fValue, sizeof bits);
    Put(wTag, 8, bits, 8);
  }
  void Pair(std::uint16_t wTag, std::uint8_t byWidth, std::uint8_t byDecimals) {
    U16(wTag, static_cast<std::uint32_t>(byWidth | byDecimals << 8));
  }
  void Text(std::uint16_t wTag, std::string_view text) {
    if (text.size() > kConMaxPayload) {
      m_bFits = false;
      return;
    }
    Put(wTag, text.size(), 0, 0);
    Append(text.data(), text.size());
  }
  void Text(std::uint16_t wTag, const char* pszText) {
    Text(wTag, pszText != nullptr ? std::string_view(pszText) : std::string_view());
  }
  void Count(std::uint16_t wTag, int nCount) { U16(wTag, static_cast<std::uint32_t>(nCount)); }

  // Hands what is buffered to zlib.
  void Flush() {
    if (m_file == nullptr || m_buffer.empty() || m_nStatus != kConOk) return;
    const auto nSize = static_cast<unsigned>(m_buffer.size());
    if (gzwrite(m_file, m_buffer.data(), nSize) != static_cast<int>(nSize)) m_nStatus = GzipStatus(m_file);
    m_buffer.clear();
  }

 private:
  static constexpr std::size_t kFlushSize = 64 * 1024;

  // The record header and the first nWidth bytes of the value, little-endian, in one append.
  void Put(std::uint16_t wTag, std::size_t nLength, std::uint64_t nValue, std::size_t nWidth) {
    char bytes[12] = {static_cast<char>(wTag & 0xFF), static_cast<char>(wTag >> 8),
                      static_cast<char>(nLength & 0xFF), static_cast<char>(nLength >> 8 & 0xFF)};
    for (std::size_t i = 0; i < nWidth; ++i) bytes[4 + i] = static_cast<char>(nValue >> (8 * i) & 0xFF);
    Append(bytes, 4 + nWidth);
  }
  void Append(const char* pBytes, std::size_t nCount) {
    if (m_file == nullptr || m_nStatus != kConOk) return;
    m_buffer.append(pBytes, nCount);
    if (m_buffer.size() >= kFlushSize) Flush();
  }

  gzFile m_file;
  std::string m_buffer;
  bool m_bFits = true;
  int m_nStatus = kConOk;
};

void PutHeader(ConOutput& out, const CContract& c) {
  out.U16(kTagVersion, kConDataVersion);
  out.Start(kTagHeader);
  out.U16(kTagPassFileVersion, static_cast<std::uint32_t>(c.iPassFileVersion));
  out.U16(kTagAmendCount, static_cast<std::uint32_t>(c.iAmendCount));
  out.U16(kTagContractFlags, c.m_wFlags);
  out.F64(kTagContractTotal, c.fContractTotal);
  out.U32(kTagLetingDate, c.dLetingDate);
  out.U32(kTagDateGenerated, c.dDateGenerated);
  out.U32(kTagDateRevised, c.dDateRevised);
  std::uint16_t wTag = kTagFirstHeaderText;
  for (char* CContract::*text : kConHeaderTexts) out.Text(wTag++, c.*text);
  out.Text(kTagSubmitURL1, c.pszSubmitURL1);
  out.Text(kTagSubmitURL2, c.pszSubmitURL2);
  out.Text(kTagTitleFormat, c.pszTitleFormat);
  out.Text(kTagTreeProposalFormat, c.pszTreeProposalFormat);
  out.Text(kTagTreeItemFormat, c.pszTreeItemFormat);
  out.F64(kTagExtraAmount, c.fExtraAmount);
  out.Text(kTagPrimeID, c.pszPrimeID);
  out.Text(kTagPrimeName, c.pszPrimeName);
  out.U16(kTagWorkTypeFilterStartColumn, static_cast<std::uint32_t>(c.iWorkTypeFilterStartColumn));
}

void PutSmallRecords(ConOutput& out, const CContract& c) {
  out.Count(kTagCountyCount, c.m_Counties.GetSize());
  for (const auto& slot : c.m_Counties) {
    const CCounty& county = RecordOrDefault(slot);
    out.Start(kTagCounty);
    out.Text(kTagCountyID, county.pszCountyID);
    out.Text(kTagCountyName, county.pszCountyName);
  }
  out.Count(kTagSiteCount, c.m_Sites.GetSize());
  for (const auto& slot : c.m_Sites) {
    const CSite& site = RecordOrDefault(slot);
    out.Start(kTagSite);
    out.U32(kTagSiteStartDate, site.dStartDate);
    out.U32(kTagSiteEndDate, site.dEndDate);
    out.U16(kTagSiteEstimatedDays, static_cast<std::uint32_t>(site.iEstimatedDays));
    out.F64(kTagSiteDamages, site.fDamages);
    out.Text(kTagSiteTypeDays, site.pszTypeDays);
    out.Text(kTagSiteDescription, site.pszDescription);
  }
  out.Count(kTagNoteCount, c.m_Notes.GetSize());
  for (const auto& slot : c.m_Notes) {
    const CNote& note = RecordOrDefault(slot);
    out.Start(kTagNote);
    out.U16(kTagNoteNumber, static_cast<std::uint32_t>(note.iNumber));
    out.U32(kTagNoteDate, note.dDate);
    out.Text(kTagNoteText, note.pszText);
  }
}

void PutSettings(ConOutput& out, const CContract& c) {
  out.Start(kTagPrintSettings);
  out.U16(kTagPrintFlags, c.wPrintFlags);
  out.U16(kTagPrintReserved, static_cast<std::uint32_t>(c.iReserved));
  out.U16(kTagPageHeight, static_cast<std::uint32_t>(c.iPageHeight));
  out.U16(kTagPageWidth, static_cast<std::uint32_t>(c.iPageWidth));
  out.Start(kTagNumberFormats);
  out.Pair(kTagQuantityFormat, c.byQuantityWidth, c.byQuantityDecimals);
  out.Pair(kTagUnitPriceFormat, c.byUnitPriceWidth, c.byUnitPriceDecimals);
  out.Pair(kTagExtensionFormat, c.byExtensionWidth, c.byExtensionDecimals);
  out.U16(kTagFormatsReserved, c.wReserved);
}

void PutItems(ConOutput& out, const CContract& c) {
  out.Count(kTagItemCount, c.m_Items.GetSize());
  for (const auto& slot : c.m_Items) {
    const CItem& item = RecordOrDefault(slot);
    out.Start(kTagItem);
    out.U16(kTagItemFlags, item.m_wFlags);
    out.F64(kTagItemQuantity, item.fQuantity);
    out.F64(kTagItemUnitPrice, item.fUnitPrice);
    out.F64(kTagItemUnitPrice2, item.fUnitPrice2);
    out.Text(kTagItemLineNumber, item.pszLineNumber);
    out.Text(kTagItemAltCode, item.pszAltCode);
    out.Text(kTagItemNumber, item.pszItemNumber);
    out.Text(kTagItemUnit, item.pszUnit);
    out.Text(kTagItemShortDescription, item.pszShortDescription);
    out.Text(kTagItemLongDescription, item.pszLongDescription);
  }
}

void PutColumns(ConOutput& out, const CWinMeta& layer) {
  out.Count(kTagColumnCount, layer.m_Columns.GetSize());
  for (const auto& slot : layer.m_Columns) {
    const CFieldInfo& column = RecordOrDefault(slot);
    out.Start(kTagColumn);
    out.U16(kTagColumnFlags, column.m_wFlags);
    out.U16(kTagColumnWidth, static_cast<std::uint32_t>(column.iWidth));
    out.U16(kTagColumnHeight, static_cast<std::uint32_t>(column.iHeight));
    out.U16(kTagColumnType, static_cast<std::uint32_t>(column.iType));
    out.U16(kTagColumnFirstColumn, static_cast<std::uint32_t>(column.iFirstColumn));
    out.U16(kTagColumnLastColumn, static_cast<std::uint32_t>(column.iLastColumn));
    out.U16(kTagColumnTop, static_cast<std::uint32_t>(column.iTop));
    out.U16(kTagColumnLeft, static_cast<std::uint32_t>(column.iLeft));
    out.U16(kTagColumnRequiredIf, static_cast<std::uint32_t>(column.iRequiredIf));
    out.Text(kTagColumnName, column.pszName);
    out.Text(kTagColumnListSource, column.pszListSource);
    out.Text(kTagColumnHelp, column.pszHelp);
  }
}

void PutSubItems(ConOutput& out, const CSubcontract& row) {
  for (const auto& entry : row.m_SubItems) {
    const CSubItem& subItem = RecordOrDefault(entry.value);
    // The key comes first: reading it is what creates the sub-item.
    out.Text(kTagSubItemKey, entry.key);
    out.Start(kTagSubItem);
    out.U16(kTagSubItemFlags, subItem.m_wFlags);
    out.F64(kTagSubItemQuan, subItem.m_fQuan);
    out.F64(kTagSubItemUP, subItem.m_fUP);
    out.F64(kTagSubItemDBEPayAmount, subItem.m_fDBEPayAmount);
    out.F64(kTagSubItemExt, subItem.m_fExt);
    out.F64(kTagSubItemOrigQuan, subItem.m_fOrigQuan);
    out.Text(kTagSubItemUnitType, subItem.m_strUnitType);
    out.Text(kTagSubItemUnitValue, subItem.m_strUnitValue);
    out.Text(kTagSubItemRemarks, subItem.m_strRemarks);
    out.Text(kTagSubItemExtra1, subItem.m_strExtra1);
    out.Text(kTagSubItemExtra2, subItem.m_strExtra2);
    out.Text(kTagSubItemExtra3, subItem.m_strExtra3);
  }
}

void PutCell(ConOutput& out, std::int16_t nIndex, std::uint16_t wFlags, const char* pszText) {
  out.Start(kTagCell);
  out.U16(kTagCellIndex, static_cast<std::uint16_t>(nIndex));
  out.U16(kTagCellFlags, wFlags);
  out.Text(kTagCellText, pszText);
}

void PutRows(ConOutput& out, const CWinMeta& layer) {
  out.Count(kTagRowCount, layer.m_Rows.GetSize());
  for (const auto& slot : layer.m_Rows) {
    const CSubcontract& row = RecordOrDefault(slot);
    out.Start(kTagRow);
    out.U16(kTagRowFlags, row.m_wFlags);
    // Exactly one cell per column: missing cells as empty ones, surplus cells dropped.
    for (int column = 0; column < layer.GetColumnCount(); ++column) {
      if (const CCellData* cell = row.m_Cells.GetAt(column)) {
        PutCell(out, cell->m_i, cell->m_wFlags, cell->m_psz);
      } else {
        PutCell(out, 0, 0, nullptr);
      }
    }
    PutSubItems(out, row);
  }
}

void PutTextList(ConOutput& out, std::uint16_t wCountTag, std::uint16_t wTextTag, const CSAStringArray& list) {
  out.Count(wCountTag, list.GetSize());
  for (const std::string& text : list) out.Text(wTextTag, text);
}

void PutFilters(ConOutput& out, const CWinMeta& layer) {
  out.Count(kTagFilterCount, layer.m_Filters.GetCount());
  for (const auto& entry : layer.m_Filters) {
    const CDataFilter& filter = RecordOrDefault(entry.value);
    out.Start(kTagFilter);
    out.Text(kTagFilterName, entry.key);
    out.U16(kTagFilterStartColumn, static_cast<std::uint32_t>(filter.iStartColumn));
    out.U16(kTagFilterEndColumn, static_cast<std::uint32_t>(filter.iEndColumn));
    std::uint16_t wTag = kTagFirstFilterPattern;
    for (const char* pszPatterns : filter.pszPatterns) out.Text(wTag++, pszPatterns);
  }
}

void PutLayer(ConOutput& out, const CWinMeta& layer, bool bPrime) {
  out.Start(kTagLayer);
  out.Start(bPrime ? kTagPrimeLayer : kTagSecondLayer);
  PutColumns(out, layer);
  PutRows(out, layer);
  PutTextList(out, kTagTemplateLineCount, kTagTemplateLine, layer.m_TemplateLines);
  out.Text(kTagFontName, layer.pszFontName);
  out.U16(kTagFontSize, static_cast<std::uint32_t>(layer.iFontSize));
  if (!bPrime) return;
  out.U16(kTagLayerFlags, layer.m_wFlags);
  out.Pair(kTagSubFormat, layer.bySubWidth, layer.bySubDecimals);
  out.F64(kTagLayerValue, layer.fValue);
  out.F64(kTagSubcontractedTotal, layer.fSubcontractedTotal);
  out.Text(kTagErrorMsg, layer.pszErrorMsg);
  out.Text(kTagLayerText, layer.pszValue);
  out.U16(kTagLayerNumber, static_cast<std::uint32_t>(layer.iValue));
  PutTextList(out, kTagDefaultValueCount, kTagDefaultValue, layer.m_DefaultValues);
  PutFilters(out, layer);
}

void PutListsReportsAndPlates(ConOutput& out, const CContract& c) {
  out.Count(kTagStringListCount, c.m_StringLists.GetCount());
  for (const auto& entry : c.m_StringLists) {
    const CSAStringArray& list = RecordOrDefault(entry.value);
    out.Start(kTagStringList);
    out.Text(kTagStringListName, entry.key);
    PutTextList(out, kTagStringListSize, kTagStringListText, list);
  }
  out.Count(kTagOtherReportCount, c.m_OtherReports.GetSize());
  for (const auto& slot : c.m_OtherReports) {
    const COtherRpt& report = RecordOrDefault(slot);
    out.Start(kTagOtherReport);
    out.U16(kTagOtherReportNumber, report.wNumber);
    out.Text(kTagOtherReportTitle, report.pszTitle);
    out.Text(kTagOtherReportPlateName, report.pszPlateName);
  }
  // Sections with flag bit 0 are written but left out of the count.
  int nCounted = 0;
  for (const auto& entry : c.m_Plates) nCounted += IsFlagSet(RecordOrDefault(entry.value).m_wFlags, 0) ? 0 : 1;
  out.Count(kTagPlateCount, nCounted);
  for (const auto& entry : c.m_Plates) {
    out.Start(kTagPlate);
    out.Text(kTagPlateName, entry.key);
    out.Text(kTagPlateText, RecordOrDefault(entry.value).pszText);
  }
}

void PutContract(ConOutput& out, const CContract& c) {
  PutHeader(out, c);
  PutSmallRecords(out, c);
  PutSettings(out, c);
  PutItems(out, c);
  if (c.m_pWinMeta) PutLayer(out, *c.m_pWinMeta, true);
  if (c.m_pWinMeta2 && IsFlagSet(c.m_wFlags, kContractSecondLayer)) PutLayer(out, *c.m_pWinMeta2, false);
  PutListsReportsAndPlates(out, c);
  out.Start(kTagEnd);
}

bool TextsFit(const CContract& c) {
  ConOutput check(nullptr);
  PutContract(check, c);
  return check.Fits();
}

// Writes the contract as a gzip stream into the open file, which stays open.
int WriteGzip(std::FILE* pFile, const CContract& c) {
  const int fd = ::dup(::fileno(pFile));
  if (fd < 0) return kConCannotOpen;
  gzFile file = gzdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    return kConCannotOpen;
  }
  gzbuffer(file, 64 * 1024);
  int status = kConNoMemory;
  try {
    ConOutput out(file);
    out.Magic();
    PutContract(out, c);
    out.Flush();
    status = out.Status();
  } catch (const std::bad_alloc&) {
    // the buffer could not be had: status 7
  }
  // Closing completes the stream; a failure there is a failed write.
  const bool closed = gzclose(file) == Z_OK;
  return status != kConOk ? status : closed ? kConOk : kConCannotWrite;
}

}  // namespace

int WriteCon(CContract& contract, const char* pszPath) {
  contract.dwCheckValue = CalcCheckValue(contract);
  if (!TextsFit(contract)) return kConCannotWrite;
  ReplacementFile file;
  if (!file.Open(pszPath)) return kConCannotOpen;
  contract.iDataVersion = kConDataVersion;
  const int status = WriteGzip(file.File(), contract);
  if (status != kConOk) return status;
  return file.Commit() ? kConOk : kConCannotWrite;
}
