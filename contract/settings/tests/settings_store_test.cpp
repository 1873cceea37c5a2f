/*
 * Checks how CSettingsStore picks its back end and that both back ends then behave alike, apart
 * from empty values and the enumeration of long ones. The fixture supplies the program path and
 * the ini path through providers and works in temporary folders. A store chooses in its
 * constructor, so paths and files must be in place before one is made. BothBackEnds runs its tests
 * once per back end and compares the stored bytes; the remaining tests cover the choice itself and
 * what belongs to one back end, such as keeping unrelated lines of a settings file.
 */
#include "contract/settings/settings_store.h"

#include "platform/ini_path.h"
#include "platform/module_path.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBase = "Software\\Vandrel\\Pelquist\\Tessaly";
constexpr const char* kDirectories = "Software\\Vandrel\\Pelquist\\Tessaly\\Directories";
// Left without its closing bracket so that a test can add a subkey or just "]".
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Vandrel\\Pelquist\\Tessaly";

// The program lives in bin/ of a temporary folder; HOME and XDG_CONFIG_HOME point there too.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The providers read the members when called, so a test can change m_strProgram or m_strIni
    // before making its next store.
    SetModulePathProvider([this] { return m_strProgram; });
    SetIniPathProvider([this] { return m_strIni; });
  }
  void TearDown() override {
    // The lambdas hold this, so they must be gone before the fixture is.
    SetModulePathProvider({});
    SetIniPathProvider({});
  }
  std::string Root(const std::string& name) const { return m_user.Folder() / name; }

  // Must be declared before m_strProgram, whose initializer calls Root and so needs the folder.
  TempUserFolders m_user;
  std::string m_strProgram = Root("bin/tessaly");
  std::string m_strIni;
};

TEST_F(SettingsStoreTest, ChoosesTheSettingsFile) {
  const struct {
    const char* program;
    const char* ini;
    std::vector<const char*> files;
    const char* expected;  // the settings file used; empty: the registry
  } cases[] = {
      {"bin/tessaly", "", {}, ""},
      {"bin/tessaly", "", {"bin/tessaly.m_ini"}, "bin/tessaly.m_ini"},
      {"bin/TESSALY.EXE", "", {"bin/TESSALY.m_ini"}, "bin/TESSALY.m_ini"},
      {"bin.d/tessaly", "", {"bin.d/tessaly.m_ini", "bin.m_ini"}, "bin.d/tessaly.m_ini"},
      {"bin/tessaly", "settings.txt", {"bin/settings.txt", "bin/tessaly.m_ini"}, "bin/settings.txt"},
      {"bin/tessaly", "conf\\s.ini", {"bin/conf/s.ini"}, "bin/conf/s.ini"},
      // A named file that is missing leaves the store on the registry, whatever else exists.
      {"bin/tessaly", "settings.txt", {"bin/tessaly.m_ini", "settings.txt"}, ""},
      // A folder of that name is not a settings file.
      {"bin/tessaly", "", {"bin/tessaly.m_ini/x"}, ""},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so files of an earlier case cannot be found.
    TempFolder root;
    m_strProgram = root / c.program;
    m_strIni = c.ini;
    for (const char* file : c.files) WriteBytes(root / file, "");
    const CSettingsStore store;
    const std::string expected = *c.expected != '\0' ? root / c.expected : "";
    // GetIniFilePath also names a file that was looked for and not found, so it counts only when
    // UsesFile is true.
    EXPECT_EQ(store.UsesFile() ? store.GetIniFilePath() : "", expected) << c.program << " ini=" << c.ini;
  }
}

TEST_F(SettingsStoreTest, AbsoluteIniPathInEitherSeparator) {
  const std::string file = Root("other/s.ini");
  WriteBytes(file, "");
  std::string backslashed = file;
  // Only the separators differ between the two spellings; the store must report the file with
  // forward slashes for both.
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  for (const std::string& ini : {file, backslashed}) {
    m_strIni = ini;
    const CSettingsStore store;
    EXPECT_TRUE(store.UsesFile()) << ini;
    EXPECT_EQ(store.GetIniFilePath(), file) << ini;
  }
}

TEST_F(SettingsStoreTest, NextStoreSeesAFileMadeBesideTheProgram) {
  // The back end is chosen at construction, so the new file shows up in the second store.
  const CSettingsStore before;
  EXPECT_FALSE(before.UsesFile());
  EXPECT_FALSE(fs::exists(Root("bin/tessaly.m_ini")));  // never made by the store
  WriteBytes(Root("bin/tessaly.m_ini"), "");
  const CSettingsStore after;
  EXPECT_TRUE(after.UsesFile());
}

// The same behaviour on both back ends; the parameter tells whether a settings file is in use.
class BothBackEnds : public SettingsStoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SettingsStoreTest::SetUp();
    // An empty file is enough to select the settings file, since the choice looks only at its
    // existence.
    if (GetParam()) WriteBytes(Root("bin/tessaly.m_ini"), "");
  }
  // The file that holds the values.
  std::string Backing() const { return GetParam() ? Root("bin/tessaly.m_ini") : m_user.RegistryFile(); }
};

