// What the template section pane's two buttons do, apart from its widgets: "Change Proposal" puts
// the edited text into the contract's section, "Change Morlend.cfg" writes it into a generator
// configuration file. A text that the field could not show whole is never written back.
#pragma once

#include "editor/core/ui_services.h"

#include <string>

class CContract;

namespace editor {

// The section as the pane has it: its name, the edited text (line feeds only) and whether the
// stored text was cut when it was shown.
struct SectionEdit {
  std::string strSection;
  std::string strText;
  bool bCutForDisplay = false;
};

// The save dialog that picks the configuration file.
inline constexpr char kConfigDialogTitle[] = "Save Template Section";
inline constexpr char kConfigDialogFilter[] = "CFG Files (*.cfg);;All Files (*.*)";
inline constexpr char kConfigDialogName[] = "gen";
inline constexpr char kConfigDialogExtension[] = "cfg";

// Replaces the section's text and confirms with a beep; the contract is marked modified when the
// text changed. True when it changed. Nothing happens without a contract.
bool ChangeProposal(UiServices& ui, CContract* pContract, const SectionEdit& edit);

// Writes the section into the configuration file: the one at strConfigPath, else one chosen in
// the save dialog, which is remembered only when the write succeeded. Lines the generator would
// misread are pointed out first and the user may stop. The outcome is shown in a message box, the
// section's name (record bytes) in it as the user sees it.
void ChangeConfig(UiServices& ui, const CContract* pContract, const SectionEdit& edit, std::string& strConfigPath);

}  // namespace editor
