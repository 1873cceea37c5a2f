// The options sheet's working copy: what confirming it writes and when the views repaint.
#include "editor/core/options_copy.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// The four colours differ from each other and from the values the cases below write, so an edit
// always is a real change and a mixed-up pair would show.
AppSettings Coloured(int nBackgroundType) {
  AppSettings settings;
  settings.nBackgroundType = nBackgroundType;
  settings.crTopColor = 0x800000;
  settings.crBottomColor = 0x000080;
  settings.crGridBkgColor = 0xFFFFFF;
  settings.crGridHiliteColor = 0x00FFFF;
  return settings;
}

TEST(ApplyOptions, TheRepaintIsDueOnlyWhenAColourOrTheBackgroundTypeChanged) {
  const struct {
    const char* pszWhat;
    int nStoredType;
    // A plain function pointer is enough because the lambdas capture nothing; a case that needed a
    // capture would not compile here.
    void (*edit)(OptionsCopy&);
    bool bRepaint;
    int nWrittenType;
  } cases[] = {
      {"nothing", kBackgroundGradient, [](OptionsCopy&) {}, false, kBackgroundGradient},
      {"a check box", kBackgroundGradient, [](OptionsCopy& o) { o.bPrintSave = !o.bPrintSave; }, false,
       kBackgroundGradient},
      {"the top colour", kBackgroundGradient, [](OptionsCopy& o) { o.crTop = 0x123456; }, true, kBackgroundGradient},
      {"the bottom colour", kBackgroundGradient, [](OptionsCopy& o) { o.crBottom = 1; }, true, kBackgroundGradient},
      {"the grid background", kBackgroundGradient, [](OptionsCopy& o) { o.crGridBkg = 2; }, true, kBackgroundGradient},
      {"the grid highlight", kBackgroundGradient, [](OptionsCopy& o) { o.crGridHilite = 3; }, true,
       kBackgroundGradient},
      {"custom colours off", kBackgroundGradient, [](OptionsCopy& o) { o.bCustomColours = false; }, true,
       kBackgroundSystem},
      {"custom colours on", kBackgroundSystem, [](OptionsCopy& o) { o.bCustomColours = true; }, true,
       kBackgroundGradient},
      // A bitmap background confirmed with the box checked becomes the gradient.
      {"a bitmap kept checked", kBackgroundBitmap, [](OptionsCopy&) {}, true, kBackgroundGradient},
  };
  for (const auto& test : cases) {
    AppSettings settings = Coloured(test.nStoredType);
    // The order matters: the copy must be taken from the stored settings before the edit, since
    // ApplyOptions compares it with those same settings to find a change.
    OptionsCopy options = CopyOptions(settings);
    test.edit(options);
    // The result tells whether a repaint is due. Applying also overwrites the settings, so the
    // written type can be checked only afterwards. For the untouched bitmap case the copy has
    // custom colours on, the gradient type is written over the bitmap type, and that difference
    // alone asks for a repaint.
    EXPECT_EQ(ApplyOptions(options, settings), test.bRepaint) << test.pszWhat;
    EXPECT_EQ(settings.nBackgroundType, test.nWrittenType) << test.pszWhat;
  }
}

// The flags are turned off and the colours get four different numbers, so an option that is
// skipped or written to its neighbour's field is noticed. A new option on the sheet needs a line
// here.
TEST(ApplyOptions, EveryOptionAndColourIsWritten) {
  AppSettings settings = Coloured(kBackgroundGradient);
  OptionsCopy options = CopyOptions(settings);
  options.bPrintSave = false;
  options.bPrintCheck = false;
  options.bDeleteWarn = false;
  options.bShowTips = false;
  options.bSavePos = false;
  options.bShowSplash = false;
  options.crTop = 10;
  options.crBottom = 11;
  options.crGridBkg = 12;
  options.crGridHilite = 13;
  ApplyOptions(options, settings);
  // The flags are joined with "or", so one that is still set fails the check, though the message
  // will not say which.
  EXPECT_FALSE(settings.bPrintSave || settings.bPrintCheck || settings.bDeleteWarn || settings.bShowTips ||
               settings.bSavePos || settings.bShowSplash);
  EXPECT_EQ(settings.crTopColor, 10u);
  EXPECT_EQ(settings.crBottomColor, 11u);
  EXPECT_EQ(settings.crGridBkgColor, 12u);
  EXPECT_EQ(settings.crGridHiliteColor, 13u);
  EXPECT_TRUE(settings.bWarnRef);  // not on the sheet
}

// The limit lies after 8: a depth of 8 turns custom colours off although the gradient is stored,
// and 16 leaves them on.
TEST(CopyOptionsForDepth, EightBitsPerPixelOrFewerLeaveCustomColoursOff) {
  const AppSettings settings = Coloured(kBackgroundGradient);
  // The first element spells out std::pair so that the type of the list can be deduced; the others
  // are then converted to it.
  for (const auto& [nDepth, bCustom] : {std::pair{1, false}, {8, false}, {16, true}, {24, true}}) {
    EXPECT_EQ(CopyOptionsForDepth(settings, nDepth).bCustomColours, bCustom) << nDepth;
  }
  // Opening the sheet at a low depth and confirming it unedited is not neutral. The box is off in
  // the copy, so the stored gradient is replaced by the system background and a repaint is due.
  AppSettings confirmed = settings;
  EXPECT_TRUE(ApplyOptions(CopyOptionsForDepth(settings, 8), confirmed));
  EXPECT_EQ(confirmed.nBackgroundType, kBackgroundSystem);
}

TEST(CustomColours, SixteenWhiteColoursAtFirst) {
  for (const ColorRef colour : CustomColours()) EXPECT_EQ(colour, 0xFFFFFFu);
}

}  // namespace
