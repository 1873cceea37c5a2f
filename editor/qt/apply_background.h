// Carries out a pane's background request on its view (a form view or a scroll view, which offer
// the same three operations).
#pragma once

#include "editor/core/pane_background.h"

#include <QString>

namespace editor {

template <class View>
void ApplyBackgroundRequest(View& view, const BackgroundRequest& request) {
  switch (request.call) {
    case BackgroundCall::Keep: break;
    case BackgroundCall::None: view.SetNoBackground(); break;
    case BackgroundCall::Gradient: view.SetGradientBackground(request.crTop, request.crBottom, request.crText); break;
    case BackgroundCall::Bitmap:
      view.SetBitmapBackground(QString::fromStdString(request.strBitmap), request.crBackground, request.crText);
      break;
  }
}

}  // namespace editor
