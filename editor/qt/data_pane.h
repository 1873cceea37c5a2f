// The right-hand data panes: each knows the tree node it was made for (its record value and node
// kind), shows the user's background, and hands printing and the subcontractor commands to the
// contract tree. CDV (form_pane.h) and CDV2 (scroll_pane.h) are the two bases every pane builds on.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/command_router.h"
#include "editor/core/editor_document.h"
#include "editor/core/editor_session.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/ui_services.h"

#include <QObject>
#include <QWidget>

#include <string>

namespace editor {

class ContractTree;

// The main window's splitter carries this object name; its first pane is always the tree.
inline constexpr char kMainSplitterName[] = "mainSplitter";

// What the panes share for the whole run: the settings, the UI services, the document and the
// window (both null until a session is set), the configuration file that template sections
// are written into (empty until one was written), and the debug switch.
struct PaneContext {
  const AppSettings& settings;
  UiServices* pUi = nullptr;
  EditorDocument* pDocument = nullptr;
  FrameSink* pFrame = nullptr;
  std::string strConfigPath;
  bool bDebug = false;  // the "Debug" switch: tool tips name their column
  // Where the sub-item grid's height is kept for the next start (the settings' HSplitterPos); null
  // outside a main window.
  int* pHSplitterPos = nullptr;

  // The open contract; null when none.
  CContract* Contract() const { return pDocument != nullptr ? pDocument->Contract() : nullptr; }
};

class DataPane : public CommandTarget {
 public:
  // The widget is the pane itself (a CDV or a CDV2).
  DataPane(PaneClass paneClass, QWidget& widget) : m_class(paneClass), m_widget(widget) {}

  PaneClass Class() const { return m_class; }
  QWidget& Widget() const { return m_widget; }
  int m_nNodeIndex = 0;
  int m_nNodeKind = 0;

  // Runs once after the node is stored; the context outlives the pane.
  virtual void OnInitialUpdate(PaneContext& context) = 0;
  // A view update: kHintBackgroundChanged applies the background again.
  virtual void OnUpdate(int nHint) = 0;
  // Shows another record of the same kind (the parked subcontractor form being reused).
  virtual void ShowRecord(int nNodeIndex) { m_nNodeIndex = nNodeIndex; }

  // Tree commands (IsTreeCommand) go to the tree and are answered by it.
  bool OnCommand(int nId) override;
  bool OnUpdateCommand(int nId, CommandState& state) override;
  bool HandlesCommand(int nId) const override;

 protected:
  // Stores the context; the initial updates of the bases call it first.
  void SetContext(PaneContext& context) { m_pContext = &context; }
  // Null before the initial update.
  PaneContext* Context() const { return m_pContext; }
  // The tree view: the left pane of the main window's splitter, also from a pane in a nested
  // splitter; null outside a main window.
  ContractTree* TreeView() const;

 private:
  PaneClass m_class;
  QWidget& m_widget;
  PaneContext* m_pContext = nullptr;
};

// The data pane that a widget is; null when it is none.
DataPane* PaneOf(QWidget* pWidget);

// A new pane of the class; never null.
DataPane* CreateDataPane(PaneClass paneClass, QWidget* pParent);

}  // namespace editor

Q_DECLARE_INTERFACE(editor::DataPane, "editor.DataPane")
