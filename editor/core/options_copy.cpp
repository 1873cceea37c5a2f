// The options sheet's working copy.
#include "editor/core/options_copy.h"

namespace editor {
namespace {

// The sheet's check boxes and colours, each beside the setting it is copied from and written to.
template <class T>
struct OptionField {
  T OptionsCopy::*pOption;
  T AppSettings::*pSetting;
};

// CopyOptions and ApplyOptions both loop over these tables, so a setting added here is copied in
// both directions.
constexpr OptionField<bool> kOptionSwitches[] = {
    {&OptionsCopy::bPrintSave, &AppSettings::bPrintSave},   {&OptionsCopy::bPrintCheck, &AppSettings::bPrintCheck},
    {&OptionsCopy::bDeleteWarn, &AppSettings::bDeleteWarn}, {&OptionsCopy::bShowTips, &AppSettings::bShowTips},
    {&OptionsCopy::bSavePos, &AppSettings::bSavePos},       {&OptionsCopy::bShowSplash, &AppSettings::bShowSplash},
};

constexpr OptionField<ColorRef> kOptionColours[] = {
    {&OptionsCopy::crTop, &AppSettings::crTopColor},
    {&OptionsCopy::crBottom, &AppSettings::crBottomColor},
    {&OptionsCopy::crGridBkg, &AppSettings::crGridBkgColor},
    {&OptionsCopy::crGridHilite, &AppSettings::crGridHiliteColor},
};

}  // namespace

OptionsCopy CopyOptions(const AppSettings& settings) {
  OptionsCopy options;
  for (const auto& field : kOptionSwitches) options.*field.pOption = settings.*field.pSetting;
  for (const auto& field : kOptionColours) options.*field.pOption = settings.*field.pSetting;
  // A bitmap background sets the flag as well, since anything but the system type counts.
  options.bCustomColours = settings.nBackgroundType != kBackgroundSystem;
  return options;
}

bool CustomColoursAllowed(int nBitsPerPixel) { return nBitsPerPixel > kMaxPaletteDepth; }

OptionsCopy CopyOptionsForDepth(const AppSettings& settings, int nBitsPerPixel) {
  OptionsCopy options = CopyOptions(settings);
  // Only the flag is cleared; the four colours stay in the copy, so ApplyOptions writes them back
  // unchanged.
  if (!CustomColoursAllowed(nBitsPerPixel)) options.bCustomColours = false;
  return options;
}

bool ApplyOptions(const OptionsCopy& options, AppSettings& settings) {
  // The flag can yield only these two types, so a bitmap type with the flag set becomes a gradient
  // and counts as a change.
  const int nBackgroundType = options.bCustomColours ? kBackgroundGradient : kBackgroundSystem;
  bool bRepaint = nBackgroundType != settings.nBackgroundType;
  for (const auto& field : kOptionColours) {
    // The comparison must precede the write below, which would make both sides equal. Once
    // bRepaint is true the comparison is skipped, but the write still runs for each remaining
    // colour.
    bRepaint = bRepaint || options.*field.pOption != settings.*field.pSetting;
    settings.*field.pSetting = options.*field.pOption;
  }
  // Switches are written without a comparison, so changing only these returns false.
  for (const auto& field : kOptionSwitches) settings.*field.pSetting = options.*field.pOption;
  settings.nBackgroundType = nBackgroundType;
  return bRepaint;
}

std::array<ColorRef, kCustomColourCount>& CustomColours() {
  // The array is filled once, on the first call; later calls return the same array, so changes
  // made through the reference persist.
  static std::array<ColorRef, kCustomColourCount> colours = [] {
    std::array<ColorRef, kCustomColourCount> white;
    white.fill(kSystemWindowColor);
    return white;
  }();
  return colours;
}

}  // namespace editor
