#include "generator/morlend/template_test.h"

#include "contract/records/contract.h"
#include "report/spooler/spooler.h"
#include "report/templates/report_context.h"
#include "report/templates/report_driver.h"
#include "report/templates/template_error.h"
#include "report/templates/template_runner.h"

namespace {

// One measuring report run; closed on every way out, so that a template error leaves nothing open.
class MeasuringRun {
 public:
  explicit MeasuringRun(CContract& contract) {
    SpoolOpen(kSpoolMeasure, nullptr);
    m_context = StartReport(&contract, kStandardReport, nullptr);
    m_context->m_pWinMeta = contract.GetWinMeta();
  }
  MeasuringRun(const MeasuringRun&) = delete;
  MeasuringRun& operator=(const MeasuringRun&) = delete;
  ~MeasuringRun() {
    TmplSetErrorLevel(kTemplateNormalErrorLevel);
    EndReport();
    SpoolClose(true);
  }

  ReportContext* Context() const { return m_context; }

 private:
  ReportContext* m_context = nullptr;
};

}  // namespace

void TmplSetErrorLevel(std::int32_t level) { g_nTmplErrorLevel = level; }

int TestReportTemplates(CContract& contract) {
  MeasuringRun run(contract);
  TmplSetErrorLevel(kTemplateTestErrorLevel);
  for (const char* section : kTestedReportSections) RunTemplateSection(run.Context(), section);
  return 0;
}
