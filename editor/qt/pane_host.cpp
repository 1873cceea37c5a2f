// Pane replacement in the right-hand cell.
#include "editor/qt/pane_host.h"

#include "editor/qt/data_pane.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace editor {

PaneHost::PaneHost(const AppSettings& settings, QWidget* pParent)
    : QWidget(pParent), m_settings(settings), m_pLayout(new QVBoxLayout(this)) {
  m_pLayout->setContentsMargins(0, 0, 0, 0);
  ReplacePane(PaneClass::Blank, 0, 0);
}

DataPane* PaneHost::CurrentPane() const {
  if (m_pItemSplitter) return qobject_cast<DataPane*>(m_pItemSplitter->widget(1));
  return m_pCurrent;
}

QList<DataPane*> PaneHost::ShownPanes() const {
  QList<DataPane*> panes;
  if (m_pItemSplitter) {
    for (int i = 0; i < m_pItemSplitter->count(); ++i) panes.append(qobject_cast<DataPane*>(m_pItemSplitter->widget(i)));
  } else if (m_pCurrent) {
    panes.append(m_pCurrent);
  }
  return panes;
}

DataPane* PaneHost::CreatePane(PaneClass paneClass, int nValue, int nKind, QWidget* pParent) {
  DataPane* pane = CreateDataPane(paneClass, pParent);
  pane->m_nNodeIndex = nValue;
  pane->m_nNodeKind = nKind;
  pane->setUpdatesEnabled(false);
  pane->OnInitialUpdate(m_settings);
  pane->setUpdatesEnabled(true);
  return pane;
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
      delete m_pItemSplitter;
      break;
    case OldPaneFate::Delete:
      delete m_pCurrent;
      break;
  }
}

void PaneHost::ReplacePane(PaneClass paneClass, int nValue, int nKind) {
  const PaneClass shown = m_pItemSplitter ? PaneClass::SubItemGrid
                          : m_pCurrent    ? m_pCurrent->Class()
                                          : PaneClass::Blank;
  const PanePlan plan = PlanReplacePane(shown, m_pItemSplitter != nullptr, m_pParkedSub != nullptr, paneClass);
  RemoveCurrent(plan);
  switch (plan.newPane) {
    case NewPaneSource::NestedSplitter: {
      auto* splitter = new QSplitter(Qt::Vertical, this);
      DataPane* editor = CreatePane(PaneClass::SubItem, nValue, kNodeSubItemEditor, splitter);
      DataPane* grid = CreatePane(PaneClass::SubItemGrid, nValue, nKind, splitter);
      splitter->insertWidget(0, grid);
      splitter->addWidget(editor);
      // The grid keeps its height; the editor takes what the cell gains or loses.
      splitter->setStretchFactor(0, 0);
      splitter->setStretchFactor(1, 1);
      splitter->setSizes({m_settings.nHSplitterPos, std::max(height() - m_settings.nHSplitterPos, 1)});
      m_pItemSplitter = splitter;
      m_pLayout->addWidget(splitter);
      break;
    }
    case NewPaneSource::Parked:
      m_pCurrent = m_pParkedSub;
      m_pParkedSub = nullptr;
      m_pLayout->addWidget(m_pCurrent);
      m_pCurrent->show();
      m_pCurrent->ShowRecord(nValue);
      break;
    case NewPaneSource::Create:
      m_pCurrent = CreatePane(paneClass, nValue, nKind, this);
      m_pLayout->addWidget(m_pCurrent);
      m_pCurrent->show();
      break;
  }
}

void PaneHost::DestroyParkedPane() { delete m_pParkedSub; }

}  // namespace editor
