// The options sheet's working copy.
#include "editor/core/options_copy.h"

namespace editor {

OptionsCopy CopyOptions(const AppSettings& settings) {
  OptionsCopy options;
  options.bPrintSave = settings.bPrintSave;
  options.bPrintCheck = settings.bPrintCheck;
  options.bDeleteWarn = settings.bDeleteWarn;
  options.bShowTips = settings.bShowTips;
  options.bSavePos = settings.bSavePos;
  options.bShowSplash = settings.bShowSplash;
  options.bCustomColours = settings.nBackgroundType != kBackgroundSystem;
  options.crTop = settings.crTopColor;
  options.crBottom = settings.crBottomColor;
  options.crGridBkg = settings.crGridBkgColor;
  options.crGridHilite = settings.crGridHiliteColor;
  return options;
}

bool CustomColoursAllowed(int nBitsPerPixel) { return nBitsPerPixel > kMaxPaletteDepth; }

OptionsCopy CopyOptionsForDepth(const AppSettings& settings, int nBitsPerPixel) {
  OptionsCopy options = CopyOptions(settings);
  if (!CustomColoursAllowed(nBitsPerPixel)) options.bCustomColours = false;
  return options;
}

bool ApplyOptions(const OptionsCopy& options, AppSettings& settings) {
  const int nBackgroundType = options.bCustomColours ? kBackgroundGradient : kBackgroundSystem;
  const bool bRepaint = options.crTop != settings.crTopColor || options.crBottom != settings.crBottomColor ||
                        options.crGridBkg != settings.crGridBkgColor ||
                        options.crGridHilite != settings.crGridHiliteColor ||
                        nBackgroundType != settings.nBackgroundType;
  settings.bPrintSave = options.bPrintSave;
  settings.bPrintCheck = options.bPrintCheck;
  settings.bDeleteWarn = options.bDeleteWarn;
  settings.bShowTips = options.bShowTips;
  settings.bSavePos = options.bSavePos;
  settings.bShowSplash = options.bShowSplash;
  settings.nBackgroundType = nBackgroundType;
  settings.crTopColor = options.crTop;
  settings.crBottomColor = options.crBottom;
  settings.crGridBkgColor = options.crGridBkg;
  settings.crGridHiliteColor = options.crGridHilite;
  return bRepaint;
}

std::array<ColorRef, kCustomColourCount>& CustomColours() {
  static std::array<ColorRef, kCustomColourCount> colours = [] {
    std::array<ColorRef, kCustomColourCount> white;
    white.fill(kSystemWindowColor);
    return white;
  }();
  return colours;
}

}  // namespace editor
