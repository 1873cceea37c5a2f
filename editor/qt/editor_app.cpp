// Start-up and the application's commands.
#include "editor/qt/editor_app.h"

#include "editor/core/command_ids.h"
#include "editor/qt/about_dialog.h"
#include "editor/qt/command_actions.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/printer_device.h"
#include "editor/qt/report_preview.h"
#include "editor/qt/splash_screen.h"
#include "platform/ini_path.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QScreen>

namespace editor {

// Starts the application, connects its parts and answers the commands that belong to it. The
// constructor reads the settings, then builds the frame, the session and the command targets, each
// needing the ones before it, and joins them in the router's chain before showing the window and
// opening a file from the command line. Later, background changes are passed on to the tree and
// the panes, and the frame's save hook leads to SaveAtExit.
EditorApp::EditorApp(const std::vector<std::string>& arguments, UiServices* pUi)
    : m_ui(pUi != nullptr ? *pUi : m_qtUi) {
  // This switch is read ahead of the other settings so that the splash is up while the rest of the
  // start-up runs.
  m_settings.bShowSplash = ReadShowSplash(m_profile);
  if (m_settings.bShowSplash) {
    m_pSplash = std::make_unique<SplashScreen>();
    m_pSplash->show();
    // Paints at once; a plain update request would wait for event processing.
    m_pSplash->repaint();
  }
  m_recentFiles.Load(m_profile);
  const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
  // Passes the right and bottom edges as position plus size: a work area at (0, 30) of 1920 by
  // 1050 gives 1920 and 1080. QRect::right() and bottom() would each be one less.
  ReadStartSettings(m_profile, workArea.x() + workArea.width(), workArea.y() + workArea.height(), m_settings);

  m_commandLine = ParseCommandLine(arguments);
  const std::string iniPath = m_commandLine.strIniPath;
  // The lambda owns a copy of the path, so the provider does not depend on this object's members.
  SetIniPathProvider([iniPath] { return iniPath; });

  m_pFrame = std::make_unique<MainFrame>(m_settings, m_profile, m_router, m_ui, m_commandLine.bDebug);
  m_qtUi.SetParent(m_pFrame.get());
  m_qtUi.SetOptionsTarget(&m_settings, [this] { UpdateBackgrounds(); });
  m_pSession = std::make_unique<EditorSession>(m_ui, *m_pFrame, *m_pFrame, m_recentFiles, m_settings);
  m_pSession->SetPendingEdit(&m_focusedField);
  m_pDocumentCommands = std::make_unique<DocumentCommands>(*m_pSession, m_ui);
  m_pReportPrinter = std::make_unique<ReportPrinter>(m_printer, m_pFrame.get());
  m_pPrintCommands = std::make_unique<PrintCommands>(*m_pSession, m_settings, m_ui, *m_pReportPrinter,
                                                     [this](CContract& contract) { ShowReportPreview(contract); });
  if (const QString printer = QPrinterInfo::defaultPrinterName(); !printer.isEmpty()) {
    RegisterSystemPrinter(printer.toStdString());
  }
  m_pFrame->SetSession(m_pSession.get());
  m_pFrame->SetSaveSettings([this](const WindowState& window) { SaveAtExit(window); });
  // The chain takes raw pointers, so every target must have been created by this point.
  m_router.SetChain({m_pFrame->Panes(), &m_pFrame->GetTreeView()->Controller(), m_pPrintCommands.get(),
                     m_pDocumentCommands.get(), this, m_pFrame.get()});
  m_pFrame->Actions()->SetRecentFiles(m_recentFiles.Entries());

  // The colour depth comes from the frame, which is why the background settings are read only
  // after it exists.
  const int nDepth = m_pFrame->depth();
  ReadBackgroundSettings(m_profile, nDepth, m_settings);
  m_settings.nBackgroundType = BackgroundTypeForDepth(m_settings.nBackgroundType, nDepth);
  ApplyBackgrounds();

  const WindowRect& placement = m_settings.placement;
  // The normal position and size are set even for a maximized start, so that restoring the window
  // has a rectangle to return to.
  m_pFrame->move(placement.x, placement.y);
  m_pFrame->resize(placement.width, placement.height);
  if (m_settings.bMaximized) {
    m_pFrame->showMaximized();
  } else {
    m_pFrame->show();
  }
  if (!m_commandLine.strFileName.empty()) m_pSession->OpenContract(m_commandLine.strFileName);
  // The session shares the recent file list and opening a contract may have changed it, so the
  // menu is filled again.
  m_pFrame->Actions()->SetRecentFiles(m_recentFiles.Entries());
  m_pFrame->Actions()->UpdateAll();
}

EditorApp::~EditorApp() {
  m_pSplash.reset();
  m_pFrame.reset();
  SetIniPathProvider({});
}

void EditorApp::ApplyBackgrounds() {
  // The tree is addressed separately because ShownPanes covers the data panes only.
  m_pFrame->GetTreeView()->ApplyBackground();
  for (DataPane* pane : m_pFrame->Panes()->ShownPanes()) pane->OnUpdate(kHintBackgroundChanged);
}

void EditorApp::UpdateBackgrounds() {
  m_pFrame->GetTreeView()->OnUpdate(kHintBackgroundChanged);
  for (DataPane* pane : m_pFrame->Panes()->ShownPanes()) pane->OnUpdate(kHintBackgroundChanged);
  // The parked subcontractor form is shown again as it is, so it follows the options too.
  if (DataPane* parked = m_pFrame->Panes()->ParkedPane()) parked->OnUpdate(kHintBackgroundChanged);
}

void EditorApp::ShowReportPreview(CContract& contract) {
  ReportPreviewDialog preview(contract, m_ui, m_printer, m_pFrame.get());
  preview.exec();
  // Printing starts after the preview has closed and goes through the router, so it takes the same
  // path as the menu's Print command.
  if (preview.PrintChosen()) m_router.Execute(kCmdFilePrint);
}

void EditorApp::SaveAtExit(const WindowState& window) {
  SaveSettings(m_profile, m_settings, window);
  m_recentFiles.Save(m_profile);
}

bool EditorApp::HandlesCommand(int nId) const {
  // The range is half open: its last id is kCmdRecentFileFirst + kRecentFileCount - 1.
  if (nId >= kCmdRecentFileFirst && nId < kCmdRecentFileFirst + kRecentFileCount) return true;
  switch (nId) {
    case kCmdFileNew:
    case kCmdFilePrintSetup:
    case kCmdAppAbout:
      return true;
    default:
      return false;
  }
}

bool EditorApp::OnCommand(int nId) {
  if (nId >= kCmdRecentFileFirst && nId < kCmdRecentFileFirst + kRecentFileCount) {
    const std::size_t nIndex = static_cast<std::size_t>(nId - kCmdRecentFileFirst);
    // A slot past the end of the list opens nothing. Only an Unreadable result removes the entry;
    // after other results it stays in the list.
    if (nIndex < m_recentFiles.Entries().size() &&
        m_pSession->OpenContract(m_recentFiles.Entries()[nIndex]) == OpenResult::Unreadable) {
      m_recentFiles.Remove(nIndex);
    }
    m_pFrame->Actions()->SetRecentFiles(m_recentFiles.Entries());
    return true;
  }
  switch (nId) {
    case kCmdFileNew: m_pSession->NewDocument(); return true;
    case kCmdAppAbout: {
      AboutDialog about(m_pFrame.get());
      about.exec();
      return true;
    }
    case kCmdFilePrintSetup: {
      QPageSetupDialog dialog(&m_printer, m_pFrame.get());
      dialog.exec();
      return true;
    }
    default: return false;
  }
}

}  // namespace editor
