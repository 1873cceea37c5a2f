// The lower pane of a subcontractor's items: the sub-item editor's form. Its fields write their
// entries when they lose the focus, and Save, Open, Print and Close commit the focused one the same
// way.
#pragma once

#include "editor/core/sub_item_editor.h"
#include "editor/qt/focused_field.h"
#include "editor/qt/form_pane.h"

#include <memory>

namespace editor {

class CDV_SubItem : public CDV, public SubItemForm, public CommittableField {
  Q_OBJECT

 public:
  explicit CDV_SubItem(QWidget* pParent = nullptr);

  void OnInitialUpdate(PaneContext& context) override;
  // Null before the initial update.
  SubItemEditor* Editor() const { return m_pEditor.get(); }

  // Runs the focus-change handler of the field that holds the focus.
  bool CommitEdit() override;

  std::string Text(int nId) const override;
  void SetText(int nId, const std::string& strText) override;
  bool IsChecked(int nId) const override;
  void SetChecked(int nId, bool bChecked) override;
  void Enable(int nId, bool bEnable) override;
  void SetReadOnly(int nId, bool bReadOnly) override;
  void Show(int nId, bool bShow) override;
  void Focus(int nId) override;
  void PostQuantityError() override;
  void RedrawItemRow(int nItem) override;
  void RedrawTree() override;

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  // The focus handler of the entry field; false when it refused the entry.
  bool CommitField(int nId);
  // Aligns and hides what the template leaves to the form, and wires the controls.
  void PrepareControls();

  std::unique_ptr<SubItemEditor> m_pEditor;
  bool m_bCommitting = false;  // a handler is running: the focus moves it makes are not edits
};

}  // namespace editor
