// The print preview.
#include "editor/qt/report_preview.h"

#include "editor/core/report_print_job.h"
#include "editor/qt/printer_device.h"

#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace editor {
namespace {

// The preview's print job: every page, on the preview's printer, in portrait.
class PreviewHost : public PrintJobHost {
 public:
  explicit PreviewHost(QPrinter& printer) : m_printer(printer) {}
  // Accepts the request unchanged and without asking the user, so the job runs with the values it
  // came with.
  bool ChoosePrint(int /*nPages*/, PrintRequest& /*request*/) override { return true; }
  PrintDevice* Device(const PrintRequest& /*request*/) override {
    m_printer.setPageOrientation(QPageLayout::Portrait);
    // The job gets a plain pointer, so the device is kept in a member to live as long as the host.
    // The device in turn only refers to the printer and does not own it.
    m_pDevice = std::make_unique<PrinterDevice>(m_printer);
    return m_pDevice.get();
  }
  // The preview's pages go with the preview.
  void DiscardOutput() override {}

 private:
  QPrinter& m_printer;
  std::unique_ptr<PrinterDevice> m_pDevice;
};

}  // namespace

ReportPreviewDialog::ReportPreviewDialog(CContract& contract, UiServices& ui, const QPrinter& setup, QWidget* pParent)
    : QDialog(pParent), m_contract(contract), m_ui(ui), m_printer(QPrinter::HighResolution) {
  setObjectName("reportPreview");
  setWindowTitle(kPreviewCaption);
  m_printer.setPageLayout(setup.pageLayout());
  // The copied layout brings its own orientation, so portrait has to be set after it.
  m_printer.setPageOrientation(QPageLayout::Portrait);
  m_pPreview = new QPrintPreviewWidget(&m_printer, this);
  m_pPreview->setPortraitOrientation();
  // The widget holds no report of its own; it emits this signal when it needs its pages drawn, and
  // PaintPages then runs the whole report.
  connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::PaintPages);

  auto* toolBar = new QToolBar(this);
  const auto addAction = [&](const char* pszName, const QString& text, auto slot) {
    QAction* action = toolBar->addAction(text, this, slot);
    action->setObjectName(pszName);
    return action;
  };
  addAction("previewPrint", "&Print...", [this] {
    // Nothing is printed from here: the choice is noted and the dialog closes as accepted, whereas
    // Close rejects it.
    m_bPrintChosen = true;
    accept();
  });
  // Pages count from 1 and the widget ignores numbers out of range, so Next on the last page and
  // Prev on the first change nothing.
  addAction("previewNext", "&Next Page", [this] { m_pPreview->setCurrentPage(m_pPreview->currentPage() + 1); });
  addAction("previewPrev", "Pre&v Page", [this] { m_pPreview->setCurrentPage(m_pPreview->currentPage() - 1); });
  addAction("previewTwoPage", "&Two Page", [this] {
    // Any view other than the single page goes back to the single page.
    const bool bSingle = m_pPreview->viewMode() == QPrintPreviewWidget::SinglePageView;
    m_pPreview->setViewMode(bSingle ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
  });
  addAction("previewZoomIn", "Zoom &In", [this] { m_pPreview->zoomIn(); });
  addAction("previewZoomOut", "Zoom &Out", [this] { m_pPreview->zoomOut(); });
  addAction("previewClose", "&Close", [this] { reject(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar);
  layout->addWidget(m_pPreview);
  resize(800, 900);
}

void ReportPreviewDialog::PaintPages(QPrinter* pPrinter) {
  // The host and its device last for one drawing run, so every request prints the contract afresh.
  PreviewHost host(*pPrinter);
  PrintStandardReport(m_contract, host, m_ui);
}

}  // namespace editor
