// The colours the item grids paint with: the system's, and the user's grid colours when the views
// have the painted background.
#pragma once

#include "contract/helpers/color_text.h"
#include "editor/core/app_settings.h"

namespace editor {

// The system colours the grids use, read from the toolkit.
struct SystemColours {
  ColorRef crButtonText = 0x000000;
  ColorRef crButtonFace = kSystemButtonFaceColor;
  ColorRef crWindow = kSystemWindowColor;
  ColorRef crWindowText = 0x000000;
  ColorRef crHighlight = kSystemHighlightColor;
  ColorRef crHighlightText = 0xFFFFFF;
  ColorRef crCaptionText = 0x000000;
};

inline constexpr ColorRef kSectionTextColour = 0xFFFFFF;
inline constexpr ColorRef kSectionBackColour = 0x808080;

struct GridColours {
  SystemColours system;
  ColorRef crBackground;  // of item rows
  ColorRef crHighlight;
  ColorRef crItemFace;    // of the contract item grid's templates
};

// The user's grid colours with the gradient background (type 1), else the system's.
GridColours GridColoursFor(const AppSettings& settings, const SystemColours& system);

}  // namespace editor
