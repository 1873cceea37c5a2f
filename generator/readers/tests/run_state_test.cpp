/*
 * Pins down where progress text, warnings and fatal errors end up, with and without an open log,
 * and how a contract ID becomes a .CON file name. The log is the global g_fpLog, which OpenLogFile
 * sets and CloseLogFile puts back to null. Ordinary output is caught by gtest's capture of
 * standard output, while the fatal paths run in a child process whose exit code and standard error
 * are matched.
 */
#include "generator/readers/run_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "contract/helpers/fatal_error.h"
#include "generator/readers/con_file_name.h"
#include "testsupport/temp_folder.h"

namespace {

// Closes whatever log a test opened, so that no test leaks its log into the next.
class RunStateTest : public ::testing::Test {
 protected:
  // This body runs before m_folder is destroyed, so the log is closed while its folder still
  // exists. CloseLogFile must accept a null g_fpLog, as some tests open no log or have closed it
  // already.
  ~RunStateTest() override { CloseLogFile(); }
  TempFolder m_folder;
};

TEST_F(RunStateTest, ProgressGoesToStandardOutputWithoutALog) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(LogPrint("%d Contracts processed.", 3), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "3 Contracts processed.");
}

TEST_F(RunStateTest, WithALogProgressGoesOnlyToTheLogAndWarningsNever) {
  const std::string log = m_folder / "run.log";
  OpenLogFile(log.c_str());
  ASSERT_NE(g_fpLog, nullptr);
  testing::internal::CaptureStdout();
  LogPrint("Writing Contract File : %s\n", "A.CON");
  // ReportWarning adds the prefix and the line end itself; LogPrint adds neither, so its format
  // carries its own "\n".
  ReportWarning("Section '%s' redefinition", "Totals");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: Section 'Totals' redefinition\n");
  CloseLogFile();
  EXPECT_EQ(g_fpLog, nullptr);
  EXPECT_EQ(ReadBytes(log), "Writing Contract File : A.CON\n");
}

TEST_F(RunStateTest, ALogThatCannotBeOpenedLeavesOutputOnTheConsoleSilently) {
  for (const std::string& path : {m_folder / "missing/folder/run.log", std::string()}) {
    // Capturing starts before the open, so a message about the failure would show up next to
    // "Done.".
    testing::internal::CaptureStdout();
    OpenLogFile(path.c_str());
    EXPECT_EQ(g_fpLog, nullptr);
    LogPrint("Done.\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Done.\n") << path;
  }
  OpenLogFile(nullptr);
  EXPECT_EQ(g_fpLog, nullptr);
}

using RunStateDeathTest = RunStateTest;

// The death tests run LogFatal as a program would and read standard error, so standard output is
// pointed at it in the dying process.
TEST_F(RunStateDeathTest, LogFatalWithoutALogPrintsTheWholeErrorLine) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::exit(RunProgramMain([] {
          LogFatal("Cannot open %s", "x.csv");
          return 0;
        }));
      },
      ::testing::ExitedWithCode(1), "^Error: Cannot open x.csv\n$");
}

TEST_F(RunStateDeathTest, LogFatalWithALogPutsOnlyTheMessageInTheLog) {
  const std::string log = m_folder / "fatal.log";
  // The log is opened in the child only. std::exit does not destroy the fixture there, so the
  // folder and the log remain for the parent to read.
  EXPECT_EXIT(
      {
        OpenLogFile(log.c_str());
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::exit(RunProgramMain([] {
          LogFatal("Cannot open %s", "x.csv");
          return 0;
        }));
      },
      ::testing::ExitedWithCode(1), "^Error: \n$");
  EXPECT_EQ(ReadBytes(log), "Cannot open x.csv");
}

TEST(MakeConFileName, ReplacesEveryCharacterThatIsNoLetterDigitOrUnderscore) {
  const struct {
    const char* id;
    const char* name;
  } cases[] = {
      {"96-1234/A", "96_1234_A.CON"}, {"", ".CON"}, {nullptr, ".CON"}, {"ab_C9", "ab_C9.CON"},
      {"a b.\\\xe9", "a_b___.CON"},  // an 8-bit byte is no ASCII letter
  };
  for (const auto& c : cases) {
    char name[kRunFileNameSize] = "old";
    EXPECT_EQ(MakeConFileName(name, c.id), 0);
    EXPECT_STREQ(name, c.name) << (c.id != nullptr ? c.id : "(null)");
  }
}

TEST(MakeConFileName, ATooLongIdIsCutSoThatTheExtensionStaysAndWarns) {
  const std::string id(300, '7');
  testing::internal::CaptureStdout();
  MakeConFileName(g_szConFileName, id.c_str());
  const std::string output = testing::internal::GetCapturedStdout();
  // 251 digits, the 4 characters of ".CON" and the ending null fill 256 bytes.
  EXPECT_EQ(std::string(g_szConFileName), std::string(251, '7') + ".CON");
  EXPECT_EQ(output.rfind("Warning: ", 0), 0u) << output;
  // The warning quotes the ID uncut, all 300 digits of it.
  EXPECT_NE(output.find(id), std::string::npos) << output;

  // An ID that just fits is not cut.
  testing::internal::CaptureStdout();
  MakeConFileName(g_szConFileName, std::string(251, 'x').c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(std::string(g_szConFileName), std::string(251, 'x') + ".CON");
}

}  // namespace
