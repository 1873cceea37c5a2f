/*
 * Checks how a path is completed from the folder or drive of the running program, and how a
 * DOS-style path is turned into a native one. MakePathAbsolute takes the program's path from a
 * replaceable provider, so each row installs its own provider before the call.
 */
#include "contract/helpers/absolute_path.h"

#include "platform/module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MakePathAbsolute, TakesDriveAndFolderOfTheProgram) {
  const struct {
    const char* program;
    const char* path;
    const char* expected;
  } cases[] = {
      {"/opt/tess/bin/tessaly", "settings.txt", "/opt/tess/bin/settings.txt"},
      {"/opt/tess/bin/tessaly", "conf\\s.ini", "/opt/tess/bin/conf\\s.ini"},
      {"/opt/tess/bin/tessaly", "\\cfg\\s.ini", "\\cfg\\s.ini"},  // no drive to put in front
      {"/opt/tess/bin/tessaly", "/etc/s.ini", "/etc/s.ini"},
      {"/opt/tess/bin/tessaly", "D:\\x.ini", "D:\\x.ini"},
      {"C:\\TESS\\TESSALY.EXE", "settings.txt", "C:\\TESS\\settings.txt"},
      {"C:\\TESS\\TESSALY.EXE", "\\cfg\\s.ini", "C:\\cfg\\s.ini"},
      {"C:\\TESS\\TESSALY.EXE", "D:s.ini", "D:s.ini"},
  };
  for (const auto& c : cases) {
    SetModulePathProvider([&] { return std::string(c.program); });
    EXPECT_EQ(MakePathAbsolute(c.path), c.expected) << c.program << " + " << c.path;
  }
  // The last provider holds a reference into this test's table, so it must be replaced before the
  // table goes out of scope.
  SetModulePathProvider({});
}

TEST(NativePath, DropsTheDriveAndTurnsBackslashes) {
  EXPECT_EQ(NativePath("C:\\TESS\\s.ini"), "/TESS/s.ini");
  EXPECT_EQ(NativePath("conf\\s.ini"), "conf/s.ini");
  EXPECT_EQ(NativePath("/a/b.ini"), "/a/b.ini");
  EXPECT_EQ(NativePath("ab:c"), "ab:c");
}

}  // namespace
