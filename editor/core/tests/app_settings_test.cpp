/*
 * Checks how the editor's settings are read from the registry, which defaults replace missing or
 * unreadable values, and what saving writes back. The fixture's tests either start from an empty
 * profile, write single values directly, or save a whole set and read it again. Start settings and
 * background settings are read by separate calls, because the background defaults depend on the
 * colour depth. Window placement and the splitter position reach the save call in a separate
 * argument, next to the settings.
 */
#include "editor/core/app_settings.h"

#include "platform/registry.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

constexpr const char* kMiscKey = "Software\\Vandrel\\Pelquist\\Tessaly\\Misc";
constexpr const char* kMetricsKey = "Software\\Vandrel\\Pelquist\\Tessaly\\WindowMetrics";

// Red sits in the lowest byte, so Rgb(1, 2, 3) is 0x030201.
ColorRef Rgb(int r, int g, int b) { return static_cast<ColorRef>(r | (g << 8) | (b << 16)); }

class AppSettingsTest : public ::testing::Test {
 protected:
  // Empty when the value does not exist, which lets a test tell "never written" from "written as
  // 0".
  std::optional<std::string> Metric(const char* name) const { return RegistryReadValue(kMetricsKey, name); }

  // Members are constructed in this order and destroyed in reverse, so the temporary folders exist
  // for the profile's whole life.
  TempUserFolders m_user;
  AppProfile m_profile;
};

TEST(DefaultPlacement, FollowsTheWorkArea) {
  EXPECT_EQ(DefaultPlacement(640, 480), (WindowRect{0, 0, 640, 480}));
  // The offsets are a twentieth of the work area (64 and 51), the width nine tenths (1152) and the
  // height eight tenths (819), with fractions dropped.
  EXPECT_EQ(DefaultPlacement(1280, 1024), (WindowRect{64, 51, 1152, 819}));
}

TEST_F(AppSettingsTest, AFreshProfileGivesTheDefaults) {
  AppSettings settings;
  ReadStartSettings(m_profile, 1280, 1024, settings);
  EXPECT_EQ(settings.placement, (WindowRect{64, 51, 1152, 819}));
  EXPECT_FALSE(settings.bMaximized);
  // Half of the default height, in whole pixels: 409.
  EXPECT_EQ(settings.nHSplitterPos, 819 / 2);
  EXPECT_TRUE(settings.bShowSplash && settings.bPrintSave && settings.bPrintCheck && settings.bDeleteWarn &&
              settings.bShowTips && settings.bSavePos && settings.bWarnRef);
  // Without a stored position the splitter stands at a quarter of the size passed in.
  EXPECT_EQ(ReadSplitterPos(m_profile, 1000), 250);
}

TEST_F(AppSettingsTest, HSplitterPosDefaultsToHalfTheStoredHeight) {
  RegistryWriteValue(kMetricsKey, "YSize", "600");
  RegistryWriteValue(kMiscKey, "WarnRef", "0");
  AppSettings settings;
  ReadStartSettings(m_profile, 1280, 1024, settings);
  EXPECT_EQ(settings.placement.height, 600);
  // 300 comes from the stored 600; half of the default height would be 409.
  EXPECT_EQ(settings.nHSplitterPos, 300);
  EXPECT_FALSE(settings.bWarnRef);
}

TEST_F(AppSettingsTest, ColourDefaultsDependOnTheColourDepth) {
  struct Case {
    int nDepth;
    int nType;
    ColorRef top, bottom, grid, highlight;
  };
  const Case cases[] = {
      {16, kBackgroundSystem, kSystemWindowColor, kSystemButtonFaceColor, kSystemWindowColor, kSystemHighlightColor},
      {24, kBackgroundGradient, Rgb(241, 236, 231), Rgb(192, 174, 126), Rgb(239, 234, 222), Rgb(79, 67, 38)},
      {32, kBackgroundGradient, Rgb(241, 236, 231), Rgb(192, 174, 126), Rgb(239, 234, 222), Rgb(79, 67, 38)},
  };
  for (const Case& c : cases) {
    // A new object for each depth, so no colour from the previous case can make this one pass.
    AppSettings settings;
    ReadBackgroundSettings(m_profile, c.nDepth, settings);
    EXPECT_EQ(settings.nBackgroundType, c.nType) << c.nDepth;
    EXPECT_EQ(settings.crTopColor, c.top) << c.nDepth;
    EXPECT_EQ(settings.crBottomColor, c.bottom) << c.nDepth;
    EXPECT_EQ(settings.crGridBkgColor, c.grid) << c.nDepth;
    EXPECT_EQ(settings.crGridHiliteColor, c.highlight) << c.nDepth;
    EXPECT_EQ(settings.strBackgroundBitmap, "");
  }
}

