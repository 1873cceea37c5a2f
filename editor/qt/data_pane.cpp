// The data panes' shared part, and the one place that makes a pane of a class. Panes whose own code
// comes later show the name of what they stand for on the background.
#include "editor/qt/data_pane.h"

#include "editor/core/pane_commands.h"
#include "editor/qt/contract_pane.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/debug_grid_pane.h"
#include "editor/qt/debug_pane.h"
#include "editor/qt/form_pane.h"
#include "editor/qt/item_schedule_pane.h"
#include "editor/qt/section_pane.h"
#include "editor/qt/sub_item_grid_pane.h"
#include "editor/qt/sub_item_pane.h"
#include "editor/qt/sub_record_form.h"
#include "editor/qt/summary_pane.h"
#include "editor/qt/template_form.h"

#include <QSplitter>

namespace editor {
namespace {

// Id of the stand-in pane's caption, which names the pane still to come.
constexpr int kCaptionId = 1000;

// A caption across the top, stretching with the pane (guide 4001 under it).
DialogTemplate StandInTemplate(PaneClass paneClass) {
  DialogTemplate form{0, {0, 0, 300, 200}, {}};
  form.controls.push_back({kCaptionId, ControlKind::Static, std::string(PaneClassName(paneClass)), {7, 7, 293, 19}});
  form.controls.push_back({kDefaultGuideIds[1], ControlKind::Guide, "", {280, 7, 290, 19}});
  return form;
}

}  // namespace

bool DataPane::OnCommand(int nId) {
  ContractTree* pTree = IsTreeCommand(nId) ? TreeView() : nullptr;
  return pTree != nullptr && pTree->Controller().OnCommand(nId);
}

bool DataPane::OnUpdateCommand(int nId, CommandState& state) {
  ContractTree* pTree = IsTreeCommand(nId) ? TreeView() : nullptr;
  return pTree != nullptr && pTree->Controller().OnUpdateCommand(nId, state);
}

bool DataPane::HandlesCommand(int nId) const {
  ContractTree* pTree = IsTreeCommand(nId) ? TreeView() : nullptr;
  return pTree != nullptr && pTree->Controller().HandlesCommand(nId);
}

ContractTree* DataPane::TreeView() const {
  for (QWidget* pAncestor = m_widget.parentWidget(); pAncestor != nullptr; pAncestor = pAncestor->parentWidget()) {
    auto* splitter = qobject_cast<QSplitter*>(pAncestor);
    if (splitter != nullptr && splitter->objectName() == QLatin1String(kMainSplitterName)) {
      return qobject_cast<ContractTree*>(splitter->widget(0));
    }
  }
  return nullptr;
}

DataPane* PaneOf(QWidget* pWidget) { return pWidget != nullptr ? qobject_cast<DataPane*>(pWidget) : nullptr; }

DataPane* CreateDataPane(PaneClass paneClass, QWidget* pParent) {
  switch (paneClass) {
    case PaneClass::Blank: return new CDV(paneClass, pParent);
    case PaneClass::Contract: return new CDV_Contract(pParent);
    case PaneClass::Debug: return new CDV_Debug(pParent);
    case PaneClass::DataTemplate: return new CDV_DataTemplate(pParent);
    case PaneClass::SubList: return new CDV_SubList(pParent);
    case PaneClass::ItemScheduleGrid: return new CDV_ItemScheduleGrid(pParent);
    case PaneClass::SubItemGrid: return new CDV_SubItemGrid(pParent);
    case PaneClass::SubItem: return new CDV_SubItem(pParent);
    case PaneClass::SubDebugGrid: return new CDV_SubDebugGrid(pParent);
    case PaneClass::Sub: return new CDV_Sub(pParent);
    case PaneClass::Misc: return new CDV_Misc(pParent);
    default: return new CDV(paneClass, StandInTemplate(paneClass), pParent);
  }
}

}  // namespace editor
