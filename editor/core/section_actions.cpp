// The template section pane's actions.
#include "editor/core/section_actions.h"

#include "contract/records/contract.h"
#include "contract/records/plate.h"
#include "editor/core/config_rewrite.h"
#include "editor/core/section_text.h"
#include "editor/core/windows1252.h"

#include <cstring>

namespace editor {
namespace {

// Joins the numbers with a comma and a blank: 3 and 7 give "3, 7", and an empty list gives an
// empty text.
std::string LineList(const std::vector<int>& lines) {
  std::string list;
  for (int nLine : lines) list += (list.empty() ? "" : ", ") + std::to_string(nLine);
  return list;
}

// Shows why a text that does not fit the field is not written back; false then.
bool TextFitsOrSay(UiServices& ui, const SectionEdit& edit) {
  // Both tests are needed: a text cut for display has lost its tail and would overwrite the whole
  // one even if it fits now, while a text shown whole may have outgrown the field through editing.
  if (!edit.bCutForDisplay && FitsSectionField(edit.strText)) return true;
  ui.ShowMessage("The text of section " + Windows1252ToUtf8(edit.strSection) + " is longer than the 35,999 characters the editor can "
                     "show, so it was cut and is not written back.",
                 "", MessageIcon::Exclamation);
  return false;
}

// Points out the lines the generator would misread; false when the user stops.
bool AcceptMisreadLines(UiServices& ui, const SectionEdit& edit) {
  const MisreadLines misread = FindMisreadLines(edit.strText);
  if (!misread.Any()) return true;
  std::string text = "The generator will not read section " + Windows1252ToUtf8(edit.strSection) + " as it stands:";
  // Each kind of line is named only when it occurs, so the question holds one or both of these
  // sentences.
  if (!misread.headers.empty()) text += "\nline(s) " + LineList(misread.headers) + " begin with '[' and start another section;";
  if (!misread.comments.empty()) text += "\nline(s) " + LineList(misread.comments) + " begin with ';' and are skipped as comments;";
  text += "\n\nWrite the section anyway?";
  // Only a Yes goes on; every other answer stops the write.
  return ui.AskQuestion(text, QuestionButtons::YesNo, "", MessageIcon::Exclamation) == Answer::Yes;
}

}  // namespace

// Unlike the configuration write, this one asks nothing about misread lines. The result tells the
// caller whether the stored text differs now, and the beep sounds for an unchanged text too.
bool ChangeProposal(UiServices& ui, CContract* pContract, const SectionEdit& edit) {
  if (pContract == nullptr || !TextFitsOrSay(ui, edit)) return false;
  CPlate* pPlate = pContract->FindPlate(edit.strSection.c_str());
  bool bChanged = false;
  if (pPlate != nullptr) {
    // A section without a text compares as an empty one, so an empty edit over it is no change and
    // leaves the contract unmarked.
    bChanged = std::strcmp(pPlate->pszText != nullptr ? pPlate->pszText : "", edit.strText.c_str()) != 0;
    if (bChanged) {
      pPlate->SetText(edit.strText.c_str());
      pContract->SetModified(true);
    }
  }
  ui.Beep();
  return bChanged;
}

void ChangeConfig(UiServices& ui, const CContract* pContract, const SectionEdit& edit, std::string& strConfigPath) {
  // The order matters: the user is asked about misread lines only once the text is known to fit,
  // and the save dialog comes after both.
  if (pContract == nullptr || !TextFitsOrSay(ui, edit) || !AcceptMisreadLines(ui, edit)) return;
  // The work is done on a copy of the path, so a cancelled dialog or a failed write leaves the
  // caller's path as it was.
  std::string strPath = strConfigPath;
  if (strPath.empty()) {
    const auto chosen = ui.ChooseSaveFile({kConfigDialogTitle, kConfigDialogFilter, kConfigDialogName, kConfigDialogExtension});
    if (!chosen || chosen->empty()) return;
    strPath = *chosen;
  }
  const ConfigWriteOutcome outcome = WriteSectionIntoConfig(strPath, edit.strSection, edit.strText);
  // Once a chosen path is kept here, the next call finds it set and skips the dialog.
  if (outcome == ConfigWriteOutcome::Replaced || outcome == ConfigWriteOutcome::Added) strConfigPath = strPath;
  // The outcome is reported for failures as well. The section's name is converted only for this
  // message; the write above gets its bytes unchanged.
  ui.ShowMessage(ConfigWriteMessage(outcome, Windows1252ToUtf8(edit.strSection), strPath), "", MessageIcon::None);
}

}  // namespace editor
