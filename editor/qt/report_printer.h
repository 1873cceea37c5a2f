// The print job's toolkit part on a QPrinter: the system's print dialog offering the report's
// pages, and the printer device the chosen pages go to.
#pragma once

#include "editor/core/report_print_job.h"
#include "editor/qt/printer_device.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace editor {

// Shows the print dialog for pages 1 to nPages on the printer; true when the user confirmed. The
// choices are left in the printer.
using PrintDialogRunner = std::function<bool(QPrinter& printer, int nPages, QWidget* pParent)>;

// The system's print dialog with a page range; printing to a file makes a PDF.
bool RunPrintDialog(QPrinter& printer, int nPages, QWidget* pParent);

class ReportPrinter : public PrintJobHost {
 public:
  // The printer (the one Print Setup sets up) outlives this; dialogs are shown over the parent.
  ReportPrinter(QPrinter& printer, QWidget* pParent, PrintDialogRunner runDialog = RunPrintDialog)
      : m_printer(printer), m_pParent(pParent), m_runDialog(std::move(runDialog)) {}

  // The printer's copies are made by the job's page loop, so the printer itself makes one.
  bool ChoosePrint(int nPages, PrintRequest& request) override;
  PrintDevice* Device(const PrintRequest& request) override;
  void DiscardOutput() override;

 private:
  QPrinter& m_printer;
  QWidget* m_pParent;
  PrintDialogRunner m_runDialog;
  std::unique_ptr<PrinterDevice> m_pDevice;
};

}  // namespace editor
