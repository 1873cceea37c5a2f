// The error list: the contract check's messages in list order, with OK and "Print Errors". OK, Esc
// and the close box close it; only "Print Errors" prints.
#pragma once

#include "contract/checks/error_list.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class CContract;
class QListWidget;

namespace editor {

inline constexpr int kErrorListId = 1045;
inline constexpr char kErrorListCaption[] = "Pelquist Error List";
inline constexpr char kPrintErrorsText[] = "Print Errors";

// The printer to print on, chosen by the user; null when the user does not confirm.
using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget* pParent)>;

// The standard print dialog without page range, selection and print-to-file choices.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* pParent);

class ErrorListDialog : public QDialog {
  Q_OBJECT

 public:
  ErrorListDialog(const CContract& contract, ErrorEntry* const* ppEntries, int nEntries, QWidget* pParent,
                  PrinterChooser choosePrinter = ChoosePrinter);

  QListWidget* MessageList() const { return m_pList; }

 public slots:
  // Prints the messages under the contract's header lines; the dialog stays open. A printer that
  // fails is reported.
  void PrintErrors();

 private:
  const CContract& m_contract;
  ErrorEntry* const* m_ppEntries;
  int m_nEntries;
  PrinterChooser m_choosePrinter;
  QListWidget* m_pList;
};

}  // namespace editor
