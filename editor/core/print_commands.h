// Print and Print Preview: Print commits the focused field's edit, saves and checks the contract
// when the settings ask for it, then prints the standard report; Print Preview shows the report's
// pages without those steps. Their enabling is the document's (only with a contract).
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/command_router.h"
#include "editor/core/editor_session.h"
#include "editor/core/report_print_job.h"

#include <functional>

namespace editor {

class PrintCommands : public CommandTarget {
 public:
  // The preview shows the contract's report in a window of its own.
  using ShowPreview = std::function<void(CContract& contract)>;

  PrintCommands(EditorSession& session, const AppSettings& settings, UiServices& ui, PrintJobHost& host,
                ShowPreview showPreview)
      : m_session(session), m_settings(settings), m_ui(ui), m_host(host), m_showPreview(std::move(showPreview)) {}

  // The steps before printing ("PrintSave", "PrintCheck", the focused field first), then the print.
  // A failed save still prints; a field that refuses its edit stops it.
  void OnFilePrint();

  bool OnCommand(int nId) override;
  bool HandlesCommand(int nId) const override;

 private:
  EditorSession& m_session;
  const AppSettings& m_settings;
  UiServices& m_ui;
  PrintJobHost& m_host;
  ShowPreview m_showPreview;
};

}  // namespace editor
