// The report section driver: prints a report as a sequence of named template sections through the
// page spooler, one page at a time.
//
// The standard report prints "Report Front", then body pages that each begin with "Report Header"
// and end with "Report Footer" and carry in between the sections of the walk over the prime
// layer's rows and their sub-items (report_walk.h), then "Report Back". A section that does
// not fit above the footer goes to the next page; one taller than a page is printed alone on its
// page. When the contract's print flag bit 0 is set each "Report Sub Start" begins a new page. An
// other report prints the one section that its entry of the contract's other reports names.
//
// One run at a time: its state is one ReportContext at module level. Between StartReport and
// EndReport, PrintReportPage may be called any number of times; each sends only the page asked for
// to the spooler's target. Once one call has run the report to its end, the run's pages are kept
// and later calls for the same page size send them without running again (so printing every page
// costs about one run); the contract must not change in between. The contract and the template
// map must outlive the run. Template errors are raised as TemplateError (template_error.h);
// one that leaves StartReport, PrintReportPage or MeasureReportFooter ends the run on its way out
// (as EndReport does) and empties the context, so nothing of the run is read after it.
#pragma once

#include <cstdint>

#include "contract/records/data_map.h"

class CContract;
class CPlate;
struct ReportContext;

inline constexpr std::int32_t kStandardReport = -1;

// Begins a run of the standard report (kStandardReport) or of other report number nReport, with
// the sections of pPlates (null: the contract's own) looked up before the contract's. Ends a run
// still open first. Computes the contract's check value; for the standard report measures the
// footer and runs the contract check with its messages collected (for "BID_ERROR").
ReportContext* StartReport(CContract* pContract, std::int32_t nReport, CDataMap<CPlate>* pPlates);

// The run's context; the spooler state in it is where the target and the page metrics are set.
ReportContext* GetReportContext();

// Sets the spooler's counters, the current row and sub-item, the pass count and the walk back to
// their start, and takes the prime layer out of the context until the body begins again.
ReportContext* ResetReport();

// Sends page nPage (from 1) of the report: from the kept pages of an earlier whole run of this
// report, or by running the report with the spooler sending only that page, and flushing it. True
// when the report has at least nPage pages; SpoolGetPageCount then tells how many a run printing
// that page begins.
bool PrintReportPage(std::int32_t nPage);

// Releases the compiled form of every section in the run's template map and, after a standard
// report, the contract check's messages.
void EndReport();

// Line ends that the section prints, counted while the spooler measures; kept as the footer size.
int MeasureReportFooter(const char* pszSection);

// Lines printed by the section of the context's walk state (none outside states 1 to 8).
int RunReportSection(ReportContext* pContext);

// Runs the section named by other report number nIndex of the contract.
int RunOtherReport(ReportContext* pContext, std::int32_t nIndex);

namespace tmpl {

inline constexpr int kPrintEachSubOnNewPage = 0;  // bit of CContract::wPrintFlags

// Whether the walk's pending section still fits above the footer of the current page. With print
// flag bit 0 a "Report Sub Start" goes to a new page, unless nothing is on the page yet.
bool ReportSectionFits(ReportContext* pContext, bool bPageHasContent);

}  // namespace tmpl
