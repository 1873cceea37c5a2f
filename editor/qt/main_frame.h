// The editor's main window: menus, tool bar, status bar with the contract total, title, loading
// notice, and the splitter with the contract tree on the left and the data pane on the right.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/command_router.h"
#include "editor/core/document_views.h"
#include "editor/core/editor_session.h"
#include "editor/core/frame_texts.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QLabel;
class QSplitter;

namespace editor {

class CommandActions;
class ContractTree;
class LoadingNotice;
class PaneHost;

class MainFrame : public QMainWindow, public FrameSink, public DocumentViews, public CommandTarget {
  Q_OBJECT

 public:
  // The settings live for the whole run; the tree's width comes from "SplitterPos". Errors of the
  // commands are shown through the UI services; in debug mode the tree shows the debug nodes.
  MainFrame(AppSettings& settings, const AppProfile& profile, const CommandRouter& router, UiServices& ui,
            bool bDebug);
  ~MainFrame() override;

  // The session whose document the window shows and whose close question it asks.
  void SetSession(EditorSession* pSession);
  // What is called with the window's state when it closes, to save the settings.
  void SetSaveSettings(std::function<void(const WindowState&)> saveSettings) { m_saveSettings = std::move(saveSettings); }

  // "\t\t" and the text go to the total pane; a width other than -1 (0: the default) is clamped
  // and given to the pane.
  void SetStatusTotal(const std::string& strText, int nWidth);
  void SetStatusPanes(bool bMaximised);
  // The window title from the document.
  void UpdateFrameTitle();

  void ShowLoading(bool bShow) override;
  void ShowContractTotal(const std::string& strTotal) override { SetStatusTotal(strTotal, kKeepTotalWidth); }
  void DocumentChanged() override;

  // Passed on to the tree and the panes.
  void ClearViews() override;
  void DestroyParkedPane() override;
  void InitialUpdate() override;

  bool OnCommand(int nId) override;
  bool OnUpdateCommand(int nId, CommandState& state) override;
  bool HandlesCommand(int nId) const override;

  ContractTree* GetTreeView() const { return m_pTree; }
  PaneHost* Panes() const { return m_pPanes; }
  CommandActions* Actions() const { return m_pActions; }
  QSplitter* Splitter() const { return m_pSplitter; }
  QLabel* TotalPane() const { return m_pTotalPane; }
  QWidget* CornerPane() const { return m_pCornerPane; }
  const std::string& TotalText() const { return m_strTotal; }
  int TotalWidth() const { return m_nTotalWidth; }

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;

 private:
  void CreateStatusBar();
  void CreateClient(const AppProfile& profile, UiServices& ui, bool bDebug);
  void FocusOtherPane();

  AppSettings& m_settings;
  EditorSession* m_pSession = nullptr;
  std::function<void(const WindowState&)> m_saveSettings;
  CommandActions* m_pActions = nullptr;
  QSplitter* m_pSplitter = nullptr;
  ContractTree* m_pTree = nullptr;
  PaneHost* m_pPanes = nullptr;
  QLabel* m_pTotalPane = nullptr;
  QWidget* m_pCornerPane = nullptr;
  QPointer<LoadingNotice> m_pLoading;
  std::string m_strTotal;
  int m_nTotalWidth;
  bool m_bMaximized = false;
};

}  // namespace editor
