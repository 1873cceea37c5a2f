#include "report/templates/report_driver.h"

#include "contract/checks/check_value.h"
#include "contract/checks/contract_check.h"
#include "contract/checks/error_list.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/spooler/spooler.h"
#include "report/templates/report_context.h"
#include "report/templates/report_walk.h"
#include "report/templates/template_runner.h"

using namespace tmpl;

namespace {

ReportContext g_context;

constexpr char kFront[] = "Report Front";
constexpr char kHeader[] = "Report Header";
constexpr char kFooter[] = "Report Footer";
constexpr char kBack[] = "Report Back";

// Switches the spooler to measuring for its lifetime and then back to what it was.
class MeasuringMode {
 public:
  MeasuringMode() : m_bWasOn(SpoolSetFlags(kSpoolMeasure, true)) {}
  ~MeasuringMode() { SpoolSetFlags(kSpoolMeasure, m_bWasOn); }
  MeasuringMode(const MeasuringMode&) = delete;
  MeasuringMode& operator=(const MeasuringMode&) = delete;

 private:
  bool m_bWasOn;
};

int MeasureSection(ReportContext* pContext, const char* pszSection) {
  const MeasuringMode measuring;
  return RunTemplateSection(pContext, pszSection);
}

bool PageOpen(const ReportContext* pContext) { return pContext->m_pSpool->m_bPageOpen; }

void EndOpenPage(const ReportContext* pContext) {
  if (PageOpen(pContext)) SpoolPuts("\f");
}

// With one page to print, whether a page after it has begun: the rest of the run is not needed.
// Each such point is noted, so that printing a kept page can leave the page count a run would.
bool ReportPageLimitReached(ReportContext* pContext) {
  const SpoolState* pSpool = pContext->m_pSpool;
  pContext->m_kept.m_stops.push_back(pSpool->m_nPagesBegun);
  return (pSpool->m_wFlags & kSpoolOnePage) != 0 && pSpool->m_nPagesBegun > pSpool->m_nPageToPrint;
}

// False when it stopped at the page limit.
bool RunReportBody(ReportContext* pContext) {
  pContext->m_pWinMeta = pContext->m_pContract != nullptr ? pContext->m_pContract->GetWinMeta() : nullptr;
  pContext->m_nState = kReportStart;
  bool bPending = false;  // a section chosen but not printed yet
  bool bMore = true;
  while (bMore) {
    RunTemplateSection(pContext, kHeader);
    if (ReportPageLimitReached(pContext)) return false;
    bool bPageHasContent = false;
    for (;;) {
      if (!bPending) {
        if (!AdvanceReportState(pContext)) {
          bMore = false;
          break;
        }
        bPending = true;
      }
      const bool bFits = ReportSectionFits(pContext, bPageHasContent);
      if (!bFits && bPageHasContent) break;  // it waits for the next page
      RunReportSection(pContext);
      bPending = false;
      bPageHasContent = true;
      if (!bFits) break;  // taller than a page: alone on its page
    }
    RunTemplateSection(pContext, kFooter);
  }
  return true;
}

// False when it stopped at the page limit, true when it went to its end.
bool RunStandardReport(ReportContext* pContext) {
  RunTemplateSection(pContext, kFront);
  EndOpenPage(pContext);
  if (ReportPageLimitReached(pContext)) return false;
  pContext->m_pSpool->m_nPageNumber = 0;  // the first body page is page 1
  if (!RunReportBody(pContext)) return false;
  EndOpenPage(pContext);
  if (ReportPageLimitReached(pContext)) return false;
  RunTemplateSection(pContext, kBack);
  return true;
}

// Sends page nPage of the kept run, when it has one, and leaves the page count that a run
// printing that page leaves: the pages begun at the first point past the page where it would stop.
void PrintKeptPage(const KeptPages& kept, std::int32_t nPage) {
  const std::int32_t nPages = static_cast<std::int32_t>(kept.m_pages.size());
  if (nPage >= 1 && nPage <= nPages) SpoolSendPage(kept.m_pages[static_cast<std::size_t>(nPage - 1)]);
  std::int32_t nBegun = kept.m_stops.back();
  for (const std::int32_t nStop : kept.m_stops) {
    if (nStop > nPage) {
      nBegun = nStop;
      break;
    }
  }
  g_context.m_pSpool->m_nPagesBegun = nBegun;
}

// Has the spooler keep a copy of each page it finishes in the run's kept pages while it lives; an
// error that ends the run (and empties the context) leaves the spooler pointing nowhere.
class KeepingPages {
 public:
  KeepingPages(SpoolState* pSpool, KeptPages& kept) : m_pSpool(pSpool) { m_pSpool->m_pKeptPages = &kept.m_pages; }
  ~KeepingPages() { m_pSpool->m_pKeptPages = nullptr; }
  KeepingPages(const KeepingPages&) = delete;
  KeepingPages& operator=(const KeepingPages&) = delete;

