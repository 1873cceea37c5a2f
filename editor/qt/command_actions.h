// The main window's menus, accelerators and tool bar, made from the command table: every action
// sends its command id through the router, and the router's answers enable and check them.
#pragma once

#include "editor/core/command_router.h"
#include "editor/core/ui_services.h"

#include <QMap>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace editor {

class CommandActions : public QObject {
  Q_OBJECT

 public:
  // Builds the menu bar, the tool bar and the keys of the window.
  CommandActions(QMainWindow& window, const CommandRouter& router, UiServices& ui);

  // Asks the router for every command's state.
  void UpdateAll();
  QAction* Action(int nId) const { return m_actions.value(nId); }
  QToolBar* ToolBar() const { return m_pToolBar; }
  // The recent-file entries of the File menu (most recent first).
  void SetRecentFiles(const std::vector<std::string>& paths);

 private:
  QAction* MakeAction(int nId);
  // Runs the command; a fatal error of the libraries or a template error is shown and the editor
  // goes on with its document unchanged.
  void Run(int nId);
  void BuildMenus(QMainWindow& window);

  const CommandRouter& m_router;
  UiServices& m_ui;
  QMap<int, QAction*> m_actions;
  QList<QAction*> m_recentActions;
  QAction* m_pRecentSeparator = nullptr;
  QToolBar* m_pToolBar = nullptr;
};

}  // namespace editor
