// The sub-item editor's form.
#include "editor/qt/sub_item_pane.h"

#include "editor/core/dyna_layout.h"
#include "editor/core/grid_pane_templates.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/face_font.h"
#include "editor/qt/qt_convert.h"
#include "editor/qt/sub_item_grid_pane.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>

namespace editor {
namespace {

// Puts the sub-item editor's logic on a real form. The pane implements the SubItemForm calls, by
// which the editor reads and changes controls by id, while focus changes and check box clicks go
// the other way, into the editor's handlers. OnInitialUpdate creates the editor, and until then
// those events are ignored. CommitField is the shared path for a field that loses the focus and
// for CommitEdit, and m_bCommitting keeps it from entering itself.
constexpr int kEntryIds[] = {kIdQuantity, kIdUnitPrice, kIdACol, kIdExtension, kIdNotes};
// The template's face.
constexpr char kEditorFontFace[] = "MS Sans Serif";

}  // namespace

CDV_SubItem::CDV_SubItem(QWidget* pParent) : CDV(PaneClass::SubItem, SubItemEditorTemplate(), pParent) {
  SetChildFont(FaceFont(kEditorFontFace));
  PrepareControls();
}

void CDV_SubItem::PrepareControls() {
  const QList<QLabel*> labels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (QLabel* label : labels) {
    label->setWordWrap(false);
    // Captions have no frame and are set right-aligned; framed labels show values and keep the
    // template's alignment.
    if (label->frameShape() == QFrame::NoFrame) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // This and the next alignment differ from the loop's, so they have to come after it.
  for (int nId : {kIdOverMark}) static_cast<QLabel*>(FindControl(*this, nId))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  static_cast<QLabel*>(FindControl(*this, kIdAltCode))->setAlignment(Qt::AlignCenter);
  FindControl(*this, kIdOverMark)->hide();
  // The entry fields report their loss of focus through eventFilter.
  for (int nId : kEntryIds) FindControl(*this, nId)->installEventFilter(this);
  // The clicked signal comes from the user's clicks and not from setChecked, so the editor can
  // call SetChecked without starting its own handler.
  connect(static_cast<QCheckBox*>(FindControl(*this, kIdSubcontractItem)), &QCheckBox::clicked, this, [this] {
    if (m_pEditor) m_pEditor->OnSubcontractItem();
  });
  connect(static_cast<QCheckBox*>(FindControl(*this, kIdPartialItem)), &QCheckBox::clicked, this, [this] {
    if (m_pEditor) m_pEditor->OnPartialItem();
  });
}

// The anchors are set before the base class's update. The editor comes last, when the controls are
// ready for the calls it makes on this form.
void CDV_SubItem::OnInitialUpdate(PaneContext& context) {
  for (int nId : {kIdVendor, kIdDescription}) SetControlAnchor(nId, kAnchorStretchRight);
  for (int nId : {kIdItemNumberLabel, kIdItemNumber, kIdAltCode, kIdTotalLabel, kIdExtension, kIdACol, kIdPartialItem})
    SetControlAnchor(nId, kAnchorMoveRight);
  SetControlAnchor(kIdNotes, kAnchorStretchRight | kAnchorStretchDown);
  CDV::OnInitialUpdate(context);
  m_pEditor = std::make_unique<SubItemEditor>(*this, context.pUi);
  m_pEditor->Attach(context.Contract(), m_nNodeIndex);
}

// A handler may move the focus itself, for instance back to a refused field. That sends another
// FocusOut, which arrives here while m_bCommitting is set and returns true without running a
// second handler.
bool CDV_SubItem::CommitField(int nId) {
  if (!m_pEditor || m_bCommitting) return true;
  m_bCommitting = true;
  bool bAccepted = true;
  switch (nId) {
    case kIdQuantity: bAccepted = m_pEditor->OnQuantityKillFocus(); break;
    case kIdUnitPrice: bAccepted = m_pEditor->OnUnitPriceKillFocus(); break;
    case kIdACol: bAccepted = m_pEditor->OnAColKillFocus(); break;
    case kIdExtension: bAccepted = m_pEditor->OnExtensionKillFocus(); break;
    // The notes handler gives no verdict, so notes are never refused.
    case kIdNotes: m_pEditor->OnNotesKillFocus(); break;
    // A control without a handler, such as a check box, counts as accepted.
    default: break;
  }
  m_bCommitting = false;
  return bAccepted;
}

// With no focused child there is nothing to commit, which counts as success. A false result tells
// the caller that the entry was refused.
bool CDV_SubItem::CommitEdit() {
  QWidget* pFocus = focusWidget();
  return pFocus == nullptr || CommitField(ControlIdOf(*pFocus));
}

bool CDV_SubItem::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() == QEvent::FocusOut) {
    // The verdict is not used here, because the focus has already left. Switching to another
    // window also sends FocusOut and so commits the field.
    if (auto* pWidget = qobject_cast<QWidget*>(pWatched)) CommitField(ControlIdOf(*pWidget));
  }
  return CDV::eventFilter(pWatched, pEvent);
}

