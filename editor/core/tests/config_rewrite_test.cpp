/*
 * Checks how one bracketed section of a config file is replaced or added. A test writes the
 * starting bytes, calls WriteSectionIntoConfig and then compares both the returned outcome and the
 * whole file, so an unwanted change outside the section fails it too. The failure test starts
 * without a file and also checks the messages built from the outcomes.
 */
#include "editor/core/config_rewrite.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace editor;

class ConfigRewrite : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    WriteBytes(m_path, bytes);
    return m_path;
  }
  std::string Read() const { return ReadBytes(m_path); }

  TempFolder m_folder;
  // Declared after m_folder because its initializer uses it. The file does not exist until a test
  // calls Write.
  std::string m_path = m_folder / "gen.cfg";
};

TEST_F(ConfigRewrite, AMissingSectionIsAddedAtTheEnd) {
  // The last line, "x", has no line break; one must be put before the new header, or the result
  // would read "x[Header]".
  Write("[General Options]\nLog = 1\n[Other]\nx");
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "Header", "line 1\nline 2"), ConfigWriteOutcome::Added);
  EXPECT_EQ(Read(), "[General Options]\nLog = 1\n[Other]\nx\n[Header]\nline 1\nline 2\n");
}

TEST_F(ConfigRewrite, TheSectionIsReplacedKeepingItsCommentsAndTheNextHeader) {
  // The header matches in spite of case and inner blanks and is written back as "[Header]". Line
  // ends of "\r\n" come out as "\n", and the kept note moves behind the new body.
  Write("[A]\na\r\n[  hEaDeR \t]\nold 1\n; kept note\n  ; indented note is dropped\nold 2\n[B]\nb\n");
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "Header", "new\n"), ConfigWriteOutcome::Replaced);
  EXPECT_EQ(Read(), "[A]\na\n[Header]\nnew\n; kept note\n[B]\nb\n");
}

TEST_F(ConfigRewrite, EveryHeaderOfTheNameIsReplacedUnlessItDirectlyFollowsTheFirstBody) {
  Write("[S]\n1\n[T]\nt\n[S]\n2\n");
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "S", "n"), ConfigWriteOutcome::Replaced);
  EXPECT_EQ(Read(), "[S]\nn\n[T]\nt\n[S]\nn\n");

  // The header that ends the first body is copied untested, and its body stays.
  Write("[S]\n1\n[S]\n2\n");
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "S", "n"), ConfigWriteOutcome::Replaced);
  EXPECT_EQ(Read(), "[S]\nn\n[S]\n2\n");
}

TEST_F(ConfigRewrite, OnlyALineThatStartsWithTheBracketIsAHeader) {
  // Three near misses: an indented header, a longer name and a blank name. None matches, so the
  // section is added.
  Write("  [S]\nx\n[Sx]\ny\n[ ]\n");
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "S", "n"), ConfigWriteOutcome::Added);
  EXPECT_EQ(Read(), "  [S]\nx\n[Sx]\ny\n[ ]\n[S]\nn\n");
  EXPECT_TRUE(IsSectionHeader("[ s ]", "S"));
  EXPECT_FALSE(IsSectionHeader("[", "S"));
  EXPECT_FALSE(IsSectionHeader("[S", "S"));
}

TEST_F(ConfigRewrite, LinesLongerThan4095CharactersAreCut) {
  const std::string longLine(5000, 'q');
  // The 905 characters past the limit are dropped rather than carried over to a new line, and the
  // header after them is still found.
  Write("[A]\n" + longLine + "\n[B]\n");
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "B", "b"), ConfigWriteOutcome::Replaced);
  EXPECT_EQ(Read(), "[A]\n" + longLine.substr(0, 4095) + "\n[B]\nb\n");
}

TEST_F(ConfigRewrite, FailuresLeaveTheFileAsItWasAndSaySo) {
  // No Write comes first, so there is no file to open, and the failed call must not create one.
  EXPECT_EQ(WriteSectionIntoConfig(m_path, "S", "n"), ConfigWriteOutcome::CannotOpen);
  EXPECT_FALSE(std::filesystem::exists(m_path));
  EXPECT_EQ(ConfigWriteMessage(ConfigWriteOutcome::CannotOpen, "S", m_path), "Cannot open file " + m_path);

  // A folder can be opened but not replaced.
  const std::string folder = m_folder / "sub";
  std::filesystem::create_directory(folder);
  EXPECT_EQ(WriteSectionIntoConfig(folder, "S", "n"), ConfigWriteOutcome::CannotOpenTemp);
  EXPECT_EQ(ConfigWriteMessage(ConfigWriteOutcome::CannotOpenTemp, "S", "/cfg/gen.cfg"), "Cannot open temp file /cfg/cfgwrite.tmp");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // Only the folder made above is left, so the failed call leaves no temp file behind.
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"sub"});

  EXPECT_EQ(ConfigWriteMessage(ConfigWriteOutcome::Replaced, "Header", "/cfg/gen.cfg"),
            "Section Header Replaced in file /cfg/gen.cfg");
  EXPECT_EQ(ConfigWriteMessage(ConfigWriteOutcome::Added, "Header", "/cfg/gen.cfg"), "Section Header Added to file /cfg/gen.cfg");
  EXPECT_EQ(ConfigWriteMessage(ConfigWriteOutcome::CannotWrite, "Header", "/cfg/gen.cfg"), "Cannot write file /cfg/gen.cfg");
}

}  // namespace
