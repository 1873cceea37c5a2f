// Which data pane the right-hand side of the main splitter shows for a tree node kind, and what
// replacing the pane does with the one shown before.
#pragma once

#include <string_view>

namespace editor {

// Tree node kinds.
inline constexpr int kNodeContract = 1;
inline constexpr int kNodeSubcontractors = 2;
inline constexpr int kNodeSubcontractor = 3;
inline constexpr int kNodeSubItems = 4;
inline constexpr int kNodeSubItemEditor = 5;  // the lower pane of the sub-item splitter
inline constexpr int kNodeContractItems = 6;
inline constexpr int kNodeMiscData = 7;
inline constexpr int kNodeTemplateInfo = 8;
inline constexpr int kNodeTemplateSection = 9;
inline constexpr int kNodeDebugView = 10;

enum class PaneClass {
  Blank,
  Contract,
  SubList,
  Sub,
  SubItemGrid,  // shown in the sub-item splitter above SubItem
  SubItem,
  ItemScheduleGrid,
  Misc,
  Debug,
  DataTemplate,
  SubDebugGrid,
};

// The pane class of a node kind; Blank for any kind without one.
PaneClass PaneClassForKind(int nKind);

// The class's name, as the panes' code calls it.
std::string_view PaneClassName(PaneClass paneClass);

// What happens to the right-hand pane shown now when another one is asked for.
enum class OldPaneFate { Park, DeleteSplitter, Delete };
// Where the new pane comes from.
enum class NewPaneSource { NestedSplitter, Parked, Create };

struct PanePlan {
  OldPaneFate oldPane;
  NewPaneSource newPane;
};

// The plan for showing a pane of the class, given what is shown now: the subcontractor form is
// parked rather than deleted, and a parked one is shown again for the next subcontractor.
PanePlan PlanReplacePane(PaneClass shownNow, bool bSplitterShown, bool bFormParked, PaneClass wanted);

}  // namespace editor
