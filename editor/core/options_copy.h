// The options sheet's working copy of the settings it shows, what confirming it writes back, and
// the colour chooser's custom colours.
#pragma once

#include "editor/core/app_settings.h"

#include <array>

namespace editor {

// The copy the sheet edits while it is open; the application's settings change only on OK or Apply.
struct OptionsCopy {
  bool bPrintSave = false;
  bool bPrintCheck = false;
  bool bDeleteWarn = false;
  bool bShowTips = false;
  bool bSavePos = false;
  bool bShowSplash = false;
  bool bCustomColours = false;  // "Enable Custom Colors": a background type other than none
  ColorRef crTop = 0;
  ColorRef crBottom = 0;
  ColorRef crGridBkg = 0;
  ColorRef crGridHilite = 0;
};

OptionsCopy CopyOptions(const AppSettings& settings);

// Whether a display of that colour depth can show custom background colours (more than 8 bits).
bool CustomColoursAllowed(int nBitsPerPixel);

// The copy as the sheet starts on a display of that depth: without custom colours where they can't
// be shown.
OptionsCopy CopyOptionsForDepth(const AppSettings& settings, int nBitsPerPixel);

// Writes the copy into the settings, the background type as 1 with custom colours and 0 without.
// True when the views must repaint: a colour or the background type changed.
bool ApplyOptions(const OptionsCopy& options, AppSettings& settings);

// The chooser's sixteen custom colours, kept for the whole run; all white at first.
inline constexpr int kCustomColourCount = 16;
std::array<ColorRef, kCustomColourCount>& CustomColours();

}  // namespace editor
