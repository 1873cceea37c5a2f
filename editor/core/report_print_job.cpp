// The standard report's print job.
#include "editor/core/report_print_job.h"

#include "report/spooler/spooler.h"
#include "report/templates/report_driver.h"
#include "report/templates/template_error.h"

#include <algorithm>
#include <limits>

namespace editor {
namespace {

// A page number that no report reaches: asking for it runs the whole report and sends nothing,
// so reports of any length are counted (and their pages kept for the page loop).
constexpr std::int32_t kBeyondEveryPage = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kNormalWeight = 400;

// The spooler in print-one-page mode and the report run on it, from the count to the last page.
// However the job ends, the run is ended and the spooler closed, and nothing is left pointing at
// the host's device.
class ReportRun {
 public:
  ReportRun() { SpoolOpen(kSpoolPrinter | kSpoolOnePage, nullptr); }
  ~ReportRun() { Close(); }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  // The number of pages of the contract's standard report.
  int CountPages(CContract& contract) {
    StartReport(&contract, kStandardReport, nullptr);
    PrintReportPage(kBeyondEveryPage);
    return SpoolGetPageCount();
  }
  // Pages from now on go to the device, in its grid's metrics.
  void SetDevice(PrintDevice& device) {
    SpoolState* pSpool = SpoolGetState();
    pSpool->m_pDevice = &device;
    pSpool->m_nCharWidth = kSpoolCharWidth;
    pSpool->m_nLineHeight = kSpoolLineHeight;
  }
  // False when some output failed.
  bool Close() {
    if (m_bClosed) return m_bOutputOk;
    m_bClosed = true;
    EndReport();
    m_bOutputOk = SpoolClose(true);
    SpoolGetState()->m_pDevice = nullptr;
    return m_bOutputOk;
  }

 private:
  bool m_bClosed = false;
  bool m_bOutputOk = true;
};

// Sends the chosen pages, each copy in turn; false when the device failed.
bool PrintPages(PrintDevice& device, const PrintRequest& request) {
  bool bOk = true;
  const auto printPage = [&](int nPage) {
    bOk = device.BeginPage() && bOk;
    PrintReportPage(nPage);
    bOk = device.EndPage() && bOk;
  };
  const int nCollated = request.bCollate ? request.nCopies : 1;
  const int nEachPage = request.bCollate ? 1 : request.nCopies;
  for (int nCopy = 0; nCopy < nCollated; ++nCopy) {
    for (int nPage = request.nFromPage; nPage <= request.nToPage; ++nPage) {
      for (int nSame = 0; nSame < nEachPage; ++nSame) printPage(nPage);
    }
  }
  return bOk;
}

// The dialog's range within the counted pages, and at least one copy.
void LimitRequest(PrintRequest& request, int nPages) {
  request.nFromPage = std::max(request.nFromPage, 1);
  request.nToPage = std::min(request.nToPage, nPages);
  request.nCopies = std::max(request.nCopies, 1);
}

}  // namespace

PrintFont ReportPrintFont() { return PrintFont{"Courier New", kSpoolLineHeight, kSpoolCharWidth, kNormalWeight, true}; }

PrintResult PrintStandardReport(CContract& contract, PrintJobHost& host, UiServices& ui) {
  ReportRun run;
  bool bJobBegun = false;
  try {
    const int nPages = run.CountPages(contract);
    PrintRequest request;
    request.nToPage = nPages;
    if (!host.ChoosePrint(nPages, request)) return PrintResult::Cancelled;
    LimitRequest(request, nPages);
    if (request.bLandscape) {
      request.bLandscape = false;
      ui.ShowMessage(kLandscapeText, "", MessageIcon::None);
    }
    PrintDevice* pDevice = host.Device(request);
    if (pDevice == nullptr || !pDevice->BeginJob(kPrintDocName)) {
      ui.ShowMessage(kPrintStartFailedText, "", MessageIcon::Exclamation);
      return PrintResult::Failed;
    }
    bJobBegun = true;
    const PrintFont oldFont = pDevice->SelectFont(ReportPrintFont());
    run.SetDevice(*pDevice);
    bool bOk = PrintPages(*pDevice, request);
    pDevice->SelectFont(oldFont);
    bOk = pDevice->EndJob() && bOk;
    bOk = run.Close() && bOk;
    if (!bOk) {
      ui.ShowMessage(kPrintOutputFailedText, "", MessageIcon::Exclamation);
      return PrintResult::Failed;
    }
    return PrintResult::Printed;
  } catch (const TemplateError& error) {
    run.Close();
    if (bJobBegun) host.DiscardOutput();
    ui.ShowMessage(error.what(), "", MessageIcon::Exclamation);
    return PrintResult::Failed;
  }
}

}  // namespace editor
