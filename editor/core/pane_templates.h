// The dialog templates of the form panes, in dialog units.
#pragma once

#include "editor/core/dialog_template.h"

namespace editor {

// Template 101: the empty form of the blank pane and of a form pane without a template of its own.
const DialogTemplate& BlankPaneTemplate();

}  // namespace editor
