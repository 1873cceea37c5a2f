// Grid colours by background type.
#include "editor/core/grid_colours.h"

namespace editor {

// Picks three grid colours by a single test of the background type; the system colours travel
// along whole, so text colours stay the system's.
GridColours GridColoursFor(const AppSettings& settings, const SystemColours& system) {
  const bool bPainted = settings.nBackgroundType == kBackgroundGradient;
  return {system, bPainted ? settings.crGridBkgColor : system.crWindow,
          bPainted ? settings.crGridHiliteColor : system.crHighlight,
          bPainted ? settings.crTopColor : system.crButtonFace};
}

}  // namespace editor
