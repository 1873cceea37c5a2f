// Command enable rules of the document and the frame.
#include "editor/core/command_rules.h"

#include "editor/core/command_ids.h"

namespace editor {

bool DocumentUpdatesCommand(int nId, bool bHasContract, bool bClipboardHasText, CommandState& state) {
  switch (nId) {
    case kCmdFileSave:
    case kCmdFileSaveAs:
    case kCmdFilePrint:
    case kCmdFilePrintPreview:
    case kCmdEditCopy:
    case kCmdCheckContract:
      state.bEnabled = bHasContract;
      // True means that a rule applied, even one that disables; CommandRouter::Update then stops
      // and asks no later target.
      return true;
    case kCmdEditPaste:
      state.bEnabled = bHasContract && bClipboardHasText;
      return true;
    default:
      // The state is left untouched here, so the router can go on to the next target.
      return false;
  }
}

bool FrameUpdatesCommand(int nId, CommandState& state) {
  switch (nId) {
    case kCmdAddSubcontractor:
    case kCmdDeleteSubcontractor:
    case kCmdEditCopy:
    case kCmdEditPaste:
      // Overrides the enabled state that CommandState starts with.
      state.bEnabled = false;
      return true;
    default:
      return false;
  }
}

}  // namespace editor
