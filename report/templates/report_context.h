// The state of one report run, shared by the report driver, the template runner and the field
// formatting. One record at module level in the driver; zeroed at the start of a run.
#pragma once

#include <cstdint>

#include "contract/records/data_map.h"

class CContract;
class CPlate;
class CWinMeta;
struct SpoolState;
struct COUNTER;

struct ReportContext {
  CContract* m_pContract = nullptr;
  // The prime layer while the standard report's body runs; null before it and in other reports.
  CWinMeta* m_pWinMeta = nullptr;
  CDataMap<CPlate>* m_pPlates = nullptr;  // searched first for sections
  SpoolState* m_pSpool = nullptr;
  std::int32_t m_nReport = 0;      // -1 the standard report, else the other report's index
  std::int32_t m_nHeaderSize = 0;  // stays 0
  std::int32_t m_nFooterSize = 0;  // lines that "Report Footer" prints
  std::int32_t m_nSubIndex = 0;      // current row of the prime layer
  std::int32_t m_nSubItemIndex = 0;  // current sub-item of that row
  std::int32_t m_nLineIndex = 0;     // passes already made over the current template line
  std::int32_t m_nState = 0;         // of the driver's walk over the rows
  COUNTER* m_pCounters = nullptr;    // top of the counter stack
  bool m_bOpen = false;              // the driver's run: between StartReport and EndReport

  // The section of that name (exact case) in the template map, or null.
  CPlate* FindPlate(const char* pszName) const;
};
