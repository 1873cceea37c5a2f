// Menus, keys and tool bar from the command table.
#include "editor/qt/command_actions.h"

#include "editor/core/command_ids.h"
#include "editor/core/command_table.h"
#include "editor/core/guarded_step.h"
#include "editor/qt/qt_convert.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>

namespace editor {
namespace {

// The tool bar's buttons are 16 by 15 pixels.
constexpr QSize kToolButtonSize(16, 15);

// Builds a window's actions, shortcuts, menus and tool bar from the command table, with one
// QAction per command id in m_actions, so that a command looks the same wherever it is shown. A
// triggered action goes through Run to the router, and UpdateAll then reads back the enabled and
// checked states. The actions must exist before the menus and the tool bar, which look them up by
// id. Recent files have actions of their own, rebuilt on each SetRecentFiles call.
struct MenuTitle {
  Menu menu;
  const char* title;
};
constexpr MenuTitle kMenus[] = {
    {Menu::File, "&File"}, {Menu::Edit, "&Edit"}, {Menu::Tools, "&Tools"}, {Menu::View, "&View"}, {Menu::Help, "&Help"}};

QIcon ToolIcon(int nId) {
  const QStyle* style = QApplication::style();
  switch (nId) {
    case kCmdFileOpen: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case kCmdFileSave: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case kCmdFilePrint: return style->standardIcon(QStyle::SP_FileIcon);
    case kCmdCheckContract: return style->standardIcon(QStyle::SP_DialogApplyButton);
    default: return QIcon();
  }
}

}  // namespace

CommandActions::CommandActions(QMainWindow& window, const CommandRouter& router, UiServices& ui)
    : QObject(&window), m_router(router), m_ui(ui) {
  for (const CommandRow& row : CommandTable()) {
    // This row only marks a place in the menu; SetRecentFiles makes the entries for it.
    if (row.nId != kCmdRecentFileFirst) MakeAction(row.nId);
  }
  // Attached to the window itself, an action's keys work even when no menu or tool bar holds it.
  for (int nId : m_actions.keys()) window.addAction(m_actions[nId]);
  for (std::string_view key : SwallowedKeys()) {
    // Nothing is connected to the shortcut, so it takes the key and no command runs.
    auto* shortcut = new QShortcut(QKeySequence(FromProgramText(key)), &window);
    shortcut->setContext(Qt::WindowShortcut);
  }
  BuildMenus(window);
  m_pToolBar = window.addToolBar("Toolbar");
  m_pToolBar->setObjectName("toolbar");
  m_pToolBar->setIconSize(kToolButtonSize);
  for (int nId : ToolBarCommands()) {
    if (nId == 0) {
      m_pToolBar->addSeparator();
    } else {
      m_pToolBar->addAction(m_actions[nId]);
    }
  }
  UpdateAll();
}

QAction* CommandActions::MakeAction(int nId) {
  // The id must be in the table, since the row is used directly; the constructor passes only ids
  // it has read from there.
  const CommandRow* row = FindCommand(nId);
  auto* action = new QAction(FromProgramText(row->text), this);
  QList<QKeySequence> keys;
  for (std::string_view key : row->keys) keys.append(QKeySequence(FromProgramText(key)));
  action->setShortcuts(keys);
  action->setStatusTip(FromProgramText(row->prompt));
  if (!row->tip.empty()) action->setToolTip(FromProgramText(row->tip));
  action->setIcon(ToolIcon(nId));
  action->setData(nId);
  connect(action, &QAction::triggered, this, [this, nId] {
    Run(nId);
    // One command can change what the others allow, so all states are read again.
    UpdateAll();
  });
  m_actions.insert(nId, action);
  return action;
}

void CommandActions::BuildMenus(QMainWindow& window) {
  for (const MenuTitle& title : kMenus) {
    QMenu* menu = window.menuBar()->addMenu(title.title);
    // States can also change without a command, so they are read again just before the menu shows.
    connect(menu, &QMenu::aboutToShow, this, &CommandActions::UpdateAll);
    for (const CommandRow& row : CommandTable()) {
      if (row.menu != title.menu) continue;
      if (row.nId == kCmdRecentFileFirst) {
        m_pRecentSeparator = menu->addSeparator();
        continue;
      }
      menu->addAction(m_actions[row.nId]);
      if (row.bSeparatorAfter) menu->addSeparator();
    }
  }
}

void CommandActions::SetRecentFiles(const std::vector<std::string>& paths) {
  // Deleting an action also takes it out of the menu.
  qDeleteAll(m_recentActions);
  m_recentActions.clear();
  auto* menu = qobject_cast<QMenu*>(m_pRecentSeparator->parent());
  QAction* before = m_pRecentSeparator;
  // Runs from the last path to the first, putting each entry before the one just made. For a, b
  // and c, c goes before the separator, b before c and a before b, so the menu reads 1 a, 2 b, 3
  // c.
  for (std::size_t i = paths.size(); i-- > 0;) {
    const int nId = kCmdRecentFileFirst + static_cast<int>(i);
    const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(QString::fromStdString(paths[i])).fileName());
    auto* action = new QAction(text, menu);
    action->setStatusTip(QString::fromStdString(paths[i]));
    connect(action, &QAction::triggered, this, [this, nId] { Run(nId); });
    menu->insertAction(before, action);
    before = action;
    m_recentActions.prepend(action);
  }
}

void CommandActions::Run(int nId) {
  RunGuarded(m_ui, [&] { return m_router.Execute(nId); });
}

void CommandActions::UpdateAll() {
  for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
    const CommandState state = m_router.Update(it.key());
    it.value()->setEnabled(state.bEnabled);
    // An action becomes checkable when it is first reported checked and stays so, which lets a
    // later update clear the mark; the others never get a check box.
    if (state.bChecked || it.value()->isCheckable()) {
      it.value()->setCheckable(true);
      it.value()->setChecked(state.bChecked);
    }
  }
}

}  // namespace editor
