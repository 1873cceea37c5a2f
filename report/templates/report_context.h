// The state of one report run, shared by the report driver, the template runner and the field
// formatting. The driver keeps one at module level and zeroes it at the start of a run; the runner
// works on whichever context it is handed, and nothing of a run is kept anywhere else.
#pragma once

#include <cstdint>
#include <vector>

#include "contract/records/data_map.h"
#include "contract/records/plate.h"
#include "report/spooler/spooler.h"
#include "report/templates/layer_index.h"

class CContract;
class CItem;
class CSubcontract;
struct CSubItem;
class CWinMeta;
struct SpoolState;

namespace tmpl {

struct COUNTER;

// The current sub-item and the contract item of the line number it is stored under, as last found
// for a row and sub-item index (current_records.h).
struct CurrentRecords {
  bool m_bKnown = false;
  const CContract* m_pContract = nullptr;
  const CSubcontract* m_pRow = nullptr;
  std::int32_t m_nSubItem = 0;
  const CSubItem* m_pSubItem = nullptr;
  const CItem* m_pItem = nullptr;
};

// Where the values that fields find without a record member of their own are held, in the forms
// FIELD::m_pValue describes; each stays valid until the next value of its kind is found.
struct BoundValues {
  std::uint16_t m_wFlags = 0;
  std::uint32_t m_nUnsigned = 0;
  double m_dDouble = 0;
  const char* m_pszText = nullptr;   // a computed text, or a record's text held as a std::string
  const char* m_pszPiece = nullptr;  // a text's line or word-wrapped piece (in g_szScratch)
};

// What the sections running now work with: how deeply they include one another and what their
// fields have found. It starts empty with the outermost section and is emptied when that ends.
struct SectionRunState {
  int m_nDepth = 0;
  CurrentRecords m_current;
  BoundValues m_values;
};

// The pages of one whole run of the report, kept so that each page can be printed again without
// running the report from its start up to that page (which made printing page by page quadratic in
// the pages).
struct KeptPages {
  bool m_bWhole = false;  // every page of a run that went to its end is here
  std::int32_t m_nColumns = 0;  // the page size the pages were laid out for
  std::int32_t m_nLines = 0;
  std::vector<SpoolPageLines> m_pages;  // by page number from 1
  // Pages begun at each point where a run printing one page may stop, in the order they come,
  // then at the end of the run: what a run printing page n leaves as the page count.
  std::vector<std::int32_t> m_stops;
};

}  // namespace tmpl

struct ReportContext {
  // What the run prints, and where the driver's walk stands: between two sections nothing else of
  // the run lives here.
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
  std::int32_t m_nState = 0;         // of the driver's walk over the rows
  bool m_bOpen = false;              // the driver's run: between StartReport and EndReport
  tmpl::LayerIndex m_layerIndex;     // of the prime layer, once the run asks for it
  tmpl::KeptPages m_kept;            // of the last run that printed pages

  // While sections run; empty between them.
  std::int32_t m_nLineIndex = 0;         // passes already made over the current template line
  tmpl::COUNTER* m_pCounters = nullptr;  // top of the counter stack
  tmpl::SectionRunState m_sections;

  // The section of that name (exact case) in the template map, or null.
  CPlate* FindPlate(const char* pszName) const {
    return m_pPlates != nullptr && pszName != nullptr ? m_pPlates->Find(pszName) : nullptr;
  }
};
