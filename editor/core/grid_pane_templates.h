// The dialog templates of the grid panes and of the sub-item editor, in dialog units.
#pragma once

#include "editor/core/dialog_template.h"

namespace editor {

// The placeholder that a pane's grid takes the place of.
inline constexpr int kGridPlaceholderId = 1011;

// 132: the contract item grid pane.
const DialogTemplate& ItemScheduleTemplate();
// 147: the sub-item grid pane and the debug grid pane.
const DialogTemplate& SubItemGridTemplate();
// 216: the sub-item editor.
const DialogTemplate& SubItemEditorTemplate();

}  // namespace editor
