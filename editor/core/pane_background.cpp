// The panes' background rules.
#include "editor/core/pane_background.h"

namespace editor {

BackgroundRequest PaneBackground(const AppSettings& settings, PaneBase base, BackgroundMoment moment) {
  BackgroundRequest request;
  switch (settings.nBackgroundType) {
    case kBackgroundGradient:
      request.call = BackgroundCall::Gradient;
      request.crTop = settings.crTopColor;
      request.crBottom = settings.crBottomColor;
      break;
    case kBackgroundBitmap:
      request.call = BackgroundCall::Bitmap;
      request.strBitmap = settings.strBackgroundBitmap;
      // A form paints its buttons on the top colour from the start; an owner-drawn pane keeps the
      // button face until the options change it.
      if (moment == BackgroundMoment::OptionsChanged ||
          (moment == BackgroundMoment::InitialUpdate && base == PaneBase::Form)) {
        request.crBackground = settings.crTopColor;
      }
      break;
    default:
      // The system colours are what a form starts with; only a change back to them clears.
      const bool bKeep = moment == BackgroundMoment::AfterOwnControls ||
                         (moment == BackgroundMoment::InitialUpdate && base == PaneBase::Form);
      request.call = bKeep ? BackgroundCall::Keep : BackgroundCall::None;
      break;
  }
  return request;
}

}  // namespace editor
