// Pane replacement in the right-hand cell.
#include "editor/qt/pane_host.h"

#include <QApplication>
#include <QSplitter>
#include <QVBoxLayout>

namespace editor {

// Swaps the data pane in a one-cell layout and sends commands to the pane in use. ReplacePane
// works out what is shown now and has PlanReplacePane decide both the old pane's fate and the new
// pane's source; RemoveCurrent carries out the first, the switch after it the second. The current
// pane, the item splitter and the parked form are each tracked by a pointer that is cleared when
// its widget is taken away, and the lookups rely on this.
PaneHost::PaneHost(const AppSettings& settings, QWidget* pParent)
    : QWidget(pParent), m_context{settings, nullptr, nullptr, nullptr, {}}, m_pLayout(new QVBoxLayout(this)) {
  m_pLayout->setContentsMargins(0, 0, 0, 0);
  // The context holds only the settings at this point, so the blank pane's OnInitialUpdate runs
  // with its other pointers still null.
  ReplacePane(PaneClass::Blank, 0, 0);
}

DataPane* PaneHost::CurrentPane() const {
  // Index 1 is the editor, because ReplacePane puts the grid at index 0.
  if (m_pItemSplitter) return PaneOf(m_pItemSplitter->widget(1));
  return PaneOf(m_pCurrent);
}

QList<DataPane*> PaneHost::ShownPanes() const {
  QList<DataPane*> panes;
  if (m_pItemSplitter) {
    for (int i = 0; i < m_pItemSplitter->count(); ++i) panes.append(PaneOf(m_pItemSplitter->widget(i)));
  } else if (m_pCurrent) {
    panes.append(PaneOf(m_pCurrent));
  }
  return panes;
}

DataPane* PaneHost::ActivePane() const {
  const QWidget* pFocus = QApplication::focusWidget();
  for (DataPane* pane : ShownPanes()) {
    if (pFocus != nullptr && pane->Widget().isAncestorOf(pFocus)) return pane;
  }
  return CurrentPane();
}

bool PaneHost::OnCommand(int nId) {
  DataPane* pane = ActivePane();
  return pane != nullptr && pane->OnCommand(nId);
}

bool PaneHost::OnUpdateCommand(int nId, CommandState& state) {
  DataPane* pane = ActivePane();
  return pane != nullptr && pane->OnUpdateCommand(nId, state);
}

bool PaneHost::HandlesCommand(int nId) const {
  const DataPane* pane = ActivePane();
  return pane != nullptr && pane->HandlesCommand(nId);
}

DataPane* PaneHost::CreatePane(PaneClass paneClass, int nValue, int nKind, QWidget* pParent) {
  DataPane* pane = CreateDataPane(paneClass, pParent);
  // The node is stored before OnInitialUpdate so that the pane already knows its record while it
  // fills itself.
  pane->m_nNodeIndex = nValue;
  pane->m_nNodeKind = nKind;
  pane->Widget().setUpdatesEnabled(false);
  pane->OnInitialUpdate(m_context);
  pane->Widget().setUpdatesEnabled(true);
  return pane;
}

// A pane's own command can select another tree node (Add Subcontractor does), which replaces the
// pane while that command is still running in it: it goes only once control is back in the loop.
void PaneHost::Retire(QWidget* pWidget) {
  if (pWidget == nullptr) return;
  // The widget stays a child of the host until it is deleted, so it must leave the layout and be
  // hidden now to free the cell for its successor.
  m_pLayout->removeWidget(pWidget);
  pWidget->hide();
  pWidget->deleteLater();
}

void PaneHost::RemoveCurrent(const PanePlan& plan) {
  switch (plan.oldPane) {
    case OldPaneFate::Park:
      m_pLayout->removeWidget(m_pCurrent);
      m_pCurrent->hide();
      m_pParkedSub = m_pCurrent;
      m_pCurrent = nullptr;
      break;
    case OldPaneFate::DeleteSplitter:
      Retire(m_pItemSplitter);
      m_pItemSplitter = nullptr;
      break;
    case OldPaneFate::Delete:
      Retire(m_pCurrent);
      m_pCurrent = nullptr;
      break;
  }
}

void PaneHost::ReplacePane(PaneClass paneClass, int nValue, int nKind) {
  // The splitter counts as its grid's class, and an empty cell, as in the constructor's call,
  // counts as Blank.
  const PaneClass shown = m_pItemSplitter ? PaneClass::SubItemGrid
                          : m_pCurrent    ? PaneOf(m_pCurrent)->Class()
                                          : PaneClass::Blank;
  const PanePlan plan = PlanReplacePane(shown, m_pItemSplitter != nullptr, m_pParkedSub != nullptr, paneClass);
  RemoveCurrent(plan);
  switch (plan.newPane) {
    case NewPaneSource::NestedSplitter: {
      auto* splitter = new QSplitter(Qt::Vertical, this);
      DataPane* editor = CreatePane(PaneClass::SubItem, nValue, kNodeSubItemEditor, splitter);
      DataPane* grid = CreatePane(PaneClass::SubItemGrid, nValue, nKind, splitter);
      splitter->insertWidget(0, &grid->Widget());
      splitter->addWidget(&editor->Widget());
      // The grid keeps its height; the editor takes what the cell gains or loses.
      splitter->setStretchFactor(0, 0);
      splitter->setStretchFactor(1, 1);
      // With a height of 600 and a saved position of 200 the panes get 200 and 400; a saved
      // position of 700 would give -100, so the editor gets 1.
      splitter->setSizes({m_context.settings.nHSplitterPos, std::max(height() - m_context.settings.nHSplitterPos, 1)});
      m_pItemSplitter = splitter;
      m_pLayout->addWidget(splitter);
      break;
    }
    case NewPaneSource::Parked:
      m_pCurrent = m_pParkedSub;
      m_pParkedSub = nullptr;
      m_pLayout->addWidget(m_pCurrent);
      m_pCurrent->show();
      // The parked form went through CreatePane when it was made, so here it only changes to
      // another record.
      PaneOf(m_pCurrent)->ShowRecord(nValue);
      break;
    case NewPaneSource::Create:
      m_pCurrent = &CreatePane(paneClass, nValue, nKind, this)->Widget();
      m_pLayout->addWidget(m_pCurrent);
      m_pCurrent->show();
      break;
  }
}

// Deleting the form clears the QPointer, so the next ReplacePane plans without a parked form; with
// none parked this does nothing.
void PaneHost::DestroyParkedPane() { delete m_pParkedSub; }

}  // namespace editor
