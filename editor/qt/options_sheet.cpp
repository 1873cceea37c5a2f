// The options sheet.
#include "editor/qt/options_sheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace editor {

void ShowOptionsSheet(QWidget* pParent) {
  QDialog sheet(pParent);
  sheet.setObjectName("optionsSheet");
  sheet.setWindowTitle(kOptionsCaption);
  auto* pages = new QTabWidget(&sheet);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
  auto* layout = new QVBoxLayout(&sheet);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
  sheet.exec();
}

}  // namespace editor
