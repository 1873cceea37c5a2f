// Message boxes, questions, file dialogs and the beep on Qt.
#include "editor/qt/qt_ui_services.h"

#include "editor/core/frame_texts.h"
#include "editor/qt/error_list_dialog.h"
#include "editor/qt/library_member_dialog.h"
#include "editor/qt/options_sheet.h"
#include "editor/qt/qt_convert.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

namespace editor {
namespace {

// Carries out the editor core's requests for user interaction with Qt dialogs over the parent
// widget. The dialogs run modally, so a call returns once the user has closed the box, and the
// result is turned back into the core's own types. A cancelled file choice comes back as no value.
// The options sheet works only after SetOptionsTarget has supplied the settings.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// An empty caption falls back to the program's title.
QString Caption(const std::string& strCaption) {
  return FromProgramText(strCaption.empty() ? std::string_view(kAppTitle) : std::string_view(strCaption));
}

std::optional<std::string> Chosen(const QString& path) {
  // Qt reports a cancelled file dialog as an empty path, which becomes no value here.
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

void QtUiServices::ShowMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), Caption(strCaption), FromProgramText(strText), QMessageBox::Ok, m_pParent);
  box.exec();
}

Answer QtUiServices::AskQuestion(const std::string& strText, QuestionButtons buttons, const std::string& strCaption,
                                 MessageIcon icon) {
  QMessageBox::StandardButtons choices = QMessageBox::Yes | QMessageBox::No;
  // With only Yes and No, Qt treats No as the escape button, so dismissing the box answers No;
  // with Cancel added, dismissing it answers Cancel.
  if (buttons == QuestionButtons::YesNoCancel) choices |= QMessageBox::Cancel;
  QMessageBox box(ToQtIcon(icon), Caption(strCaption), FromProgramText(strText), choices, m_pParent);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

std::optional<std::string> QtUiServices::ChooseOpenFile(const std::string& strTitle, const std::string& strFilter) {
  return Chosen(QFileDialog::getOpenFileName(m_pParent, FromProgramText(strTitle), QString(), FromProgramText(strFilter)));
}

std::optional<std::string> QtUiServices::ChooseSaveFile(const SaveFileDialog& dialog) {
  QFileDialog box(m_pParent, FromProgramText(dialog.strTitle), QString(), FromProgramText(dialog.strFilter));
  box.setAcceptMode(QFileDialog::AcceptSave);
  // The suffix is added only to a name typed without one: with "txt" as the default, "report"
  // becomes "report.txt".
  box.setDefaultSuffix(FromProgramText(dialog.strDefaultExtension));
  box.selectFile(QString::fromStdString(dialog.strName));
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(box.selectedFiles().first());
}

void QtUiServices::Beep() { QApplication::beep(); }

std::optional<std::string> QtUiServices::ChooseLibraryMember(const std::string& strTitle,
                                                             const std::vector<std::string>& members) {
  return ChooseMember(strTitle, members, m_pParent);
}

void QtUiServices::ShowErrorList(const CContract& contract, ErrorEntry* const* ppEntries, int nEntries) {
  ErrorListDialog dialog(contract, ppEntries, nEntries, m_pParent);
  dialog.exec();
}

void QtUiServices::ShowOptions() {
  if (m_pSettings == nullptr) return;
  // The sheet needs the depth to decide whether custom colours can be chosen; without a parent the
  // primary screen's depth stands in.
  const int nDepth = m_pParent != nullptr ? m_pParent->depth() : QApplication::primaryScreen()->depth();
  OptionsSheet sheet(*m_pSettings, nDepth, m_updateViews, m_pParent);
  sheet.exec();
}

void QtUiServices::SetWaitCursor(bool bWait) {
  if (bWait) {
    // Qt keeps override cursors on a stack, so each call with true needs a matching call with
    // false. After two with true and one with false the wait cursor is still shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace editor
