// Print Preview: the report's pages on screen, always in portrait. Every refresh prints the whole
// report anew onto the preview's printer; its Print button closes the preview and asks for Print,
// so printing from the preview takes the same steps as the Print command.
#pragma once

#include "editor/core/ui_services.h"

#include <QDialog>
#include <QPrinter>

class CContract;
class QPrintPreviewWidget;

namespace editor {

inline constexpr char kPreviewCaption[] = "Print Preview";

class ReportPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  // The page size is taken from the printer that Print Setup set up; the contract and the UI
  // services outlive the dialog.
  ReportPreviewDialog(CContract& contract, UiServices& ui, const QPrinter& setup, QWidget* pParent);

  QPrintPreviewWidget* Preview() const { return m_pPreview; }
  QPrinter& PreviewPrinter() { return m_printer; }
  // True once the preview's Print button closed it.
  bool PrintChosen() const { return m_bPrintChosen; }

 private:
  void PaintPages(QPrinter* pPrinter);

  CContract& m_contract;
  UiServices& m_ui;
  QPrinter m_printer;
  QPrintPreviewWidget* m_pPreview;
  bool m_bPrintChosen = false;
};

}  // namespace editor
