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
#include "contract/confile/background_gzip.h"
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

// Where the records go: blocks of them to the background compressor. A text too long for one
// record stops the write with status 6; since the target is replaced only after a whole write,
// nothing of it is kept.
class ConOutput {
 public:
  explicit ConOutput(BackgroundGzip& gzip) : m_gzip(gzip) { m_buffer.reserve(kFlushSize + 4 + kConMaxPayload); }

  // 0, or the status of the first failure; nothing is written after one.
  int Status() {
    if (m_nStatus == kConOk) m_nStatus = m_gzip.Status();
    return m_nStatus;
  }

  void Magic() { Append(kConMagic, sizeof kConMagic); }
  void Start(std::uint16_t wTag) { Put<0>(wTag, 0, 0); }
  void U16(std::uint16_t wTag, std::uint32_t nValue) { Put<2>(wTag, 2, nValue); }
  void U32(std::uint16_t wTag, std::uint32_t nValue) { Put<4>(wTag, 4, nValue); }
  void F64(std::uint16_t wTag, double fValue) {
    std::uint64_t bits;
    std::memcpy(&bits, &fValue, sizeof bits);
    Put<8>(wTag, 8, bits);
  }
  void Pair(std::uint16_t wTag, std::uint8_t byWidth, std::uint8_t byDecimals) {
    U16(wTag, static_cast<std::uint32_t>(byWidth | byDecimals << 8));
  }
  void Text(std::uint16_t wTag, std::string_view text) {
    if (text.size() > kConMaxPayload) {
      m_nStatus = kConCannotWrite;
      return;
    }
    Put<0>(wTag, text.size(), 0);
    Append(text.data(), text.size());
  }
  void Text(std::uint16_t wTag, const char* pszText) {
    Text(wTag, pszText != nullptr ? std::string_view(pszText) : std::string_view());
  }
  void Count(std::uint16_t wTag, int nCount) { U16(wTag, static_cast<std::uint32_t>(nCount)); }

  // Hands what is buffered to the compressor.
  void Flush() {
    if (m_buffer.empty() || Status() != kConOk) return;
    m_gzip.Submit(m_buffer);
  }

 private:
  static constexpr std::size_t kFlushSize = 64 * 1024;

  // The record header and the first kWidth bytes of the value, little-endian, in one append.
  template <std::size_t kWidth>
  void Put(std::uint16_t wTag, std::size_t nLength, std::uint64_t nValue) {
    char bytes[4 + kWidth] = {static_cast<char>(wTag & 0xFF), static_cast<char>(wTag >> 8),
                              static_cast<char>(nLength & 0xFF), static_cast<char>(nLength >> 8 & 0xFF)};
    for (std::size_t i = 0; i < kWidth; ++i) bytes[4 + i] = static_cast<char>(nValue >> (8 * i) & 0xFF);
    Append(bytes, sizeof bytes);
  }
  void Append(const char* pBytes, std::size_t nCount) {
    if (m_nStatus != kConOk) return;
    m_buffer.append(pBytes, nCount);
    if (m_buffer.size() >= kFlushSize) Flush();
  }

  BackgroundGzip& m_gzip;
  std::string m_buffer;
  int m_nStatus = kConOk;
};

// A field as its payload kind lays it out; a field that the file does not hold writes nothing.
template <class T, class Field>
void PutField(ConOutput& out, const T& record, const Field& field) {
  using records::Payload;
  if constexpr (Field::kPayload == Payload::kPair) {
    out.Pair(field.wTag, record.*field.pLow, record.*field.pHigh);
  } else if constexpr (Field::kPayload == Payload::kWord) {
    out.U16(field.wTag, static_cast<std::uint32_t>(field.Of(record)));  // the low 16 bits
  } else if constexpr (Field::kPayload == Payload::kLong) {
    out.U32(field.wTag, field.Of(record));
  } else if constexpr (Field::kPayload == Payload::kReal) {
    out.F64(field.wTag, field.Of(record));
  } else if constexpr (Field::kPayload == Payload::kText) {
    out.Text(field.wTag, field.Of(record));
  }
}

template <class T, class Table>
void PutFields(ConOutput& out, const T& record, const Table& fields) {
  records::ForEachField(fields, [&out, &record](const auto& field) { PutField(out, record, field); });
}

// The count, then per record its start record and its fields.
template <class T, class Table>
void PutArray(ConOutput& out, std::uint16_t wCountTag, std::uint16_t wStartTag, const CDataArray<T>& array,
              const Table& fields) {
  out.Count(wCountTag, array.GetSize());
  for (const auto& slot : array) {
    out.Start(wStartTag);
    PutFields(out, RecordOrDefault(slot), fields);
  }
}

