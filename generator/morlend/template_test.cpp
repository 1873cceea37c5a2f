#include "generator/morlend/template_test.h"

#include "contract/records/contract.h"
#include "report/spooler/spooler.h"
#include "report/templates/report_context.h"
#include "report/templates/report_driver.h"
#include "report/templates/template_error.h"
#include "report/templates/template_runner.h"

namespace {

// The spooler measuring and the report run on it, closed on every way out.
class MeasuringReport {
 public:
  MeasuringReport() { SpoolOpen(kSpoolMeasure, nullptr); }
  MeasuringReport(const MeasuringReport&) = delete;
  MeasuringReport& operator=(const MeasuringReport&) = delete;
  ~MeasuringReport() {
    EndReport();
    SpoolClose(true);
  }
};

// The test's error level, back to the normal one on every way out.
class RaisedErrorLevel {
 public:
  RaisedErrorLevel() { TmplSetErrorLevel(kTemplateTestErrorLevel); }
  RaisedErrorLevel(const RaisedErrorLevel&) = delete;
  RaisedErrorLevel& operator=(const RaisedErrorLevel&) = delete;
  ~RaisedErrorLevel() { TmplSetErrorLevel(kTemplateNormalErrorLevel); }
};

}  // namespace

void TmplSetErrorLevel(std::int32_t level) { g_nTmplErrorLevel = level; }

int TestReportTemplates(CContract& contract) {
  const MeasuringReport report;
  // Raised before the run starts: starting it compiles "Report Footer" to measure it, and a section
  // compiled at the normal level would keep an unknown field unreported.
  const RaisedErrorLevel level;
  ReportContext* context = StartReport(&contract, kStandardReport, nullptr);
  context->m_pWinMeta = contract.GetWinMeta();
  for (const char* section : kTestedReportSections) RunTemplateSection(context, section);
  return 0;
}
