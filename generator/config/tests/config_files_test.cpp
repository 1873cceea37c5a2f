/*
 * Checks how the configuration file is found and how keys, sections and path values are read from
 * a main file and an optional second file. The FindConfig tests lay out a temporary folder tree,
 * make one of its folders the current directory for the length of a call, and compare the chosen
 * path relative to the tree. The ConfigValues tests write small files and run once for each line
 * end, so a stray carriage return in a value would show up as a mismatch. The current directory
 * and the environment variables are shared by the whole process, so helper objects limited to a
 * scope set them.
 */
#include "generator/config/config_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "contract/helpers/text_reader.h"
#include "generator/config/tests/config_test_util.h"
#include "testsupport/temp_folder.h"

namespace {

// Runs the body in the folder as the current directory.
class InFolder {
 public:
  // The old directory is taken in the initializer list, before the body changes it; read later, it
  // would already be the new folder.
  explicit InFolder(const std::filesystem::path& folder) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // A copy would set the directory back a second time, perhaps in the middle of another scope.
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  ~InFolder() { std::filesystem::current_path(m_old); }

 private:
  std::filesystem::path m_old;
};

// Folders "cfg", "env1", "env2", "prog" and the current folder each hold a MORLEND.CFG; the
// first rule that applies decides alone.
class FindConfig : public ::testing::Test {
 protected:
  FindConfig() {
    for (const char* folder : {"cfg", "env1", "env2", "prog", "cwd"})
      WriteBytes(m_folder / (std::string(folder) + "/MORLEND.CFG"), "");
    // This folder exists but has no file, which gives a rule that applies and still finds nothing.
    std::filesystem::create_directories(m_folder / "empty");
  }

  // The path FindConfigFile chose, relative to the folder, and whether it exists.
  std::pair<std::string, bool> Find(const char* cfg, const char* program) {
    // Relative results are resolved against "cwd", which holds a file of its own, so a wrong fall
    // back to the current folder would report true.
    InFolder here(m_folder.Path() / "cwd");
    std::string path;
    const bool found = FindConfigFile(path, "MORLEND.CFG", cfg, "TEST_MOR_LEND", "TEST_SUB", program);
    // Paths outside the tree's prefix stay as they are, so "x.cfg" comes back unchanged while
    // "<prefix>cfg/MORLEND.CFG" becomes "cfg/MORLEND.CFG".
    if (path.rfind(m_folder.Prefix(), 0) == 0) path = path.substr(m_folder.Prefix().size());
    return {path, found};
  }

