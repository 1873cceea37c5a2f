// The enable rules that the document and the frame give their commands.
#pragma once

#include "editor/core/command_router.h"

namespace editor {

// The document's rule: Save, Save As, Print, Print Preview, Copy and Check Contract only while it
// holds a contract, Paste only while it holds one and the clipboard holds text.
bool DocumentUpdatesCommand(int nId, bool bHasContract, bool bClipboardHasText, CommandState& state);

// The frame's rule, reached only when no pane, tree or document ruled first: Add and Delete
// Subcontractor, Copy and Paste are then disabled.
bool FrameUpdatesCommand(int nId, CommandState& state);

}  // namespace editor