void PutHeader(ConOutput& out, const CContract& c) {
  out.U16(kTagVersion, kConDataVersion);
  out.Start(kTagHeader);
  PutFields(out, c, records::kContractHeaderFields);
}

void PutSmallRecords(ConOutput& out, const CContract& c) {
  PutArray(out, kTagCountyCount, kTagCounty, c.m_Counties, records::kCountyFields);
  PutArray(out, kTagSiteCount, kTagSite, c.m_Sites, records::kSiteFields);
  PutArray(out, kTagNoteCount, kTagNote, c.m_Notes, records::kNoteFields);
}

void PutSettings(ConOutput& out, const CContract& c) {
  out.Start(kTagPrintSettings);
  PutFields(out, c, records::kPrintSettingsFields);
  out.Start(kTagNumberFormats);
  PutFields(out, c, records::kNumberFormatFields);
}

void PutSubItems(ConOutput& out, const CSubcontract& row) {
  for (const auto& entry : row.m_SubItems) {
    // The key comes first: reading it is what creates the sub-item.
    out.Text(kTagSubItemKey, entry.key);
    out.Start(kTagSubItem);
    PutFields(out, RecordOrDefault(entry.value), records::kSubItemFields);
  }
}

// A cell that a row lacks: index 0, no flags, no text (a new cell's index would be -1).
struct MissingCell : CCellData {
  MissingCell() { m_i = 0; }
};

void PutRows(ConOutput& out, const CWinMeta& layer) {
  static const MissingCell kMissingCell;
  out.Count(kTagRowCount, layer.m_Rows.GetSize());
  for (const auto& slot : layer.m_Rows) {
    const CSubcontract& row = RecordOrDefault(slot);
    out.Start(kTagRow);
    PutFields(out, row, records::kSubcontractFields);
    // Exactly one cell per column: missing cells as empty ones, surplus cells dropped.
    for (int column = 0; column < layer.GetColumnCount(); ++column) {
      const CCellData* cell = row.m_Cells.GetAt(column);
      out.Start(kTagCell);
      PutFields(out, cell != nullptr ? *cell : kMissingCell, records::kCellFields);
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
    out.Start(kTagFilter);
    out.Text(kTagFilterName, entry.key);
    PutFields(out, RecordOrDefault(entry.value), records::kFilterFields);
  }
}

void PutLayer(ConOutput& out, const CWinMeta& layer, bool bPrime) {
  out.Start(kTagLayer);
  out.Start(bPrime ? kTagPrimeLayer : kTagSecondLayer);
  PutArray(out, kTagColumnCount, kTagColumn, layer.m_Columns, records::kColumnFields);
  PutRows(out, layer);
  PutTextList(out, kTagTemplateLineCount, kTagTemplateLine, layer.m_TemplateLines);
  PutFields(out, layer, records::kLayerFontFields);
  if (!bPrime) return;
  PutFields(out, layer, records::kPrimeLayerFields);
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
  PutArray(out, kTagOtherReportCount, kTagOtherReport, c.m_OtherReports, records::kOtherReportFields);
  // Sections with flag bit 0 are written but left out of the count.
  int nCounted = 0;
  for (const auto& entry : c.m_Plates) nCounted += IsFlagSet(RecordOrDefault(entry.value).m_wFlags, 0) ? 0 : 1;
  out.Count(kTagPlateCount, nCounted);
  for (const auto& entry : c.m_Plates) {
    out.Start(kTagPlate);
    out.Text(kTagPlateName, entry.key);
    PutFields(out, RecordOrDefault(entry.value), records::kPlateFields);
  }
}

void PutContract(ConOutput& out, const CContract& c) {
  PutHeader(out, c);
  PutSmallRecords(out, c);
  PutSettings(out, c);
  PutArray(out, kTagItemCount, kTagItem, c.m_Items, records::kItemFields);
  if (c.m_pWinMeta) PutLayer(out, *c.m_pWinMeta, true);
  if (c.m_pWinMeta2 && IsFlagSet(c.m_wFlags, kContractSecondLayer)) PutLayer(out, *c.m_pWinMeta2, false);
  PutListsReportsAndPlates(out, c);
  out.Start(kTagEnd);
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
    BackgroundGzip gzip(file);
    ConOutput out(gzip);
    out.Magic();
    PutContract(out, c);
    out.Flush();
    status = out.Status();
    const int nWritten = gzip.Finish();
    if (status == kConOk) status = nWritten;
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
  ReplacementFile file;
  if (!file.Open(pszPath)) return kConCannotOpen;
  contract.iDataVersion = kConDataVersion;
  const int status = WriteGzip(file.File(), contract);
  if (status != kConOk) return status;
  return file.Commit() ? kConOk : kConCannotWrite;
}