// The kind of control decides how its text is read; an id that is missing or of another kind gives
// an empty string.
std::string CDV_SubItem::Text(int nId) const {
  QWidget* pControl = FindControl(*this, nId);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) return ToRecordText(pEdit->text());
  if (auto* pNotes = qobject_cast<QPlainTextEdit*>(pControl)) return ToRecordText(pNotes->toPlainText());
  if (auto* pLabel = qobject_cast<QLabel*>(pControl)) return ToRecordText(pLabel->text());
  return {};
}

void CDV_SubItem::SetText(int nId, const std::string& strText) {
  QWidget* pControl = FindControl(*this, nId);
  const QString text = FromRecordText(strText.c_str());
  if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
    pEdit->setText(text);
    // A text longer than the field then shows its beginning, not its end.
    pEdit->setCursorPosition(0);
  } else if (auto* pNotes = qobject_cast<QPlainTextEdit*>(pControl)) {
    // Setting the same text again would reset the cursor and the undo history, so equal text is
    // left alone.
    if (pNotes->toPlainText() != text) pNotes->setPlainText(text);
  } else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) {
    pLabel->setText(text);
  }
}

bool CDV_SubItem::IsChecked(int nId) const {
  auto* pBox = qobject_cast<QCheckBox*>(FindControl(*this, nId));
  return pBox != nullptr && pBox->isChecked();
}

void CDV_SubItem::SetChecked(int nId, bool bChecked) {
  if (auto* pBox = qobject_cast<QCheckBox*>(FindControl(*this, nId))) pBox->setChecked(bChecked);
}

void CDV_SubItem::Enable(int nId, bool bEnable) {
  if (QWidget* pControl = FindControl(*this, nId)) pControl->setEnabled(bEnable);
}

// Applies to entry fields and notes; labels, check boxes and unknown ids are passed over.
void CDV_SubItem::SetReadOnly(int nId, bool bReadOnly) {
  QWidget* pControl = FindControl(*this, nId);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) pEdit->setReadOnly(bReadOnly);
  if (auto* pNotes = qobject_cast<QPlainTextEdit*>(pControl)) pNotes->setReadOnly(bReadOnly);
}

void CDV_SubItem::Show(int nId, bool bShow) {
  if (QWidget* pControl = FindControl(*this, nId)) pControl->setVisible(bShow);
}

void CDV_SubItem::Focus(int nId) {
  if (QWidget* pControl = FindControl(*this, nId)) pControl->setFocus(Qt::OtherFocusReason);
}

// Queued, so the editor's OnQuantityError runs from the event loop, after the current focus change
// has finished. With this pane as the context, the call is dropped if the pane is destroyed first.
void CDV_SubItem::PostQuantityError() {
  QMetaObject::invokeMethod(this, [this] { if (m_pEditor) m_pEditor->OnQuantityError(); }, Qt::QueuedConnection);
}

// The grid pane is widget 0 of the same splitter, the counterpart of FindEditor's lookup of widget
// 1. Without it nothing is redrawn.
void CDV_SubItem::RedrawItemRow(int nItem) {
  auto* pSplitter = qobject_cast<QSplitter*>(parentWidget());
  auto* pGridPane = pSplitter != nullptr ? dynamic_cast<CDV_SubItemGrid*>(pSplitter->widget(0)) : nullptr;
  if (pGridPane != nullptr && pGridPane->ItemGrid() != nullptr) pGridPane->ItemGrid()->RedrawItem(nItem);
}

void CDV_SubItem::RedrawTree() {
  // repaint() draws at once, where update() would wait for the event loop.
  if (ContractTree* pTree = TreeView()) pTree->viewport()->repaint();
}

}  // namespace editor
