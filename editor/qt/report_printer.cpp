// The print dialog and the printer of the report's print job.
#include "editor/qt/report_printer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace editor {

// Turns the user's choices in a print dialog into a print request and supplies the device the
// pages are drawn on. ChoosePrint runs the dialog runner it was given, by default RunPrintDialog,
// and reads the choices back from the shared printer. Device wraps that same printer, and
// DiscardOutput aborts the job on the device made last, doing nothing while there is none.
bool RunPrintDialog(QPrinter& printer, int nPages, QWidget* pParent) {
  QPrintDialog dialog(&printer, pParent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setMinMax(1, std::max(nPages, 1));
  // The printer outlives the dialog, so a page range left from an earlier print is cleared first.
  printer.setPrintRange(QPrinter::AllPages);
  return dialog.exec() == QDialog::Accepted;
}

bool ReportPrinter::ChoosePrint(int nPages, PrintRequest& request) {
  if (!m_runDialog(m_printer, nPages, m_pParent)) return false;
  // Without a page range the request's page fields stay as the caller set them. A range from 3
  // with no end runs from 3 to nPages.
  if (m_printer.printRange() == QPrinter::PageRange && m_printer.fromPage() > 0) {
    request.nFromPage = m_printer.fromPage();
    request.nToPage = m_printer.toPage() > 0 ? m_printer.toPage() : nPages;
  }
  request.nCopies = m_printer.copyCount();
  request.bCollate = m_printer.collateCopies();
  request.bLandscape = m_printer.pageLayout().orientation() == QPageLayout::Landscape;
  // Reset only after the count went into the request. Left at 3, a loop of 3 copies would print 9.
  m_printer.setCopyCount(1);
  return true;
}

PrintDevice* ReportPrinter::Device(const PrintRequest& /*request*/) {
  // The user's landscape choice was read into the request by ChoosePrint; from here on it is no
  // longer in the printer.
  m_printer.setPageOrientation(QPageLayout::Portrait);
  m_pDevice = std::make_unique<PrinterDevice>(m_printer);
  return m_pDevice.get();
}

void ReportPrinter::DiscardOutput() {
  if (m_pDevice != nullptr) m_pDevice->AbortJob();
}

}  // namespace editor
