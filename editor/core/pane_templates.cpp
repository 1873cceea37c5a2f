// The form panes' templates.
#include "editor/core/pane_templates.h"

#include "editor/core/contract_fields.h"
#include "editor/core/dyna_layout.h"
#include "editor/core/summary_pane.h"

namespace editor {
namespace {

// A control at x, y of the width and height, as the tables give it.
DialogControl At(int nId, ControlKind kind, const char* pszText, int x, int y, int w, int h) {
  // The tables list width and height, while the rectangle holds edges: 52, 8, 52, 12 becomes left
  // 52, top 8, right 104, bottom 20.
  return {nId, kind, pszText, {x, y, x + w, y + h}};
}

// A right-aligned label and its sunken field on one row of the contract pane.
void AddContractRow(DialogTemplate& form, int nId, const char* pszLabel, int nColumn, int nRow, int nRows = 1) {
  // The three arrays are indexed by nColumn, so it must be 0 for the left column or 1 for the
  // right.
  constexpr int kLabelWidth[] = {56, 62};
  constexpr int kLabelLeft[] = {4, 166};
  constexpr int kFieldWidth[] = {100, 72};
  constexpr int kRowStep = 16;
  constexpr int kTop = 8;
  const int y = kTop + nRow * kRowStep;
  // Fields start 4 units after their label: the left column's run from 64 to 164, the right
  // column's from 232 to 304.
  const int nFieldLeft = kLabelLeft[nColumn] + kLabelWidth[nColumn] + 4;
  // The label is 8 high and the field 12, so 2 units down centres it on a one-line field.
  form.controls.push_back(At(kStaticId, ControlKind::StaticRight, pszLabel, kLabelLeft[nColumn], y + 2, kLabelWidth[nColumn], 8));
  // Each further row adds 8 units, not a whole row step: two rows make a field 20 high.
  form.controls.push_back(At(nId, ControlKind::Sunken, "", nFieldLeft, y, kFieldWidth[nColumn], 12 + (nRows - 1) * 8));
}

}  // namespace

const DialogTemplate& BlankPaneTemplate() {
  // Built on the first call and kept for the program's life, so callers may hold on to the
  // reference.
  static const DialogTemplate form{101, {0, 0, 300, 200}, {}};
  return form;
}

const DialogTemplate& ContractPaneTemplate() {
  // The rows are appended by calls, so a lambda builds the form once, before the constant is set.
  static const DialogTemplate form = [] {
    DialogTemplate made{129, {0, 0, 308, 180}, {}};
    AddContractRow(made, kFieldContractID, "Contract ID:", 0, 0);
    AddContractRow(made, kFieldProjectID, "Project ID:", 0, 1);
    AddContractRow(made, kFieldPrimeID, "Prime ID:", 0, 2);
    AddContractRow(made, kFieldControllingProject, "Fed/State PCN:", 0, 3);
    // Row 4 starts at 72 and its two lines end at 92, which keeps it clear of the description
    // label at 100. A row added below it would need that label and box moved down.
    AddContractRow(made, kFieldPrimeName, "Prime Name:", 0, 4, 2);
    AddContractRow(made, kFieldCounty, "County:", 1, 0);
    AddContractRow(made, kFieldLettingDate, "Letting Date:", 1, 1);
    AddContractRow(made, kFieldDateGenerated, "Date Generated:", 1, 2);
    AddContractRow(made, kFieldCheck, "Check:", 1, 3);
    made.controls.push_back(At(kStaticId, ControlKind::Static, "Description:", 4, 100, 60, 8));
    made.controls.push_back(At(kFieldDescription, ControlKind::Sunken, "", 4, 110, 300, 60));
    return made;
  }();
  return form;
}

const DialogTemplate& DebugPaneTemplate() {
  static const DialogTemplate form{134,
                                   {0, 0, 300, 200},
                                   {At(kDebugTextId, ControlKind::Static, "", 7, 7, 286, 80),
                                    At(kDefaultGuideIds[1], ControlKind::Guide, "", 280, 7, 10, 10),
                                    At(kDefaultGuideIds[3], ControlKind::Guide, "", 7, 80, 10, 5)}};
  return form;
}

const DialogTemplate& SummaryPaneTemplate() {
  // Labels end 4 units before their fields, at 48 and 160. The "Subcontractors:" label starts 3
  // units further left and is 3 wider than the one above it, so both still end at 160. The marker
  // at 38 lies just below the last fields, which end at 36.
  static const DialogTemplate form{
      135,
      {0, 0, 240, 120},
      {At(kSummaryLettingLabel, ControlKind::StaticRight, "Letting Date:", 4, 10, 44, 8),
       At(kSummaryLettingDate, ControlKind::Sunken, "", 52, 8, 52, 12),
       At(kSummaryCallOrderLabel, ControlKind::StaticRight, "Call Order:", 4, 26, 44, 8),
       At(kSummaryCallOrder, ControlKind::Sunken, "", 52, 24, 52, 12),
       At(kSummaryContractLabel, ControlKind::StaticRight, "Contract ID:", 112, 10, 48, 8),
       At(kSummaryContractID, ControlKind::Sunken, "", 164, 8, 72, 12),
       At(kSummaryCountLabel, ControlKind::StaticRight, "Subcontractors:", 109, 26, 51, 8),
       At(kSummaryCount, ControlKind::Sunken, "", 164, 24, 72, 12),
       At(kSummaryTotalsMarker, ControlKind::Static, " ", 228, 38, 8, 8)}};
  return form;
}

const DialogTemplate& SectionPaneTemplate() {
  // TemplatePaneLayout keeps the buttons' sizes and the name field's left, top and height, so
  // those values outlast a resize, while the text box's rectangle here is only its starting place.
  static const DialogTemplate form{208,
                                   {0, 0, 152, 142},
                                   {At(kStaticId, ControlKind::StaticRight, "Template:", 8, 8, 36, 8),
                                    At(kSectionNameId, ControlKind::Edit, "", 48, 4, 96, 14),
                                    At(kSectionTextId, ControlKind::MultiLineEdit, "", 8, 24, 136, 92),
                                    At(kChangeConfigId, ControlKind::Button, "Change Morlend.cfg", 7, 124, 69, 14),
                                    At(kChangeProposalId, ControlKind::Button, "Change Proposal", 82, 124, 63, 14)},
                                   "Courier New"};
  return form;
}

}  // namespace editor
