// Reading and writing the editor's settings.
#include "editor/core/app_settings.h"

#include <string_view>

namespace editor {
namespace {

// These names, like the value names below, are what stored profiles hold; after a rename the reads
// would miss the old values and fall back to defaults.
constexpr std::string_view kMisc = "Misc";
constexpr std::string_view kWindowMetrics = "WindowMetrics";

// Work areas up to this width get the whole area; wider ones a centred 9/10 by 8/10.
constexpr int kSmallWorkAreaWidth = 640;

// Defaults are kept as text so that a default and a stored colour go through the same TextToColor
// call.
struct ColourDefaults {
  const char* top;
  const char* bottom;
  const char* gridBackground;
  const char* gridHighlight;
};
constexpr ColourDefaults kTrueColourDefaults = {"241,236,231", "192,174,126", "239,234,222", "79,67,38"};
constexpr ColourDefaults kHighColourDefaults = {"-1", "-2", "-1", "-3"};

// The seven "Misc" options, in the order they are saved.
struct MiscOption {
  std::string_view name;
  // Pointing at the field lets reading and saving loop over one table, so a new option needs just
  // one row here.
  bool AppSettings::*member;
};
constexpr MiscOption kMiscOptions[] = {
    {"PrintSave", &AppSettings::bPrintSave}, {"PrintCheck", &AppSettings::bPrintCheck},
    {"DeleteWarn", &AppSettings::bDeleteWarn}, {"ShowSplash", &AppSettings::bShowSplash},
    {"ShowTips", &AppSettings::bShowTips},   {"SavePos", &AppSettings::bSavePos},
    {"WarnRef", &AppSettings::bWarnRef}};

// Ties a value name to its settings field and to the matching default, which is looked up in
// whichever ColourDefaults set the colour depth selects.
struct ColourSetting {
  std::string_view name;
  ColorRef AppSettings::*member;
  const char* ColourDefaults::*fallback;
};
constexpr ColourSetting kColourSettings[] = {
    {"TopColor", &AppSettings::crTopColor, &ColourDefaults::top},
    {"BottomColor", &AppSettings::crBottomColor, &ColourDefaults::bottom},
    {"GridBkgColor", &AppSettings::crGridBkgColor, &ColourDefaults::gridBackground},
    {"GridHiliteColor", &AppSettings::crGridHiliteColor, &ColourDefaults::gridHighlight}};

// Room for "rrr,ggg,bbb" and its terminator.
constexpr std::size_t kColourTextSize = 16;

}  // namespace

WindowRect DefaultPlacement(int nWorkRight, int nWorkBottom) {
  if (nWorkRight <= kSmallWorkAreaWidth) return {0, 0, nWorkRight, nWorkBottom};
  // Integer arithmetic drops fractions: a 1280 by 1024 area gives x 64, y 51, width 1152 and
  // height 819.
  return {nWorkRight / 20, nWorkBottom / 20, nWorkRight * 9 / 10, nWorkBottom * 8 / 10};
}

bool ReadShowSplash(const AppProfile& profile) {
  // A missing value reads as 1, so the splash is on until a 0 is stored.
  return profile.GetInt(kMisc, "ShowSplash", 1) != 0;
}

void ReadStartSettings(const AppProfile& profile, int nWorkRight, int nWorkBottom, AppSettings& settings) {
  settings.bShowSplash = ReadShowSplash(profile);
  const WindowRect fallback = DefaultPlacement(nWorkRight, nWorkBottom);
  // Each value falls back on its own: a profile holding just "XPos" combines it with the computed
  // y, width and height.
  settings.placement = {profile.GetInt(kWindowMetrics, "XPos", fallback.x),
                        profile.GetInt(kWindowMetrics, "YPos", fallback.y),
                        profile.GetInt(kWindowMetrics, "XSize", fallback.width),
                        profile.GetInt(kWindowMetrics, "YSize", fallback.height)};
  settings.bMaximized = profile.GetInt(kWindowMetrics, "Maximized", 0) != 0;
  // Must follow the placement, because the default is half of the height now in effect, whether
  // stored or computed.
  settings.nHSplitterPos = profile.GetInt(kWindowMetrics, "HSplitterPos", settings.placement.height / 2);
  for (const MiscOption& option : kMiscOptions) {
    settings.*option.member = profile.GetInt(kMisc, option.name, 1) != 0;
  }
}

void ReadBackgroundSettings(const AppProfile& profile, int nBitsPerPixel, AppSettings& settings) {
  // A depth of 16 still counts as high colour; 24 selects the gradient and the true-colour set.
  // The depth chooses defaults only, so a stored type or colour is taken as it is, and a bitmap
  // type at 8 bits is left for BackgroundTypeForDepth to replace.
  const bool bTrueColour = nBitsPerPixel > kMaxHighColourDepth;
  settings.nBackgroundType =
      profile.GetInt(kWindowMetrics, "BackgroundType", bTrueColour ? kBackgroundGradient : kBackgroundSystem);
  const ColourDefaults& defaults = bTrueColour ? kTrueColourDefaults : kHighColourDefaults;
  for (const ColourSetting& colour : kColourSettings) {
    const std::string text = profile.GetString(kWindowMetrics, colour.name, defaults.*colour.fallback);
    settings.*colour.member = TextToColor(text.c_str());
  }
  settings.strBackgroundBitmap = profile.GetString(kWindowMetrics, "BackgroundBitmap", "");
}

int ReadSplitterPos(const AppProfile& profile, int nFrameWidth) {
  return profile.GetInt(kWindowMetrics, "SplitterPos", nFrameWidth / 4);
}

int BackgroundTypeForDepth(int nBackgroundType, int nBitsPerPixel) {
  // Only the bitmap type is replaced; other types pass through at every depth. The answer is
  // returned and no setting is changed, so the stored choice survives a run on a display that
  // cannot show it.
  if (nBackgroundType == kBackgroundBitmap && nBitsPerPixel <= kMaxPaletteDepth) return kBackgroundSystem;
  return nBackgroundType;
}

void SaveSettings(AppProfile& profile, const AppSettings& settings, const WindowState& window) {
  for (const MiscOption& option : kMiscOptions) {
    profile.WriteInt(kMisc, option.name, settings.*option.member ? 1 : 0);
  }
  // "SavePos" itself was written by the loop above, so turning it off is remembered. The placement
  // values already in the profile then stay untouched, and the next start reads those again.
  if (settings.bSavePos) {
    profile.WriteInt(kWindowMetrics, "XPos", window.normal.x);
    profile.WriteInt(kWindowMetrics, "YPos", window.normal.y);
    profile.WriteInt(kWindowMetrics, "XSize", window.normal.width);
    profile.WriteInt(kWindowMetrics, "YSize", window.normal.height);
    profile.WriteInt(kWindowMetrics, "Maximized", window.bMaximized ? 1 : 0);
    profile.WriteInt(kWindowMetrics, "SplitterPos", window.nTreeWidth);
    // Unlike the other placement values this one comes from the settings, not the window state, so
    // the field has to hold the current position before the call.
    profile.WriteInt(kWindowMetrics, "HSplitterPos", settings.nHSplitterPos);
  }
  profile.WriteInt(kWindowMetrics, "BackgroundType", settings.nBackgroundType);
  for (const ColourSetting& colour : kColourSettings) {
    char szText[kColourTextSize];
    profile.WriteString(kWindowMetrics, colour.name, ColorToText(szText, settings.*colour.member));
  }
  profile.WriteString(kWindowMetrics, "BackgroundBitmap", settings.strBackgroundBitmap);
}

}  // namespace editor
