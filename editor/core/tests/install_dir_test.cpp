/*
 * Checks that the program's folder is stored as InstallDir only when no value is there yet. The
 * program path and the settings file come from providers that outlast a test, so the fixture sets
 * the first and clears both at the end.
 */
#include "editor/core/install_dir.h"

#include "platform/ini_path.h"
#include "platform/module_path.h"
#include "platform/registry.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDirectoriesKey = "Software\\Vandrel\\Pelquist\\Tessaly\\Directories";

class InstallDirTest : public ::testing::Test {
 protected:
  // The provider holds this fixture's pointer, so TearDown has to remove it before the fixture and
  // its folder are gone.
  void SetUp() override { SetModulePathProvider([this] { return m_user.Folder() / "bin/tessaly"; }); }
  void TearDown() override {
    SetModulePathProvider({});
    SetIniPathProvider({});
  }
  TempUserFolders m_user;
};

TEST_F(InstallDirTest, AnEmptyValueGetsTheProgramsFolder) {
  editor::RegisterInstallDir();
  EXPECT_EQ(RegistryReadValue(kDirectoriesKey, "InstallDir"), m_user.Folder().Prefix() + "bin/");
}

TEST_F(InstallDirTest, AProgramPathLongerThanASettingsValueIsNotStoredCutShort) {
  // The folder name alone has 300 characters; the value must then be absent altogether, as a
  // shortened path would name another folder.
  const std::string deepFolder = m_user.Folder().Prefix() + std::string(300, 'd') + "/";
  SetModulePathProvider([deepFolder] { return deepFolder + "tessaly"; });
  editor::RegisterInstallDir();
  EXPECT_FALSE(RegistryReadValue(kDirectoriesKey, "InstallDir"));
}

TEST_F(InstallDirTest, AValueThatIsThereStays) {
  RegistryWriteValue(kDirectoriesKey, "InstallDir", "/opt/elsewhere/");
  editor::RegisterInstallDir();
  EXPECT_EQ(RegistryReadValue(kDirectoriesKey, "InstallDir"), "/opt/elsewhere/");
}

TEST_F(InstallDirTest, ASettingsFileNamedOnTheCommandLineHoldsTheValue) {
  const std::string iniPath = m_user.Folder() / "site.ini";
  WriteBytes(iniPath, "");
  SetIniPathProvider([iniPath] { return iniPath; });
  editor::RegisterInstallDir();
  // With a settings file in use the registry stays without the value, so it is written to one
  // place and not to both.
  EXPECT_FALSE(RegistryReadValue(kDirectoriesKey, "InstallDir"));
  EXPECT_NE(ReadBytes(iniPath).find("InstallDir=" + m_user.Folder().Prefix() + "bin/"), std::string::npos);
}

}  // namespace
