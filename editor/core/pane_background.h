// Which background a data pane asks its view for, by the user's settings: the form panes and the
// owner-drawn panes differ between their first showing and a change of the options.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/background_painter.h"

#include <string>

namespace editor {

// The pane's base: a form on a dialog template, or an owner-drawn scrolling pane.
enum class PaneBase { Form, OwnerDrawn };

// When the background is applied: at the pane's initial update, on the options' update hint, or
// once more after a pane created controls of its own (kNoColour then keeps the stored colour).
enum class BackgroundMoment { InitialUpdate, OptionsChanged, AfterOwnControls };

enum class BackgroundCall { Keep, None, Gradient, Bitmap };

struct BackgroundRequest {
  BackgroundCall call = BackgroundCall::Keep;
  ColorRef crTop = kNoColour;         // gradient
  ColorRef crBottom = kNoColour;      // gradient
  std::string strBitmap;              // bitmap
  ColorRef crBackground = kNoColour;  // bitmap: kNoColour keeps the view's background colour
  ColorRef crText = kNoColour;        // kNoColour keeps the view's text colour
};

// What the pane of the base applies at the moment.
BackgroundRequest PaneBackground(const AppSettings& settings, PaneBase base, BackgroundMoment moment);

}  // namespace editor
