// The dialog templates of the form panes, in dialog units.
#pragma once

#include "editor/core/dialog_template.h"

namespace editor {

// Template 101: the empty form of the blank pane and of a form pane without a template of its own.
const DialogTemplate& BlankPaneTemplate();

// Template 129: the contract header's labelled fields (contract_fields.h) in two columns, the
// two-line prime name, and the description box below them.
const DialogTemplate& ContractPaneTemplate();

// Template 134: the debug node's text (static 1035), stretching with the pane.
inline constexpr int kDebugTextId = 1035;
const DialogTemplate& DebugPaneTemplate();

// Template 135: the summary pane's header fields (summary_pane.h) and the totals block's marker.
const DialogTemplate& SummaryPaneTemplate();

// Template 208, in "Courier New": the section's name and text and the two buttons.
inline constexpr int kSectionNameId = 1062;
inline constexpr int kSectionTextId = 1061;
inline constexpr int kChangeConfigId = 1064;
inline constexpr int kChangeProposalId = 1063;
const DialogTemplate& SectionPaneTemplate();

}  // namespace editor
