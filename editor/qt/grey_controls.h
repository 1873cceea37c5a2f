// The cell controls of the screen-layout forms: edits (one line, or several for a tall text cell),
// lists (drop-down, or with an edit part) and labels. Each shows record bytes and answers the form's
// logic through CellControl; Tab and Enter are the form's to handle, never the toolkit's chain.
#pragma once

#include "editor/core/cell_control.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace editor {

// What an edit (or a label) answers that is not a list.
template <class Widget>
class EditCell : public Widget, public CellControl {
 public:
  explicit EditCell(QWidget* pParent) : Widget(pParent) {}
  void SetEnabled(bool bEnabled) override { this->setEnabled(bEnabled); }
  void SetEntries(const std::vector<std::string>&) override {}
  int CurrentRow() const override { return -1; }
  void SetCurrentRow(int) override {}
};

// A one-line edit with a sunken edge.
class CGreyEdit : public EditCell<QLineEdit> {
  Q_OBJECT

 public:
  CGreyEdit(int nTextLimit, Qt::Alignment alignment, QWidget* pParent);
  std::string Text() const override;
  void SetText(const std::string& strText) override;
  bool IsReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool bReadOnly) override { setReadOnly(bReadOnly); }
  void Focus() override;
};

// A text cell taller than two lines.
class CGreyMultiEdit : public EditCell<QPlainTextEdit> {
  Q_OBJECT

 public:
  CGreyMultiEdit(int nTextLimit, QWidget* pParent);
  std::string Text() const override;
  void SetText(const std::string& strText) override;
  bool IsReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool bReadOnly) override { setReadOnly(bReadOnly); }
  void Focus() override;

 private:
  void KeepLimit();
  int m_nTextLimit;
};

// A drop-down list, with an edit part when bEditable.
class CGreyComboBox : public QComboBox, public CellControl {
  Q_OBJECT

 public:
  CGreyComboBox(bool bEditable, QWidget* pParent);
  std::string Text() const override;
  void SetText(const std::string& strText) override;
  bool IsReadOnly() const override { return !isEnabled(); }
  void SetReadOnly(bool bReadOnly) override { setEnabled(!bReadOnly); }
  void SetEnabled(bool bEnabled) override { setEnabled(bEnabled); }
  // Replaced with its repainting held back, so the list is drawn once.
  void SetEntries(const std::vector<std::string>& texts) override;
  int CurrentRow() const override { return currentIndex(); }
  void SetCurrentRow(int nRow) override;
  void Focus() override;
};

// A label cell: its text, justified, centred vertically.
class CCellLabel : public EditCell<QLabel> {
  Q_OBJECT

 public:
  CCellLabel(int nJustification, QWidget* pParent);
  std::string Text() const override;
  void SetText(const std::string& strText) override;
  bool IsReadOnly() const override { return true; }
  void SetReadOnly(bool) override {}
  void Focus() override {}
};

}  // namespace editor
