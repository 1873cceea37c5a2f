// CDV_DataTemplate: a report template section of the contract, its name read-only and its text
// editable (Enter is not taken: Ctrl+Enter starts a new line), with "Change Proposal" and
// "Change Morlend.cfg".
#pragma once

#include "editor/core/section_actions.h"
#include "editor/qt/form_pane.h"

#include <string>

class QPlainTextEdit;

namespace editor {

class CDV_DataTemplate : public CDV {
  Q_OBJECT

 public:
  explicit CDV_DataTemplate(QWidget* pParent = nullptr);

  // Takes the section name from the selected tree node and shows the section.
  void OnInitialUpdate(PaneContext& context) override;

  // The buttons' actions.
  void OnChangeProposal();
  void OnChangeCfg();

  const std::string& Section() const { return m_strSection; }
  QPlainTextEdit* TextField() const { return m_pText; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  // What the pane has for the actions: the name, the edited text as record bytes, and whether the
  // stored text was cut when it was shown.
  SectionEdit EditedSection() const;

  std::string m_strSection;
  bool m_bCutForDisplay = false;
  QPlainTextEdit* m_pText = nullptr;
};

}  // namespace editor
