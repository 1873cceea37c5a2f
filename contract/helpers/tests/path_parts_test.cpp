/*
 * Checks splitting a path into drive, folder, name and extension, and the range of drive numbers.
 * GetPathParts writes the parts chosen by the flags into the caller's buffer and returns it, or
 * returns null when there is no path.
 */
#include "contract/helpers/path_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(GetPathParts, Table) {
  const struct {
    const char* path;
    // A sum of 1 for the drive, 2 for the folder, 4 for the name and 8 for the extension. The
    // extension alone comes without its point, but after another chosen part it keeps it: 9 gives
    // "C:.CON".
    int flags;
    const char* expected;
  } cases[] = {
      {"C:\\DIR\\SUB\\FILE.CON", 3, "C:\\DIR\\SUB\\"},
      {"C:\\DIR\\SUB\\FILE.CON", 12, "FILE.CON"},
      {"C:\\DIR\\SUB\\FILE.CON", 8, "CON"},
      {"C:\\DIR\\SUB\\FILE.CON", 4, "FILE"},
      {"C:\\DIR\\SUB\\FILE.CON", 1, "C:"},
      {"C:\\DIR\\SUB\\FILE.CON", 2, "\\DIR\\SUB\\"},
      {"C:\\DIR\\SUB\\FILE.CON", 15, "C:\\DIR\\SUB\\FILE.CON"},
      {"C:\\DIR\\SUB\\FILE.CON", 9, "C:.CON"},
      {"C:\\DIR\\SUB\\FILE", 12, ""},  // no '.' in the last component
      {"C:\\DIR.X\\FILE", 15, "C:\\DIR.X\\"},
      {"/home/user/a.b.c", 4, "a.b"},
      {"/home/user/a.b.c", 8, "c"},
      {"/home/user/a.b.c", 2, "/home/user/"},
      {"dir/sub\\name.txt", 2, "dir/sub\\"},  // both separators count
      {"dir/sub\\name.txt", 12, "name.txt"},
      {"FILE.CON", 3, ""},
      {"FILE.CON", 12, "FILE.CON"},
      {"C:FILE.CON", 3, "C:"},
      {"ab:c.txt", 1, ""},  // a drive only as the first two characters
      {"ab:c.txt", 4, "ab:c"},
      {"1:x.y", 1, ""},
      {".profile", 4, ""},
      {".profile", 8, "profile"},
  };
  for (const auto& c : cases) {
    char destination[64] = "garbage";
    EXPECT_EQ(GetPathParts(destination, c.path, c.flags), destination) << c.path;
    EXPECT_STREQ(destination, c.expected) << c.path << " flags " << c.flags;
  }
}

TEST(GetPathParts, NullOrEmptyPathGivesNull) {
  char destination[8] = "x";
  EXPECT_EQ(GetPathParts(destination, nullptr, 15), nullptr);
  EXPECT_STREQ(destination, "");
  // Filled again, so that the empty path has to clear the buffer itself.
  destination[0] = 'x';
  EXPECT_EQ(GetPathParts(destination, "", 15), nullptr);
  EXPECT_STREQ(destination, "");
}

TEST(GetPathParts, CutsToTheDestination) {
  char destination[6];
  // Six bytes leave room for five characters and the terminator.
  EXPECT_STREQ(GetPathParts(destination, "C:\\DIR\\SUB\\FILE.CON", 15), "C:\\DI");
}

TEST(SelectDrive, AcceptsOnlyDriveNumbers) {
  EXPECT_EQ(SelectDrive(1), 0);
  EXPECT_EQ(SelectDrive(31), 0);
  EXPECT_EQ(SelectDrive(0), -1);
  EXPECT_EQ(SelectDrive(32), -1);
  EXPECT_EQ(SelectDrive(-1), -1);
}

}  // namespace
