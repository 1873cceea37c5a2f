// The form panes' templates.
#include "editor/core/pane_templates.h"

namespace editor {

const DialogTemplate& BlankPaneTemplate() {
  static const DialogTemplate form{101, {0, 0, 300, 200}, {}};
  return form;
}

}  // namespace editor