// The fallback concerns bitmaps alone: a gradient stays a gradient even at 8 bits.
TEST(BackgroundTypeForDepth, ABitmapNeedsMoreThanEightBitsPerPixel) {
  EXPECT_EQ(BackgroundTypeForDepth(kBackgroundBitmap, 8), kBackgroundSystem);
  EXPECT_EQ(BackgroundTypeForDepth(kBackgroundBitmap, 16), kBackgroundBitmap);
  EXPECT_EQ(BackgroundTypeForDepth(kBackgroundGradient, 8), kBackgroundGradient);
}

TEST_F(AppSettingsTest, SavingWithoutSavePosKeepsThePlacementButWritesTheColours) {
  AppSettings settings;
  settings.bSavePos = false;
  settings.bShowTips = false;
  settings.nBackgroundType = kBackgroundBitmap;
  settings.crTopColor = Rgb(1, 2, 3);
  settings.strBackgroundBitmap = "/tmp/tile.bmp";
  // The last argument holds the window's rectangle, whether it is maximized, and the splitter
  // position. With bSavePos off none of the three positions checked below may reach the registry.
  SaveSettings(m_profile, settings, {{10, 20, 300, 400}, true, 77});
  EXPECT_FALSE(Metric("XPos"));
  EXPECT_FALSE(Metric("SplitterPos"));
  EXPECT_FALSE(Metric("HSplitterPos"));
  EXPECT_EQ(Metric("BackgroundType"), "2");
  EXPECT_EQ(Metric("TopColor"), "1,2,3");
  EXPECT_EQ(Metric("BackgroundBitmap"), "/tmp/tile.bmp");
  EXPECT_EQ(RegistryReadValue(kMiscKey, "ShowTips"), "0");
  // The switch itself is stored even when it is off, otherwise the next start would fall back to
  // the default of saving positions.
  EXPECT_EQ(RegistryReadValue(kMiscKey, "SavePos"), "0");
}

TEST_F(AppSettingsTest, SavedSettingsReadBackAsTheyWere) {
  AppSettings saved;
  saved.bDeleteWarn = false;
  saved.nHSplitterPos = 123;
  saved.crGridHiliteColor = Rgb(9, 8, 7);
  SaveSettings(m_profile, saved, {{10, 20, 300, 400}, true, 77});
  AppSettings read;
  ReadStartSettings(m_profile, 1280, 1024, read);
  // The values saved differ from the defaults for this depth and size (highlight 79,67,38 and
  // splitter 250), so a match proves that they were read from the registry.
  ReadBackgroundSettings(m_profile, 24, read);
  EXPECT_EQ(read.placement, (WindowRect{10, 20, 300, 400}));
  EXPECT_TRUE(read.bMaximized);
  EXPECT_FALSE(read.bDeleteWarn);
  EXPECT_EQ(read.nHSplitterPos, 123);
  EXPECT_EQ(read.crGridHiliteColor, Rgb(9, 8, 7));
  EXPECT_EQ(ReadSplitterPos(m_profile, 1000), 77);
}

// The text must be a number as a whole: "12px" is not read as 12 but gives the default of 64.
TEST_F(AppSettingsTest, ANumberThatIsNotOneFallsBackToTheDefault) {
  RegistryWriteValue(kMetricsKey, "XPos", "12px");
  AppSettings settings;
  ReadStartSettings(m_profile, 1280, 1024, settings);
  EXPECT_EQ(settings.placement.x, 64);
}

}  // namespace
