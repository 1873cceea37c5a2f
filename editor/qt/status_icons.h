// The tree's status icons, drawn by the program itself: incomplete, complete and no status, each
// in a plain and a selected form.
#pragma once

#include "editor/core/tree_labels.h"

#include <QIcon>

namespace editor {

// Side of a status icon in pixels.
inline constexpr int kStatusIconSize = 16;

// The icon of the status, with its selected form for selected rows.
QIcon StatusIcon(NodeStatus status);

}  // namespace editor
