// Pane classes of the node kinds and the plan of a pane replacement.
#include "editor/core/pane_kinds.h"

namespace editor {

// Turns a node kind into a pane class and decides how the pane shown now makes way for the next.
// The mappings and the plan are plain lookups without state; the caller passes in what is shown or
// parked and carries out the plan.
PaneClass PaneClassForKind(int nKind) {
  switch (nKind) {
    case kNodeContract: return PaneClass::Contract;
    case kNodeSubcontractors: return PaneClass::SubList;
    case kNodeSubcontractor: return PaneClass::Sub;
    case kNodeSubItems: return PaneClass::SubItemGrid;
    case kNodeSubItemEditor: return PaneClass::SubItem;
    case kNodeContractItems: return PaneClass::ItemScheduleGrid;
    case kNodeMiscData: return PaneClass::Misc;
    case kNodeTemplateInfo: return PaneClass::Debug;
    case kNodeTemplateSection: return PaneClass::DataTemplate;
    case kNodeDebugView: return PaneClass::SubDebugGrid;
    default: return PaneClass::Blank;
  }
}

std::string_view PaneClassName(PaneClass paneClass) {
  switch (paneClass) {
    case PaneClass::Blank: return "CDV_Blank";
    case PaneClass::Contract: return "CDV_Contract";
    case PaneClass::SubList: return "CDV_SubList";
    case PaneClass::Sub: return "CDV_Sub";
    case PaneClass::SubItemGrid: return "CDV_SubItemGrid";
    case PaneClass::SubItem: return "CDV_SubItem";
    case PaneClass::ItemScheduleGrid: return "CDV_ItemScheduleGrid";
    case PaneClass::Misc: return "CDV_Misc";
    case PaneClass::Debug: return "CDV_Debug";
    case PaneClass::DataTemplate: return "CDV_DataTemplate";
    case PaneClass::SubDebugGrid: return "CDV_SubDebugGrid";
  }
  // The switch names every enumerator, so only a value cast from outside the enum gets here.
  return "CDV_Blank";
}

PanePlan PlanReplacePane(PaneClass shownNow, bool bSplitterShown, bool bFormParked, PaneClass wanted) {
  PanePlan plan{OldPaneFate::Delete, NewPaneSource::Create};
  if (shownNow == PaneClass::Sub) {
    plan.oldPane = OldPaneFate::Park;
    // The form parked by this very step counts as available below, so going from one subcontractor
    // to another yields Park with Parked and creates no second form.
    bFormParked = true;
  } else if (bSplitterShown) {
    // Tested only after the subcontractor form, which is parked even when the splitter flag is
    // set.
    plan.oldPane = OldPaneFate::DeleteSplitter;
  }
  if (wanted == PaneClass::SubItemGrid) {
    plan.newPane = NewPaneSource::NestedSplitter;
  } else if (wanted == PaneClass::Sub && bFormParked) {
    plan.newPane = NewPaneSource::Parked;
  }
  return plan;
}

}  // namespace editor
