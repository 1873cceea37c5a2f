// The right-hand cell of the main splitter: it shows the data pane of the selected tree node,
// nests the sub-item grid above the sub-item editor for a subcontractor's items, and keeps the
// costly subcontractor form hidden between uses. Commands reach the active pane through it.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/command_router.h"
#include "editor/core/pane_kinds.h"
#include "editor/qt/data_pane.h"

#include <QPointer>
#include <QSplitter>
#include <QWidget>

class QVBoxLayout;

namespace editor {

class PaneHost : public QWidget, public CommandTarget {
  Q_OBJECT

 public:
  PaneHost(const AppSettings& settings, QWidget* pParent = nullptr);

  // What every pane is given; the window fills in the services, the document and itself.
  PaneContext& Context() { return m_context; }

  // Shows the pane of the class for the record value and node kind in place of the one shown.
  void ReplacePane(PaneClass paneClass, int nValue, int nKind);
  // Destroys the parked subcontractor form (a new contract was opened).
  void DestroyParkedPane();

  // The pane shown (the lower pane while the sub-item splitter is shown); null when none.
  DataPane* CurrentPane() const;
  QSplitter* ItemSplitter() const { return m_pItemSplitter; }
  DataPane* ParkedPane() const { return PaneOf(m_pParkedSub); }
  // Every data pane shown, for applying changed settings.
  QList<DataPane*> ShownPanes() const;
  // The shown pane that holds the focus, else the current one; null when none.
  DataPane* ActivePane() const;

  // Commands go to the active pane.
  bool OnCommand(int nId) override;
  bool OnUpdateCommand(int nId, CommandState& state) override;
  bool HandlesCommand(int nId) const override;

 private:
  DataPane* CreatePane(PaneClass paneClass, int nValue, int nKind, QWidget* pParent);
  void RemoveCurrent(const PanePlan& plan);
  void Retire(QWidget* pWidget);

  PaneContext m_context;
  QVBoxLayout* m_pLayout;
  QPointer<QWidget> m_pCurrent;        // the single pane, when the splitter is not shown
  QPointer<QSplitter> m_pItemSplitter;  // owned while shown
  QPointer<QWidget> m_pParkedSub;
};

}  // namespace editor
