// The options the editor keeps for the whole run: read from the profile at start, written at exit.
#pragma once

#include "contract/helpers/color_text.h"
#include "editor/core/app_profile.h"

#include <optional>
#include <string>

namespace editor {

// The background of the views.
enum BackgroundType { kBackgroundSystem = 0, kBackgroundGradient = 1, kBackgroundBitmap = 2 };

// Colour depths (bits per pixel) that the background rules compare with.
inline constexpr int kMaxPaletteDepth = 8;     // at or below: no painted backgrounds at all
inline constexpr int kMaxHighColourDepth = 16;  // at or below: system colours by default

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

struct AppSettings {
  bool bShowSplash = true;
  bool bPrintSave = true;
  bool bPrintCheck = true;
  bool bDeleteWarn = true;
  bool bShowTips = true;
  bool bSavePos = true;
  bool bWarnRef = true;
  WindowRect placement;
  bool bMaximized = false;
  int nHSplitterPos = 0;
  int nBackgroundType = kBackgroundGradient;
  ColorRef crTopColor = 0;
  ColorRef crBottomColor = 0;
  ColorRef crGridBkgColor = 0;
  ColorRef crGridHiliteColor = 0;
  std::string strBackgroundBitmap;
};

// What the main window looks like when the settings are saved.
struct WindowState {
  WindowRect normal;  // the restored rectangle, also while maximised
  bool bMaximized = false;
  int nTreeWidth = 0;
};

// The default window rectangle on a work area whose right and bottom edges are given.
WindowRect DefaultPlacement(int nWorkRight, int nWorkBottom);

// "ShowSplash", read before anything else so the splash can show at once.
bool ReadShowSplash(const AppProfile& profile);
// The window placement (defaults from the work area), "HSplitterPos" and the "Misc" options.
void ReadStartSettings(const AppProfile& profile, int nWorkRight, int nWorkBottom, AppSettings& settings);
// The background type and colours, whose defaults depend on the display's colour depth.
void ReadBackgroundSettings(const AppProfile& profile, int nBitsPerPixel, AppSettings& settings);
// The tree pane's width: "SplitterPos", by default a quarter of the frame's width.
int ReadSplitterPos(const AppProfile& profile, int nFrameWidth);
// The background type that a display can show: a bitmap needs more than 8 bits per pixel.
int BackgroundTypeForDepth(int nBackgroundType, int nBitsPerPixel);
// Writes the options and colours, and the placement and splitters only when "SavePos" is on.
void SaveSettings(AppProfile& profile, const AppSettings& settings, const WindowState& window);

}  // namespace editor
