// The enable rules that the document and the frame give their commands.
#pragma once

#include "editor/core/command_router.h"

namespace editor {

// The document's rule: Save, Save As, Print and Print Preview only while it holds a contract.
bool DocumentUpdatesCommand(int nId, bool bHasContract, CommandState& state);

// The frame's rule, reached only when no pane, tree or document ruled first: Add and Delete
// Subcontractor, Copy and Paste are then disabled.
bool FrameUpdatesCommand(int nId, CommandState& state);

}  // namespace editor
