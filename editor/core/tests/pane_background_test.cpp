/*
 * Checks how a pane's background, layout measures and commands are decided from plain values,
 * without a window. The background tests build settings of one type, pass them with the kind of
 * pane and the moment to PaneBackground, and compare the returned request, which names a call and
 * the colours or bitmap for it. The other tests derive form measures from font sizes and sort
 * command numbers. The groups share no state, so they can run in any order.
 */
#include "editor/core/pane_background.h"
#include "editor/core/pane_commands.h"
#include "editor/core/pane_metrics.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// Two different values, so a request with top and bottom swapped fails.
constexpr ColorRef kTop = 0x112233;
constexpr ColorRef kBottom = 0x445566;

AppSettings SettingsOfType(int nType) {
  AppSettings settings;
  settings.nBackgroundType = nType;
  settings.crTopColor = kTop;
  settings.crBottomColor = kBottom;
  // The bitmap is named for every type, so the type alone decides whether it is used.
  settings.strBackgroundBitmap = "tile.bmp";
  return settings;
}

TEST(PaneBackground, FormsAndOwnerDrawnPanesDifferAtTheirFirstShowing) {
  using enum BackgroundMoment;
  struct Case {
    int nType;
    PaneBase base;
    BackgroundMoment moment;
    BackgroundCall call;
    ColorRef crBackground;
  };
  // With the system background a form gets Keep at its first showing and after its own controls
  // but None after an options change, while an owner-drawn pane gets None. With a bitmap the call
  // stays the same and the background colour varies: the top colour is passed, except at an
  // owner-drawn pane's first showing and after own controls.
  const Case cases[] = {
      {kBackgroundSystem, PaneBase::Form, InitialUpdate, BackgroundCall::Keep, kNoColour},
      {kBackgroundSystem, PaneBase::Form, OptionsChanged, BackgroundCall::None, kNoColour},
      {kBackgroundSystem, PaneBase::OwnerDrawn, InitialUpdate, BackgroundCall::None, kNoColour},
      {kBackgroundSystem, PaneBase::OwnerDrawn, OptionsChanged, BackgroundCall::None, kNoColour},
      {kBackgroundSystem, PaneBase::Form, AfterOwnControls, BackgroundCall::Keep, kNoColour},
      {kBackgroundBitmap, PaneBase::Form, InitialUpdate, BackgroundCall::Bitmap, kTop},
      {kBackgroundBitmap, PaneBase::Form, OptionsChanged, BackgroundCall::Bitmap, kTop},
      {kBackgroundBitmap, PaneBase::OwnerDrawn, InitialUpdate, BackgroundCall::Bitmap, kNoColour},
      {kBackgroundBitmap, PaneBase::OwnerDrawn, OptionsChanged, BackgroundCall::Bitmap, kTop},
      {kBackgroundBitmap, PaneBase::Form, AfterOwnControls, BackgroundCall::Bitmap, kNoColour},
  };
  for (const Case& c : cases) {
    const BackgroundRequest request = PaneBackground(SettingsOfType(c.nType), c.base, c.moment);
    const auto what = ::testing::Message() << c.nType << "/" << static_cast<int>(c.base) << "/" << static_cast<int>(c.moment);
    EXPECT_EQ(request.call, c.call) << what;
    EXPECT_EQ(request.crBackground, c.crBackground) << what;
    EXPECT_EQ(request.crText, kNoColour) << what;
    // The bitmap name is checked only where it is used; for the other calls its content is left
    // open.
    if (c.call == BackgroundCall::Bitmap) {
      EXPECT_EQ(request.strBitmap, "tile.bmp") << what;
    }
  }
}

// The gradient depends on neither the kind of pane nor the moment, so the six combinations must
// give one and the same request.
TEST(PaneBackground, TheGradientRunsFromTopToBottomColourEverywhere) {
  for (PaneBase base : {PaneBase::Form, PaneBase::OwnerDrawn}) {
    for (BackgroundMoment moment : {BackgroundMoment::InitialUpdate, BackgroundMoment::OptionsChanged,
                                    BackgroundMoment::AfterOwnControls}) {
      const BackgroundRequest request = PaneBackground(SettingsOfType(kBackgroundGradient), base, moment);
      EXPECT_EQ(request.call, BackgroundCall::Gradient);
      EXPECT_EQ(request.crTop, kTop);
      EXPECT_EQ(request.crBottom, kBottom);
      EXPECT_EQ(request.crText, kNoColour);
    }
  }
}

TEST(FormMetrics, RowPitchAndCharacterWidthFromTheFont) {
  // Height 13, widths 11 (max) and 5 (average): (11 + 10) / 3 = 7; borders 1 + 1 = 2;
  // pitch 13 + 4 * 2 + 2 = 23.
  const FormMetrics metrics = MeasureFormMetrics(13, 11, 5);
  EXPECT_EQ(metrics.nLineHeight, 13);
  EXPECT_EQ(metrics.nCharWidth, 7);
  EXPECT_EQ(metrics.nBorderX, 2);
  EXPECT_EQ(metrics.nBorderY, 2);
  EXPECT_EQ(metrics.nGap, 2);
  EXPECT_EQ(metrics.nRowPitch, 23);
  // The division truncates: (12 + 10) / 3 = 7.
  EXPECT_EQ(LayoutCharWidth(12, 5), 7);
  // Before any font is measured the pitch is 1 and not 0, so dividing a height by it is defined
  // even then.
  EXPECT_EQ(FormMetrics{}.nRowPitch, 1);
}

TEST(IsTreeCommand, PrintingAndTheTwelveSubcontractorCommands) {
  // The subcontractor commands run from 32800 to 32811, both included, which makes twelve; 32799
  // and 32812 lie just outside. The two printing commands are single numbers and not a range, as
  // 57608 between them is refused.
  for (int nId : {57607, 57609, 32800, 32803, 32811}) EXPECT_TRUE(IsTreeCommand(nId)) << nId;
  for (int nId : {57603, 57606, 57608, 32799, 32812, 32774}) EXPECT_FALSE(IsTreeCommand(nId)) << nId;
}

}  // namespace
