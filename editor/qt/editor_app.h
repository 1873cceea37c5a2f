// The editor application: start-up, the document's and the application's commands, and the
// settings written back when the main window closes.
#pragma once

#include "editor/core/app_profile.h"
#include "editor/core/app_settings.h"
#include "editor/core/command_line.h"
#include "editor/core/command_router.h"
#include "editor/core/editor_session.h"
#include "editor/core/print_commands.h"
#include "editor/core/recent_files.h"
#include "editor/qt/document_commands.h"
#include "editor/qt/focused_field.h"
#include "editor/qt/qt_ui_services.h"
#include "editor/qt/report_printer.h"

#include <QPrinter>

#include <memory>
#include <string>
#include <vector>

namespace editor {

class MainFrame;
class SplashScreen;

class EditorApp : public CommandTarget {
 public:
  // Starts the editor with the arguments after the program name: reads the settings, makes and
  // shows the main window, and opens the file named on the command line.
  explicit EditorApp(const std::vector<std::string>& arguments, UiServices* pUi = nullptr);
  ~EditorApp() override;

  MainFrame& Frame() const { return *m_pFrame; }
  EditorSession& Session() const { return *m_pSession; }
  const AppSettings& Settings() const { return m_settings; }
  bool IsDebug() const { return m_commandLine.bDebug; }

  bool OnCommand(int nId) override;
  bool HandlesCommand(int nId) const override;

 private:
  void ApplyBackgrounds();
  // The options changed a colour or the background: every view applies its background again.
  void UpdateBackgrounds();
  // Shows the report's preview; its Print button runs Print once the preview has closed.
  void ShowReportPreview(CContract& contract);
  void SaveAtExit(const WindowState& window);

  AppProfile m_profile;
  std::unique_ptr<SplashScreen> m_pSplash;  // while it shows
  AppSettings m_settings;
  RecentFiles m_recentFiles;
  CommandLineInfo m_commandLine;
  QtUiServices m_qtUi;
  UiServices& m_ui;
  CommandRouter m_router;
  QPrinter m_printer;
  std::unique_ptr<MainFrame> m_pFrame;
  std::unique_ptr<EditorSession> m_pSession;
  std::unique_ptr<DocumentCommands> m_pDocumentCommands;
  std::unique_ptr<ReportPrinter> m_pReportPrinter;
  std::unique_ptr<PrintCommands> m_pPrintCommands;
  FocusedFieldCommitter m_focusedField;
};

}  // namespace editor
