#include "editor/core/dyna_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

constexpr std::array<int, kGuideCount> kDefaults = {-1, -1, -1, -1, -1};

// Keys stand for the toolkit's window handles.
const int kKeys[8] = {};
const void* Key(int i) { return &kKeys[i]; }

// An edit that stretches right (guide 4001), and a list that moves right (4000) and stretches down
// (4003). The design area is the children's extent {10,10,180,60} plus the same margin on the
// right and at the bottom: right 190, bottom 70.
std::vector<LayoutControl> Form() {
  return {{Key(0), 1, {10, 10, 100, 30}},     {Key(1), 4001, {95, 12, 98, 28}},
          {Key(2), 2, {120, 40, 180, 60}},    {Key(3), 4000, {170, 45, 175, 55}},
          {Key(4), 4003, {150, 55, 160, 58}}};
}

Rect MovedTo(const std::vector<LayoutMove>& moves, int i) {
  for (const LayoutMove& move : moves) {
    if (move.key == Key(i)) return move.rect;
  }
  return {-1, -1, -1, -1};
}

TEST(DynaLayout, GuidesAnchorTheControlsTheyOverlap) {
  DynaLayout layout;
  layout.Capture(true, kDefaults, Form());
  EXPECT_EQ(layout.FlagsOf(Key(0)), kAnchorStretchRight);
  EXPECT_EQ(layout.FlagsOf(Key(2)), kAnchorMoveRight | kAnchorStretchDown);
  const auto moves = layout.Apply(300, 200, Form());
  ASSERT_EQ(moves.size(), 2u);  // the guides themselves never move
  EXPECT_EQ(MovedTo(moves, 0), (Rect{10, 10, 210, 30}));
  EXPECT_EQ(MovedTo(moves, 2), (Rect{230, 40, 290, 190}));
}

TEST(DynaLayout, NoControlShrinksBelowOrMovesLeftOfItsTemplatePlace) {
  DynaLayout layout;
  layout.Capture(true, kDefaults, Form());
  const auto moves = layout.Apply(100, 50, Form());
  EXPECT_EQ(MovedTo(moves, 0), (Rect{10, 10, 100, 30}));
  EXPECT_EQ(MovedTo(moves, 2), (Rect{120, 40, 180, 60}));
}

TEST(DynaLayout, ExplicitFlagsWinOverTheGuides) {
  DynaLayout layout;
  layout.SetControlAnchor(1, 0);
  layout.SetControlAnchor(2, kAnchorMoveDown);
  layout.Capture(true, kDefaults, Form());
  const auto moves = layout.Apply(300, 200, Form());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(MovedTo(moves, 2), (Rect{120, 170, 180, 190}));
}

TEST(DynaLayout, TheCentreGuideKeepsItsControlsOffsetFromTheCentre) {
  // Extent {10,10,80,90}: design right 90, bottom 100, centre (50, 55).
  const std::vector<LayoutControl> form = {
      {Key(0), 5, {62, 82, 78, 88}}, {Key(1), 4004, {60, 80, 80, 90}}, {Key(2), 6, {10, 10, 20, 20}}};
  DynaLayout layout;
  layout.Capture(true, kDefaults, form);
  const auto moves = layout.Apply(200, 300, form);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(MovedTo(moves, 0), (Rect{112, 177, 128, 183}));
  EXPECT_EQ(MovedTo(moves, 1), (Rect{110, 175, 130, 185}));
}

TEST(DynaLayout, OtherGuideIdsAndADisabledLayout) {
  std::vector<LayoutControl> form = Form();
  form[1].nId = 77;  // the stretch guide under another id
  DynaLayout custom;
  custom.Capture(true, {-1, 77, -1, -1, -1}, form);
  EXPECT_EQ(custom.FlagsOf(Key(0)), kAnchorStretchRight);
  EXPECT_EQ(custom.FlagsOf(Key(1)), 0u);

  DynaLayout disabled;
  disabled.Capture(false, kDefaults, Form());
  EXPECT_TRUE(disabled.IsCaptured());
  EXPECT_TRUE(disabled.Apply(300, 200, Form()).empty());
  DynaLayout uncaptured;
  EXPECT_TRUE(uncaptured.Apply(300, 200, Form()).empty());
}

}  // namespace
