/*
 * Tests the per-user registry kept as an INI file: a key path becomes a section with
 * HKEY_CURRENT_USER in front, and its values become entries of that section. The file's location
 * follows the environment, so the tests point that at temporary folders first.
 */
#include "platform/registry.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(RegistryFilePath, ConfigFolderOrHome) {
  TempFolder folder;
  // HOME is set for all rows, because the fallback applies when the config variable is unset,
  // empty or a relative path.
  ScopedEnv home("HOME", folder / "home");
  const struct {
    std::optional<std::string> config;
    std::string expected;
  } cases[] = {
      {folder / "config", folder / "config/Vandrel/Pelquist/Tessaly.ini"},
      {std::nullopt, folder / "home/.config/Vandrel/Pelquist/Tessaly.ini"},
      {"", folder / "home/.config/Vandrel/Pelquist/Tessaly.ini"},
      {"relative/config", folder / "home/.config/Vandrel/Pelquist/Tessaly.ini"},
  };
  for (const auto& c : cases) {
    ScopedEnv config("XDG_CONFIG_HOME", c.config);
    EXPECT_EQ(RegistryFilePath(), c.expected) << c.config.value_or("(unset)");
  }
}

class Registry : public ::testing::Test {
 protected:
  // The fixture object is built anew for each test, so each one begins with its own user folders.
  TempUserFolders m_user;
};

TEST_F(Registry, KeysAndValuesAreSectionsOfTheUserFile) {
  EXPECT_EQ(RegistryEnumValues("Software\\Test"), std::nullopt);
  EXPECT_EQ(RegistryReadValue("Software\\Test", "A"), std::nullopt);

  ASSERT_TRUE(RegistryCreateKey("Software\\Test"));  // makes the folders
  EXPECT_EQ(RegistryEnumValues("software\\test"), ProfileEntries());
  ASSERT_TRUE(RegistryWriteValue("Software\\Test", "A", "1"));
  ASSERT_TRUE(RegistryWriteValue("Software\\Test", "Empty", ""));
  ASSERT_TRUE(RegistryWriteValue("Software\\Test\\Sub", "B", "2"));
  // Writing "a" finds the existing "A": the value becomes 3 in place and the stored spelling
  // stays, so A=3 still precedes Empty.
  ASSERT_TRUE(RegistryWriteValue("Software\\Test", "a", "3"));
  ASSERT_TRUE(RegistryCreateKey("Software\\Test"));  // already there: nothing added
  EXPECT_EQ(ReadBytes(m_user.RegistryFile()),
            "[HKEY_CURRENT_USER\\Software\\Test]\nA=3\nEmpty=\n"
            "[HKEY_CURRENT_USER\\Software\\Test\\Sub]\nB=2\n");

  EXPECT_EQ(RegistryReadValue("SOFTWARE\\TEST", "a"), "3");
  EXPECT_EQ(RegistryReadValue("Software\\Test", "Empty"), "");  // an empty value is still a value
  EXPECT_EQ(RegistryEnumValues("Software\\Test"), (ProfileEntries{{"A", "3"}, {"Empty", ""}}));

  EXPECT_TRUE(RegistryDeleteKey("Software\\Test"));
  EXPECT_FALSE(RegistryDeleteKey("Software\\Test"));
  EXPECT_EQ(RegistryReadValue("Software\\Test", "A"), std::nullopt);
  // The subkey outlives its parent, since its section has a name of its own and is not nested in
  // the other.
  EXPECT_EQ(RegistryReadValue("Software\\Test\\Sub", "B"), "2");
}

}  // namespace
