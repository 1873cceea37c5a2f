#include "contract/records/small_records.h"

#include "contract/helpers/string_helpers.h"

CCounty::~CCounty() {
  SafeFree(pszCountyID);
  SafeFree(pszCountyName);
}

void CCounty::Copy(const CCounty& other) {
  m_wFlags = other.m_wFlags;
  ReplaceString(&pszCountyID, other.pszCountyID);
  ReplaceString(&pszCountyName, other.pszCountyName);
}

CSite::~CSite() {
  SafeFree(pszTypeDays);
  SafeFree(pszDescription);
}

void CSite::Copy(const CSite& other) {
  m_wFlags = other.m_wFlags;
  dStartDate = other.dStartDate;
  dEndDate = other.dEndDate;
  iEstimatedDays = other.iEstimatedDays;
  fDamages = other.fDamages;
  ReplaceString(&pszTypeDays, other.pszTypeDays);
  ReplaceString(&pszDescription, other.pszDescription);
}

CNote::~CNote() { SafeFree(pszText); }

void CNote::Copy(const CNote& other) {
  m_wFlags = other.m_wFlags;
  iNumber = other.iNumber;
  dDate = other.dDate;
  ReplaceString(&pszText, other.pszText);
}

COtherRpt::~COtherRpt() {
  SafeFree(pszTitle);
  SafeFree(pszPlateName);
}

void COtherRpt::Copy(const COtherRpt& other) {
  wNumber = other.wNumber;
  ReplaceString(&pszTitle, other.pszTitle);
  ReplaceString(&pszPlateName, other.pszPlateName);
}
