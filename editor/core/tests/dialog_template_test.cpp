#include "editor/core/dialog_template.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(DialogUnits, ConvertByTheFontsBaseUnits) {
  // A font whose 52 letters are 286 pixels wide and 13 high: 6 by 13 base units.
  const DialogBaseUnits units = BaseUnitsOfFont(286, 13);
  EXPECT_EQ(units.x, 6);
  EXPECT_EQ(units.y, 13);
  // 7 * 6 / 4 = 10.5 and 57 * 6 / 4 = 85.5 round up; 7 * 13 / 8 = 11.4 and 21 * 13 / 8 = 34.1 down.
  EXPECT_EQ(DialogUnitsToPixels({7, 7, 57, 21}, units), (Rect{11, 11, 86, 34}));
  EXPECT_EQ(DialogUnitsToPixels({0, 0, 4, 8}, units), (Rect{0, 0, 6, 13}));
}

}  // namespace
