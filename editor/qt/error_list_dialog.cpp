// The error list dialog.
#include "editor/qt/error_list_dialog.h"

#include "editor/core/error_printout.h"
#include "editor/core/frame_texts.h"
#include "editor/core/report_print_job.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/printer_device.h"
#include "editor/qt/qt_convert.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {
namespace {

// The item data role that carries the message's entry.
constexpr int kEntryRole = Qt::UserRole;

}  // namespace

// The dialog works on the heap-held printer itself, so the user's choices are already in it when
// the pointer moves to the caller.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* pParent) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), pParent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

// The contract and the entry array are borrowed, not copied, and PrintErrors reads them again at
// each print, so both must outlive the dialog. With nEntries 0 the list stays empty.
ErrorListDialog::ErrorListDialog(const CContract& contract, ErrorEntry* const* ppEntries, int nEntries,
                                 QWidget* pParent, PrinterChooser choosePrinter)
    : QDialog(pParent),
      m_contract(contract),
      m_ppEntries(ppEntries),
      m_nEntries(nEntries),
      m_choosePrinter(std::move(choosePrinter)),
      m_pList(new QListWidget(this)) {
  setObjectName("errorListDialog");
  setWindowTitle(kErrorListCaption);
  m_pList->setProperty(kControlIdProperty, kErrorListId);
  for (int i = 0; i < nEntries; ++i) {
    auto* item = new QListWidgetItem(FromRecordText(ppEntries[i]->pszText), m_pList);
    // The pointer is stored as void*, so whoever reads the role must cast it back to ErrorEntry*;
    // the item does not own the entry.
    item->setData(kEntryRole, QVariant::fromValue(static_cast<void*>(ppEntries[i])));
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Ok);
  QPushButton* print = buttons->addButton(kPrintErrorsText, QDialogButtonBox::ActionRole);
  print->setObjectName("printErrors");
  // Push buttons in a dialog are auto-default, so Enter could start a print; without that, Enter
  // stays with OK.
  print->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // A button with the action role does not raise the box's accepted signal, so it needs a
  // connection of its own.
  connect(print, &QPushButton::clicked, this, &ErrorListDialog::PrintErrors);
}

void ErrorListDialog::PrintErrors() {
  const std::unique_ptr<QPrinter> printer = m_choosePrinter(this);
  if (printer == nullptr) return;
  // Declared after the printer, so the device is gone before the printer it was built on.
  PrinterDevice device(*printer);
  if (!PrintErrorList(device, m_contract, m_ppEntries, m_nEntries)) {
    QMessageBox::warning(this, FromProgramText(kAppTitle), FromProgramText(kPrintOutputFailedText));
  }
}

}  // namespace editor
