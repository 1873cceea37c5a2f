// The document's commands.
#include "editor/qt/document_commands.h"

#include "editor/core/command_ids.h"
#include "editor/core/command_rules.h"
#include "editor/core/item_copy_text.h"
#include "editor/qt/qt_convert.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

namespace editor {
namespace {

// The focused text field's own copy and paste; false when the widget is none.
template <typename Action>
bool OnTextField(QWidget* pFocus, Action action) {
  // An editable combo box is replaced by its inner line edit, which owns the selection. One that
  // is not editable matches none of the casts below and gives false.
  if (auto* pCombo = qobject_cast<QComboBox*>(pFocus); pCombo != nullptr && pCombo->isEditable()) {
    pFocus = pCombo->lineEdit();
  }
  if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus)) {
    action(*pEdit);
  } else if (auto* pText = qobject_cast<QTextEdit*>(pFocus)) {
    action(*pText);
  } else if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pFocus)) {
    action(*pPlain);
  } else {
    return false;
  }
  return true;
}

bool ClipboardHasText() {
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  return pData != nullptr && pData->hasText();
}

}  // namespace

void CopyFromFocus(const CContract* pContract) {
  QWidget* pFocus = QApplication::focusWidget();
  // The generic lambda is compiled once for each field class, since the three share copy() but no
  // common base that declares it.
  if (OnTextField(pFocus, [](auto& field) { field.copy(); })) return;
  if (auto* pCombo = qobject_cast<QComboBox*>(pFocus)) {
    // An empty text leaves the clipboard as it was instead of clearing it.
    if (!pCombo->currentText().isEmpty()) QGuiApplication::clipboard()->setText(pCombo->currentText());
    return;
  }
  auto* pTree = qobject_cast<QTreeView*>(pFocus);
  // With no focused widget the casts all give null, so that case ends here too.
  if (pTree == nullptr || pContract == nullptr || !pTree->currentIndex().isValid()) return;
  // The node is recognised by its displayed label, so the tree has to show exactly
  // kContractItemsLabel for this copy to work.
  if (pTree->currentIndex().data().toString() != QLatin1String(kContractItemsLabel)) return;
  QGuiApplication::clipboard()->setText(FromRecordText(ContractItemsCopyText(*pContract).c_str()));
}

void PasteIntoFocus() {
  OnTextField(QApplication::focusWidget(), [](auto& field) { field.paste(); });
}

// Keep these ids in step with the cases in OnCommand, which answers true for the same seven.
bool DocumentCommands::HandlesCommand(int nId) const {
  switch (nId) {
    case kCmdFileOpen:
    case kCmdFileSave:
    case kCmdFileSaveAs:
    case kCmdEditCopy:
    case kCmdEditPaste:
    case kCmdCheckContract:
    case kCmdOptions:
      return true;
    default:
      return false;
  }
}

bool DocumentCommands::OnCommand(int nId) {
  switch (nId) {
    case kCmdFileOpen: m_session.OpenWithDialog(); return true;
    case kCmdFileSave: m_session.Save(); return true;
    case kCmdFileSaveAs: m_session.SaveAs(); return true;
    // The contract may be null; CopyFromFocus needs it only for the tree's item lines.
    case kCmdEditCopy: CopyFromFocus(m_session.Document().Contract()); return true;
    case kCmdEditPaste: PasteIntoFocus(); return true;
    case kCmdCheckContract: m_session.RunCheck(true); return true;
    case kCmdOptions: m_ui.ShowOptions(); return true;
    default: return false;
  }
}

bool DocumentCommands::OnUpdateCommand(int nId, CommandState& state) {
  // The clipboard is queried only for Paste, as the && stops at the id comparison for other
  // commands.
  return DocumentUpdatesCommand(nId, m_session.Document().HasContract(), nId == kCmdEditPaste && ClipboardHasText(),
                                state);
}

}  // namespace editor
