// The library member dialog.
#include "editor/qt/library_member_dialog.h"

#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace editor {

// Lets the user pick one member name from a list and returns it as record text. ChooseMember
// builds the dialog, runs it and reads the selection while the dialog still exists. Names pass
// through FromRecordText on the way into the list and ToRecordText on the way out.
LibraryMemberDialog::LibraryMemberDialog(const std::string& strTitle, const std::vector<std::string>& members,
                                         QWidget* pParent)
    : QDialog(pParent), m_pList(new QListWidget(this)) {
  setObjectName("libraryMemberDialog");
  setWindowTitle(FromProgramText(strTitle));
  m_pList->setProperty(kControlIdProperty, kMemberListId);
  m_pList->setSortingEnabled(true);
  for (const std::string& member : members) m_pList->addItem(FromRecordText(member.c_str()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Works from the selected items, not the current one, so a list in which nothing was picked gives
// an empty string.
std::string LibraryMemberDialog::SelectedMember() const {
  const QList<QListWidgetItem*> selected = m_pList->selectedItems();
  return selected.isEmpty() ? std::string() : ToRecordText(selected.front()->text());
}

std::optional<std::string> ChooseMember(const std::string& strTitle, const std::vector<std::string>& members,
                                        QWidget* pParent) {
  LibraryMemberDialog dialog(strTitle, members, pParent);
  // Cancel returns nullopt, which callers must tell apart from the empty string that OK gives
  // without a selection.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.SelectedMember();
}

}  // namespace editor
