/*
 * Checks that printf-style formatting returns the whole text, from an empty one up to thousands of
 * characters.
 */
#include "contract/helpers/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatText, FormatsTextsOfAnyLength) {
  EXPECT_EQ(FormatText("%8.8lX", 0xABCUL), "00000ABC");
  EXPECT_EQ(FormatText("%8.8lX", 0xFFFFFFFFUL), "FFFFFFFF");
  const std::string wide(5000, 'x');
  EXPECT_EQ(FormatText("[%s]", wide.c_str()), "[" + wide + "]");
  EXPECT_EQ(FormatText("%s", ""), "");
}

}  // namespace
