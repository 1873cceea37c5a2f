/*
 * Checks the two decisions behind changing a pane, both made from plain values without a window. A
 * node's kind first gives the pane class wanted. The plan then combines that class with the class
 * shown, an open splitter and a parked form, and says what becomes of the old pane and where the
 * new one comes from. The old pane's fate comes first, because parking it can supply the new one.
 */
#include "editor/core/pane_kinds.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(PaneClassForKind, EachNodeKindHasItsPane) {
  // Kinds outside the table, such as 0, 11 and -1, fall back to the blank pane instead of failing.
  const std::pair<int, PaneClass> cases[] = {
      {1, PaneClass::Contract},     {2, PaneClass::SubList},          {3, PaneClass::Sub},
      {4, PaneClass::SubItemGrid},  {6, PaneClass::ItemScheduleGrid}, {7, PaneClass::Misc},
      {8, PaneClass::Debug},        {9, PaneClass::DataTemplate},     {10, PaneClass::SubDebugGrid},
      {0, PaneClass::Blank},        {11, PaneClass::Blank},           {-1, PaneClass::Blank}};
  for (const auto& [nKind, paneClass] : cases) EXPECT_EQ(PaneClassForKind(nKind), paneClass) << nKind;
}

TEST(PlanReplacePane, TheSubcontractorFormIsParkedAndReused) {
  struct Case {
    PaneClass shown;
    bool bSplitter;
    bool bParked;
    PaneClass wanted;
    OldPaneFate fate;
    NewPaneSource source;
  };
  // In the first case nothing is parked yet, but the form shown is parked and at once taken back.
  // A grid is not reused in this way: wanting the grid already shown still deletes the splitter
  // and builds a new one.
  const Case cases[] = {
      {PaneClass::Sub, false, false, PaneClass::Sub, OldPaneFate::Park, NewPaneSource::Parked},
      {PaneClass::Contract, false, false, PaneClass::Sub, OldPaneFate::Delete, NewPaneSource::Create},
      {PaneClass::Blank, false, true, PaneClass::Sub, OldPaneFate::Delete, NewPaneSource::Parked},
      {PaneClass::Sub, false, false, PaneClass::SubItemGrid, OldPaneFate::Park, NewPaneSource::NestedSplitter},
      {PaneClass::SubItemGrid, true, true, PaneClass::Blank, OldPaneFate::DeleteSplitter, NewPaneSource::Create},
      {PaneClass::SubItemGrid, true, false, PaneClass::SubItemGrid, OldPaneFate::DeleteSplitter,
       NewPaneSource::NestedSplitter},
  };
  for (const Case& c : cases) {
    const PanePlan plan = PlanReplacePane(c.shown, c.bSplitter, c.bParked, c.wanted);
    EXPECT_EQ(plan.oldPane, c.fate) << PaneClassName(c.shown) << " -> " << PaneClassName(c.wanted);
    EXPECT_EQ(plan.newPane, c.source) << PaneClassName(c.shown) << " -> " << PaneClassName(c.wanted);
  }
}

}  // namespace