 private:
  SpoolState* m_pSpool;
};

// Runs a step of the open run. Should it throw, the run is ended on the way out, while the
// sections it compiled and the map that holds them are still alive: a caller's map may be gone by
// the time the next run starts.
template <class Step>
auto EndingTheRunOnError(Step step) {
  try {
    return step();
  } catch (...) {
    EndReport();
    g_context = ReportContext{};
    throw;
  }
}

}  // namespace

ReportContext* StartReport(CContract* pContract, std::int32_t nReport, CDataMap<CPlate>* pPlates) {
  if (g_context.m_bOpen) EndReport();
  g_context = ReportContext{};
  if (pContract != nullptr) pContract->dwCheckValue = CalcCheckValue(*pContract);
  ResetReport();
  g_context.m_pContract = pContract;
  g_context.m_nReport = nReport;
  g_context.m_pPlates = pPlates != nullptr ? pPlates : pContract != nullptr ? &pContract->m_Plates : nullptr;
  g_context.m_bOpen = true;
  if (nReport == kStandardReport) {
    MeasureReportFooter(kFooter);
    if (pContract != nullptr) CheckContract(pContract, true);
  }
  return &g_context;
}

ReportContext* GetReportContext() { return &g_context; }

ReportContext* ResetReport() {
  g_context.m_pSpool = SpoolResetCounters();
  g_context.m_pWinMeta = nullptr;
  g_context.m_nSubIndex = 0;
  g_context.m_nSubItemIndex = 0;
  g_context.m_nLineIndex = 0;
  g_context.m_nState = kReportStart;
  return &g_context;
}

bool PrintReportPage(std::int32_t nPage) {
  ResetReport();
  SpoolState* pSpool = g_context.m_pSpool;
  pSpool->m_nPageToPrint = nPage;
  SpoolSetFlags(kSpoolOnePage, true);
  KeptPages& kept = g_context.m_kept;
  if (kept.m_bWhole && kept.m_nColumns == pSpool->m_nColumns && kept.m_nLines == pSpool->m_nLines) {
    PrintKeptPage(kept, nPage);
  } else {
    kept = KeptPages{};
    kept.m_nColumns = pSpool->m_nColumns;
    kept.m_nLines = pSpool->m_nLines;
    const KeepingPages keeping(pSpool, kept);
    const bool bWhole = EndingTheRunOnError([] {
      if (g_context.m_nReport == kStandardReport) return RunStandardReport(&g_context);
      RunOtherReport(&g_context, g_context.m_nReport);
      return true;
    });
    if (PageOpen(&g_context)) SpoolFlushPage();
    kept.m_stops.push_back(SpoolGetPageCount());
    // A measuring run lays out no page to keep.
    kept.m_bWhole = bWhole && (pSpool->m_wFlags & kSpoolMeasure) == 0;
  }
  return nPage <= SpoolGetPageCount();
}

void EndReport() {
  if (!g_context.m_bOpen) return;
  g_context.m_bOpen = false;
  if (g_context.m_pPlates != nullptr) {
    for (const auto& entry : *g_context.m_pPlates) entry.value->FreeCompiled();
  }
  if (g_context.m_nReport == kStandardReport && g_context.m_pContract != nullptr) FreeErrorList();
}

int MeasureReportFooter(const char* pszSection) {
  g_context.m_nFooterSize = EndingTheRunOnError([pszSection] { return MeasureSection(&g_context, pszSection); });
  return g_context.m_nFooterSize;
}

int RunReportSection(ReportContext* pContext) {
  if (pContext == nullptr) return 0;
  const char* pszSection = ReportSectionName(pContext->m_nState);
  return pszSection != nullptr ? RunTemplateSection(pContext, pszSection) : 0;
}

int RunOtherReport(ReportContext* pContext, std::int32_t nIndex) {
  if (pContext == nullptr || pContext->m_pContract == nullptr || nIndex < 0) return 0;
  const COtherRpt* pReport = pContext->m_pContract->m_OtherReports.GetAt(nIndex);
  return pReport != nullptr ? RunTemplateSection(pContext, pReport->pszPlateName) : 0;
}

bool tmpl::ReportSectionFits(ReportContext* pContext, bool bPageHasContent) {
  if (pContext->m_nState == kReportSubStart && bPageHasContent && pContext->m_pContract != nullptr &&
      IsFlagSet(pContext->m_pContract->wPrintFlags, kPrintEachSubOnNewPage)) {
    return false;
  }
  const SpoolState* pSpool = pContext->m_pSpool;
  const long long nLines = MeasureSection(pContext, ReportSectionName(pContext->m_nState));
  const long long nLine = pSpool->m_bPageOpen ? pSpool->m_nLine : 0;
  return nLines + nLine <= static_cast<long long>(pSpool->m_nLines) - pContext->m_nFooterSize;
}
