/*
 * Checks the exact text a FilePrintDevice puts on a C stream, how it reports failed writes, and
 * that selecting a font writes nothing.
 */
#include "platform/file_print_device.h"

#include "testsupport/memory_stream.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(FilePrintDevice, WritesLinesAndEndsPagesWithFormFeeds) {
  MemoryStream stream;
  FilePrintDevice device(stream.File());
  const PrintGrid grid{10, 3, 134, 240};
  EXPECT_TRUE(device.BeginJob("Tessaly"));
  // A short page: every line ends with a line feed.
  EXPECT_TRUE(device.BeginPage());
  EXPECT_TRUE(device.PrintLine(grid, 0, "one"));
  EXPECT_TRUE(device.PrintLine(grid, 1, ""));
  EXPECT_TRUE(device.EndPage());
  // A full page: the last line ends with the form feed alone.
  device.BeginPage();
  device.PrintLine(grid, 0, "a");
  device.PrintLine(grid, 1, "b");
  device.PrintLine(grid, 2, "c");
  device.EndPage();
  // A page of blanks.
  device.BeginPage();
  device.EndPage();
  EXPECT_TRUE(device.EndJob());
  // Page one is "one\n\n\f", its empty second line still giving a line feed. Page two fills all 3
  // lines, so "c" is followed by the form feed directly. The blank page adds a lone "\f".
  EXPECT_EQ(stream.Text(), "one\n\n\fa\nb\nc\f\f");
}

TEST(FilePrintDevice, ReportsFailedWrites) {
  FILE* pFull = std::fopen("/dev/full", "w");
  ASSERT_NE(pFull, nullptr);
  // Without buffering the error appears in the call that writes; otherwise the short text could
  // wait in the buffer until a flush.
  std::setvbuf(pFull, nullptr, _IONBF, 0);
  FilePrintDevice device(pFull);
  EXPECT_FALSE(device.PrintLine(PrintGrid{80, 60, 134, 240}, 0, "text"));
  EXPECT_FALSE(device.EndPage());
  std::fclose(pFull);
}

TEST(FilePrintDevice, SelectFontReturnsThePreviousFont) {
  MemoryStream stream;
  FilePrintDevice device(stream.File());
  const PrintFont courier{"Courier New", 240, 134, 400, true};
  EXPECT_EQ(device.SelectFont(courier), PrintFont());
  EXPECT_EQ(device.SelectFont(PrintFont()), courier);
  EXPECT_EQ(stream.Text(), "");
}
