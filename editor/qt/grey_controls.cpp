// The forms' cell controls.
#include "editor/qt/grey_controls.h"

#include "editor/core/cell_types.h"
#include "editor/qt/qt_convert.h"

#include <QSignalBlocker>
#include <QTimer>

namespace editor {
namespace {

// The focus comes back once the focus change under way has finished, never inside it.
template <class Widget>
void FocusLater(Widget* pWidget) {
  // The widget is also the timer's context, so the call is dropped if the widget is destroyed
  // before it runs.
  QTimer::singleShot(0, pWidget, [pWidget] {
    pWidget->setFocus(Qt::OtherFocusReason);
    pWidget->selectAll();
  });
}

}  // namespace

CGreyEdit::CGreyEdit(int nTextLimit, Qt::Alignment alignment, QWidget* pParent) : EditCell(pParent) {
  setMaxLength(nTextLimit);
  setAlignment(alignment | Qt::AlignVCenter);
  setFrame(true);
}

std::string CGreyEdit::Text() const { return ToRecordText(text()); }

void CGreyEdit::SetText(const std::string& strText) {
  setText(FromRecordText(strText.c_str()));
  // Setting the text leaves the cursor at its end; moving it back shows the start of a text wider
  // than the edit.
  setCursorPosition(0);
}

void CGreyEdit::Focus() { FocusLater(this); }

CGreyMultiEdit::CGreyMultiEdit(int nTextLimit, QWidget* pParent) : EditCell(pParent), m_nTextLimit(nTextLimit) {
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &CGreyMultiEdit::KeepLimit);
}

// QPlainTextEdit has no length limit of its own, so the text is cut after each change. With a
// limit of 100, a text of 103 keeps its first 100 characters, even when the new ones were typed in
// the middle.
void CGreyMultiEdit::KeepLimit() {
  const QString text = toPlainText();
  if (text.size() <= m_nTextLimit) return;
  // Without the blocker, setPlainText would raise textChanged and enter this method again.
  const QSignalBlocker blocker(this);
  setPlainText(text.left(m_nTextLimit));
  // Replacing the text puts the cursor at the start, so it is moved to where the cut text ends.
  moveCursor(QTextCursor::End);
}

std::string CGreyMultiEdit::Text() const { return ToRecordText(toPlainText()); }

void CGreyMultiEdit::SetText(const std::string& strText) {
  // Signals are held back, so KeepLimit does not run here: a longer text is shown whole until the
  // next edit cuts it.
  const QSignalBlocker blocker(this);
  setPlainText(FromRecordText(strText.c_str()));
}

void CGreyMultiEdit::Focus() { FocusLater(this); }

CGreyComboBox::CGreyComboBox(bool bEditable, QWidget* pParent) : QComboBox(pParent) {
  setEditable(bEditable);
  setInsertPolicy(QComboBox::NoInsert);
  if (bEditable) setCompleter(nullptr);  // a typed entry is matched by the form, if at all
}

std::string CGreyComboBox::Text() const { return ToRecordText(currentText()); }

void CGreyComboBox::SetText(const std::string& strText) {
  // A list without an edit part ignores the text; its choice is set through SetCurrentRow.
  if (lineEdit() != nullptr) lineEdit()->setText(FromRecordText(strText.c_str()));
}

void CGreyComboBox::SetEntries(const std::vector<std::string>& texts) {
  const QSignalBlocker blocker(this);
  setUpdatesEnabled(false);
  clear();
  for (const std::string& text : texts) addItem(FromRecordText(text.c_str()));
  // Adding to an empty list selects its first entry; -1 leaves no row chosen.
  setCurrentIndex(-1);
  setUpdatesEnabled(true);
}

void CGreyComboBox::SetCurrentRow(int nRow) {
  const QSignalBlocker blocker(this);
  setCurrentIndex(nRow);
}

void CGreyComboBox::Focus() {
  QTimer::singleShot(0, this, [this] {
    setFocus(Qt::OtherFocusReason);
    // Only the edit part has text to select, so a plain drop-down just takes the focus.
    if (lineEdit() != nullptr) lineEdit()->selectAll();
  });
}

CCellLabel::CCellLabel(int nJustification, QWidget* pParent) : EditCell(pParent) {
  const Qt::Alignment across = nJustification == kJustifyCentre ? Qt::AlignHCenter
                               : nJustification == kJustifyRight ? Qt::AlignRight
                                                                 : Qt::AlignLeft;
  setAlignment(across | Qt::AlignVCenter);
  // Record text that looks like markup is shown as it stands.
  setTextFormat(Qt::PlainText);
}

std::string CCellLabel::Text() const { return ToRecordText(text()); }

void CCellLabel::SetText(const std::string& strText) { setText(FromRecordText(strText.c_str())); }

}  // namespace editor