  TempFolder m_folder;
};

TEST_F(FindConfig, TheFirstApplyingRuleIsTheOnlyPlaceLookedAt) {
  const std::string cfg_dir = m_folder.Prefix() + "cfg/";
  const std::string env1 = m_folder / "env1";
  const std::string env2 = m_folder / "env2";
  const std::string program = m_folder / "prog/morlend";
  {
    ScopedEnv first("TEST_MOR_LEND", env1);
    ScopedEnv second("TEST_SUB", env2);
    EXPECT_EQ(Find(cfg_dir.c_str(), program.c_str()), std::make_pair(std::string("cfg/MORLEND.CFG"), true));
    // An empty explicit path counts as none, just like the null one below, so the first variable
    // decides.
    EXPECT_EQ(Find("", program.c_str()), std::make_pair(std::string("env1/MORLEND.CFG"), true));
    EXPECT_EQ(Find(nullptr, program.c_str()), std::make_pair(std::string("env1/MORLEND.CFG"), true));
    // An explicit path without a separator at its end is the file itself, in the current folder.
    EXPECT_EQ(Find("x.cfg", program.c_str()), std::make_pair(std::string("x.cfg"), false));
  }
  {
    ScopedEnv first("TEST_MOR_LEND", std::nullopt);
    // The trailing separator must not be doubled: env1 above is given without one, and both forms
    // lead to a path with a single slash.
    ScopedEnv second("TEST_SUB", env2 + "/");
    EXPECT_EQ(Find(nullptr, program.c_str()), std::make_pair(std::string("env2/MORLEND.CFG"), true));
  }
  {
    ScopedEnv first("TEST_MOR_LEND", m_folder / "empty");
    ScopedEnv second("TEST_SUB", env2);
    // The first variable's folder lacks the file: the second is not tried.
    EXPECT_EQ(Find(nullptr, program.c_str()), std::make_pair(std::string("empty/MORLEND.CFG"), false));
  }
  ScopedEnv first("TEST_MOR_LEND", std::nullopt);
  ScopedEnv second("TEST_SUB", std::nullopt);
  // With neither variable set, the folder of the program is used.
  EXPECT_EQ(Find(nullptr, program.c_str()), std::make_pair(std::string("prog/MORLEND.CFG"), true));
  // A program in a folder without the file does not fall back to the current folder.
  const std::string elsewhere = m_folder / "empty/morlend";
  EXPECT_EQ(Find(nullptr, elsewhere.c_str()), std::make_pair(std::string("empty/MORLEND.CFG"), false));
  // A program name without a folder leaves the bare file name, which is found in the current
  // folder "cwd".
  EXPECT_EQ(Find(nullptr, "morlend"), std::make_pair(std::string("MORLEND.CFG"), true));
}

// The returned path carries the name as it is on disk. Once a second spelling exists neither is
// exact, and the search fails rather than pick one. The test needs a file system that tells case
// apart, since otherwise the second write would reach the first file.
TEST_F(FindConfig, AcceptsTheOneFileWhoseNameDiffersInCase) {
  WriteBytes(m_folder / "lower/morlend.cfg", "");
  const std::string dir = m_folder.Prefix() + "lower/";
  EXPECT_EQ(Find(dir.c_str(), nullptr), std::make_pair(std::string("lower/morlend.cfg"), true));
  WriteBytes(m_folder / "lower/Morlend.Cfg", "");
  EXPECT_FALSE(Find(dir.c_str(), nullptr).second);
}

TEST(ConfigFileNotFound, GivesTheTextThatListsThePlaces) {
  EXPECT_EQ(FatalMessage([] { ConfigFileNotFound("/x/MORLEND.CFG"); }),
            "Cannot find configuration file /x/MORLEND.CFG.  \n"
            "This file must be located in one of the following places:\n"
            "\n"
            "   1> In the current subdirectory.\n"
            "   2> In the same directory as the executable file MORLEND.EXE.\n"
            "   3> In the directory pointed to by the MORLEND environment variable\n"
            "   4> Specified with the /Cfg command line option.\n"
            "\n");
}

class ConfigValues : public ConfigFiles {};
INSTANTIATE_LINE_ENDS(ConfigValues);

TEST_P(ConfigValues, LookInTheMainFileThenInTheOther) {
  // The blanks after "main" must be trimmed from the value.
  const std::string main = Write("main.cfg", {"[Opts]", "A = main  ", "Empty =", "[Other]", "B = x"});
  const std::string other = Write("other.cfg", {"[Opts]", "A = other", "B = other b", "Empty = full"});
  EXPECT_EQ(GetConfigValue(main, other.c_str(), "Opts", "A"), "main");
  // A key with an empty value still counts as present, so "full" of the other file is not used.
  EXPECT_EQ(GetConfigValue(main, other.c_str(), "Opts", "Empty"), "");
  // The main file's section ends before its [Other] B.
  EXPECT_EQ(GetConfigValue(main, other.c_str(), "Opts", "B"), "other b");
  // Null and an empty name both mean that there is no other file.
  EXPECT_EQ(GetConfigValue(main, nullptr, "Opts", "B"), std::nullopt);
  EXPECT_EQ(GetConfigValue(main, "", "Opts", "B"), std::nullopt);
  EXPECT_EQ(GetConfigValue(main, other.c_str(), "Opts", "C"), std::nullopt);
  EXPECT_EQ(GetConfigValue(main, other.c_str(), "None", "A"), std::nullopt);
}

TEST_P(ConfigValues, OpenTheSectionOfTheFileThatHasIt) {
  const std::string main = Write("main.cfg", {"[One]", "a", "[Two]"});
  const std::string other = Write("other.cfg", {"", "[Three]", "t"});
  std::string opened;
  // The section name is matched in any case: "three" opens [Three].
  FileHandle file = OpenConfigSection(main, other.c_str(), "three", &opened);
  ASSERT_TRUE(file);
  EXPECT_EQ(opened, other);
  EXPECT_EQ(g_lLineNumber, 2);
  EXPECT_TRUE(OpenConfigSection(main, other.c_str(), "Two", &opened));
  EXPECT_EQ(opened, main);
  EXPECT_FALSE(OpenConfigSection(main, main.c_str(), "Three"));
}

TEST_P(ConfigValues, PathKeysNameFilesBesideTheMainFileUnlessTheyHaveAFolder) {
  const std::string main =
      Write("main.cfg", {"[General Options]", "ScreenCfg = screens.cfg", "ReportCfg = /r/rep.cfg",
                         "SubmitCfg = sub\\s.cfg", "Blank ="});
  // A bare name gets the folder of the main file. A slash or a backslash in the value counts as a
  // folder and leaves it unchanged.
  EXPECT_EQ(ReadPathKey(main, "General Options", "ScreenCfg"), m_folder / "screens.cfg");
  EXPECT_EQ(ReadPathKey(main, "General Options", "ReportCfg"), "/r/rep.cfg");
  EXPECT_EQ(ReadPathKey(main, "General Options", "SubmitCfg"), "sub\\s.cfg");
  // A blank or missing key gives the main file itself, so the caller has a file to read in either
  // case.
  EXPECT_EQ(ReadPathKey(main, "General Options", "Blank"), main);
  EXPECT_EQ(ReadPathKey(main, "General Options", "Missing"), main);
}

}  // namespace
