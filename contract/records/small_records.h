// The small records of a contract: counties, work sites, amendment notes and other reports.
#pragma once

#include <cstdint>

#include "contract/records/data_object.h"
#include "contract/records/record_fields.h"

class CCounty : public CDataObject<CCounty> {
 public:
  CCounty() = default;
  ~CCounty() override;
  void Copy(const CCounty& other) override;

  std::uint16_t m_wFlags = 0;
  char* pszCountyID = nullptr;
  char* pszCountyName = nullptr;
};

class CSite : public CDataObject<CSite> {
 public:
  CSite() = default;
  ~CSite() override;
  void Copy(const CSite& other) override;

  std::uint16_t m_wFlags = 0;
  std::uint32_t dStartDate = 0;
  std::uint32_t dEndDate = 0;
  std::int32_t iEstimatedDays = 0;
  double fDamages = 0;
  char* pszTypeDays = nullptr;
  char* pszDescription = nullptr;
};

class CNote : public CDataObject<CNote> {
 public:
  CNote() = default;
  ~CNote() override;
  void Copy(const CNote& other) override;

  std::uint16_t m_wFlags = 0;
  std::int32_t iNumber = 0;
  std::uint32_t dDate = 0;
  char* pszText = nullptr;  // lines joined by newlines
};

// An extra report offered for printing, run from the template section it names.
class COtherRpt : public CDataObject<COtherRpt> {
 public:
  COtherRpt() = default;
  ~COtherRpt() override;
  // The number and both texts; the flags stay as they are.
  void Copy(const COtherRpt& other) override;

  std::uint16_t m_wFlags = 0;
  char* pszTitle = nullptr;
  char* pszPlateName = nullptr;
  std::uint16_t wNumber = 0;
};

namespace records {
// The fields of each small record, in the order the contract file writes them.
inline constexpr auto kCountyFields = std::tuple{
    NotInFile(&CCounty::m_wFlags),
    Text(1025, &CCounty::pszCountyID),
    Text(1026, &CCounty::pszCountyName),
};
inline constexpr auto kSiteFields = std::tuple{
    NotInFile(&CSite::m_wFlags),
    Long(1281, &CSite::dStartDate),
    Long(1282, &CSite::dEndDate),
    Word(1283, &CSite::iEstimatedDays),
    Real(1284, &CSite::fDamages),
    Text(1285, &CSite::pszTypeDays),
    Text(1286, &CSite::pszDescription),
};
inline constexpr auto kNoteFields = std::tuple{
    NotInFile(&CNote::m_wFlags),
    Word(1537, &CNote::iNumber),
    Long(1538, &CNote::dDate),
    Text(1539, &CNote::pszText),
};
// The flags are neither stored nor copied.
inline constexpr auto kOtherReportFields = std::tuple{
    Word(2561, &COtherRpt::wNumber),
    Text(2562, &COtherRpt::pszTitle),
    Text(2563, &COtherRpt::pszPlateName),
};
}  // namespace records
