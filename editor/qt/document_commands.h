// The document's commands: Open, Save, Save As, Copy, Paste, Check Contract and Options, and the
// enabling of the commands that need a contract. Copy and Paste act on the focused window.
#pragma once

#include "editor/core/command_router.h"
#include "editor/core/editor_session.h"

namespace editor {

class DocumentCommands : public CommandTarget {
 public:
  DocumentCommands(EditorSession& session, UiServices& ui) : m_session(session), m_ui(ui) {}

  bool OnCommand(int nId) override;
  bool OnUpdateCommand(int nId, CommandState& state) override;
  bool HandlesCommand(int nId) const override;

 private:
  EditorSession& m_session;
  UiServices& m_ui;
};

// Copy on the focused widget: a text field copies its selection, a list field without a text part
// its text; the tree, on its "Contract Items" node, the contract's item lines.
void CopyFromFocus(const CContract* pContract);
// Paste into the focused text field; anywhere else nothing happens.
void PasteIntoFocus();

}  // namespace editor
