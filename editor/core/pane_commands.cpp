// Commands the panes forward.
#include "editor/core/pane_commands.h"

#include "editor/core/command_ids.h"

namespace editor {

bool IsTreeCommand(int nId) {
  return nId == kCmdFilePrint || nId == kCmdFilePrintPreview ||
         (nId >= kCmdSubcontractorFirst && nId <= kCmdSubcontractorLast);
}

}  // namespace editor