// Bool() runs each test with false and true, reported as Registry and File.
INSTANTIATE_TEST_SUITE_P(Settings, BothBackEnds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Registry"; });

TEST_P(BothBackEnds, WritesAndReadsBack) {
  CSettingsStore store;
  ASSERT_EQ(store.UsesFile(), GetParam());
  char szValue[kSettingsValueSize];
  EXPECT_EQ(store.Read("InstallDir", szValue), nullptr);  // nothing open
  EXPECT_FALSE(store.Write("InstallDir", "/nowhere/"));

  EXPECT_TRUE(store.Open(kBase, "Directories"));
  EXPECT_TRUE(store.Write("InstallDir", "/opt/tess/"));
  // Names are matched in any letter case, and the returned pointer is the caller's own buffer.
  EXPECT_EQ(store.Read("installdir", szValue), szValue);
  EXPECT_STREQ(szValue, "/opt/tess/");
  EXPECT_EQ(store.Read("Missing", szValue), nullptr);
  // Both back ends leave the same bytes, so one expected text serves for both.
  EXPECT_EQ(ReadBytes(Backing()), kSection + "\\Directories]\nInstallDir=/opt/tess/\n");
  if (GetParam()) {
    EXPECT_FALSE(fs::exists(m_user.RegistryFile()));
  }

  // A second store finds the value while the first still has its key open, so the default is not
  // used.
  CSettingsStore other;
  char szOther[kSettingsValueSize];
  EXPECT_STREQ(other.ReadWithDefault(kDirectories, "InstallDir", szOther, "/default/"), "/opt/tess/");

  EXPECT_TRUE(store.Close());
  EXPECT_EQ(store.Read("InstallDir", szValue), nullptr);
  EXPECT_FALSE(store.Write("InstallDir", "/after/close/"));
}

TEST_P(BothBackEnds, DefaultIsWrittenOnce) {
  CSettingsStore store;
  char szValue[kSettingsValueSize];
  EXPECT_STREQ(store.ReadWithDefault(kDirectories, "InstallDir", szValue, "/first/"), "/first/");
  // The value stored by the first call is found, so this default is ignored.
  EXPECT_STREQ(store.ReadWithDefault(kDirectories, "InstallDir", szValue, "/second/"), "/first/");
  EXPECT_EQ(store.ReadWithDefault(kDirectories, "Other", szValue, ""), nullptr);
  EXPECT_EQ(store.ReadWithDefault(kDirectories, "Other", szValue, nullptr), nullptr);
  // There is no line for Other: an empty or null default is not written.
  EXPECT_EQ(ReadBytes(Backing()), kSection + "\\Directories]\nInstallDir=/first/\n");
  EXPECT_FALSE(store.Write("InstallDir", "/closed/"));  // ReadWithDefault closes the key
}

// A value longer than the 255 characters a read can hold is not read, and a default never
// replaces it.
TEST_P(BothBackEnds, LongValuesAreNotReadNorOverwritten) {
  // 255 characters and the terminator just fit kSettingsValueSize of 256; 256 is the first length
  // that does not.
  for (const std::size_t length : {std::size_t{255}, std::size_t{256}, std::size_t{300}}) {
    const std::string value(length, 'v');
    CSettingsStore store;
    store.Open(kDirectories, nullptr);
    ASSERT_TRUE(store.Write("Long", value.c_str()));
    // Taken before the reads, to show that ReadWithDefault leaves the stored value alone.
    const std::string bytes = ReadBytes(Backing());
    char szValue[kSettingsValueSize];
    const bool bFits = length < kSettingsValueSize;
    EXPECT_EQ(store.Read("Long", szValue) != nullptr, bFits) << length;
    EXPECT_EQ(store.ReadWithDefault(kDirectories, "Long", szValue, "default") != nullptr, bFits) << length;
    if (bFits) {
      EXPECT_EQ(szValue, value);
    }
    EXPECT_EQ(ReadBytes(Backing()), bytes) << length;
    // Write does not limit the length; the whole value is stored even when Read refuses it.
    EXPECT_NE(bytes.find("Long=" + value + "\n"), std::string::npos) << length;
  }
}

TEST_P(BothBackEnds, EnumeratesTheOpenKey) {
  CSettingsStore store;
  // The entry already in the list must survive, as EnumValues appends.
  CRegStrValueList values{{"Earlier", "entry"}};
  EXPECT_FALSE(store.EnumValues(values));  // nothing open

  store.Open(kBase, "Bidders");
  const std::string longValue(300, 'x');
  for (const auto& [name, value] :
       {std::pair<const char*, std::string>{"B1", "First"}, {"Empty", ""}, {"B2", "Second"}, {"Long", longValue}}) {
    ASSERT_TRUE(store.Write(name, value.c_str()));
  }
  ASSERT_TRUE(store.EnumValues(values));
  std::vector<std::pair<std::string, std::string>> got;
  for (const CRegStrValue& v : values) got.emplace_back(v.m_strName, v.m_strValue);
  // A settings file skips empty values and gives at most 255 characters; the registry gives all.
  const std::vector<std::pair<std::string, std::string>> expected =
      GetParam() ? std::vector<std::pair<std::string, std::string>>{{"Earlier", "entry"},
                                                                    {"B1", "First"},
                                                                    {"B2", "Second"},
                                                                    {"Long", std::string(255, 'x')}}
                 : std::vector<std::pair<std::string, std::string>>{
                       {"Earlier", "entry"}, {"B1", "First"}, {"Empty", ""}, {"B2", "Second"}, {"Long", longValue}};
  EXPECT_EQ(got, expected);
}

TEST_P(BothBackEnds, DeleteKeyRemovesTheSubkeyWithItsValues) {
  CSettingsStore store;
  store.Open(kBase, nullptr);
  store.Write("Keep", "1");
  store.Open(kBase, "Sub");
  store.Write("A", "1");
  store.Write("B", "2");
  // Sub\Deeper has a section of its own, which deleting Sub must leave in place.
  store.Open(kBase, "Sub\\Deeper");
  store.Write("C", "3");
  // DeleteKey takes a name relative to the open key, so the parent is opened again.
  store.Open(kBase, nullptr);
  EXPECT_TRUE(store.DeleteKey("sub"));
  EXPECT_EQ(ReadBytes(Backing()), kSection + "]\nKeep=1\n" + kSection + "\\Sub\\Deeper]\nC=3\n");
  EXPECT_FALSE(store.DeleteKey("Sub"));
  EXPECT_FALSE(store.DeleteKey(""));
  store.Close();
  // With no key open nothing is deleted, though the section still exists.
  EXPECT_FALSE(store.DeleteKey("Sub\\Deeper"));
  EXPECT_NE(ReadBytes(Backing()).find("C=3"), std::string::npos);
}

class SettingsFile : public SettingsStoreTest {
 protected:
  std::string File() const { return Root("bin/tessaly.m_ini"); }
};

TEST_F(SettingsFile, OtherSectionsAndCommentsStayAsTheyWere) {
  // CRLF endings, comments, a blank line and spaces around = are here to show that a write changes
  // just its own line.
  const std::string before = "; Tessaly settings\r\n" + kSection +
                             "\\Bidders]\r\n"
                             "B1 = First Bidder\r\n"
                             "\r\n"
                             "; install folder below\r\n" +
                             kSection +
                             "\\Directories]\r\n"
                             "InstallDir=\r\n"
                             "Other=keep\r\n"
                             "[Unrelated]\r\n"
                             "x=1\r\n";
  WriteBytes(File(), before);
  CSettingsStore store;
  char szValue[kSettingsValueSize];
  // An empty value in a settings file counts as missing.
  EXPECT_STREQ(store.ReadWithDefault(kDirectories, "InstallDir", szValue, "/opt/tess/"), "/opt/tess/");
  store.Open(kBase, "Bidders");
  EXPECT_TRUE(store.Write("B2", "Second Bidder"));
  EXPECT_STREQ(store.Read("b1", szValue), "First Bidder");
  // InstallDir is filled in where it stood, and B2 goes right after the last entry of its section,
  // before the blank line and the comment.
  EXPECT_EQ(ReadBytes(File()), "; Tessaly settings\r\n" + kSection +
                                   "\\Bidders]\r\n"
                                   "B1 = First Bidder\r\n"
                                   "B2=Second Bidder\r\n"
                                   "\r\n"
                                   "; install folder below\r\n" +
                                   kSection +
                                   "\\Directories]\r\n"
                                   "InstallDir=/opt/tess/\r\n"
                                   "Other=keep\r\n"
                                   "[Unrelated]\r\n"
                                   "x=1\r\n");
}

TEST_F(SettingsFile, EnumerationNeedsNames) {
  // None has a header but no names, which gives false; Blank has one name with an empty value,
  // which gives true and an empty list.
  WriteBytes(File(), kSection + "\\None]\n" + kSection + "\\Blank]\nE=\n");
  CSettingsStore store;
  CRegStrValueList values;
  store.Open(kBase, "None");
  EXPECT_FALSE(store.EnumValues(values));
  store.Open(kBase, "Missing");
  EXPECT_FALSE(store.EnumValues(values));
  store.Open(kBase, "Blank");
  EXPECT_TRUE(store.EnumValues(values));
  EXPECT_TRUE(values.empty());
}

// In the registry an empty value counts as present, so ReadWithDefault returns the empty text and
// does not write the default.
TEST_F(SettingsStoreTest, RegistryKeepsAnEmptyValue) {
  CSettingsStore store;
  ASSERT_FALSE(store.UsesFile());
  store.Open(kDirectories, nullptr);
  ASSERT_TRUE(store.Write("InstallDir", ""));
  char szValue[kSettingsValueSize];
  EXPECT_STREQ(store.Read("InstallDir", szValue), "");
  EXPECT_STREQ(store.ReadWithDefault(kDirectories, "InstallDir", szValue, "/default/"), "");
  EXPECT_EQ(ReadBytes(m_user.RegistryFile()), kSection + "\\Directories]\nInstallDir=\n");
}

}  // namespace
