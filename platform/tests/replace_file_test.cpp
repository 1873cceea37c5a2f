#include "platform/replace_file.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(target_, "old bytes"); }

  TempFolder folder_;
  const std::string target_ = folder_ / "CONTRACT.CON";
};

TEST_F(ReplaceFileTest, KeptWriteReplacesTheTarget) {
  ReplacementFile file;
  ASSERT_TRUE(OpenReplacement(file, target_.c_str()));
  std::fputs("new bytes", file.pFile);
  EXPECT_EQ(ReadBytes(target_), "old bytes");  // untouched until the close
  EXPECT_TRUE(CloseReplacement(file, true));
  EXPECT_EQ(ReadBytes(target_), "new bytes");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});
}

TEST_F(ReplaceFileTest, AbandonedWriteLeavesTheTargetAndNoTemporary) {
  ReplacementFile file;
  ASSERT_TRUE(OpenReplacement(file, target_.c_str()));
  std::fputs("half", file.pFile);
  EXPECT_FALSE(CloseReplacement(file, false));
  EXPECT_EQ(ReadBytes(target_), "old bytes");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});
}

TEST_F(ReplaceFileTest, MissingFolderOrNameFails) {
  ReplacementFile file;
  EXPECT_FALSE(OpenReplacement(file, (folder_ / "absent/X.CON").c_str()));
  EXPECT_FALSE(OpenReplacement(file, ""));
  EXPECT_FALSE(OpenReplacement(file, nullptr));
  EXPECT_FALSE(CloseReplacement(file, true));
}

// Root may write anything, so the test takes the part of an ordinary user in a child process.
bool OpensAsOrdinaryUser(const std::string& target) {
  if (::geteuid() != 0) {
    ReplacementFile file;
    const bool bOpened = OpenReplacement(file, target.c_str());
    if (bOpened) CloseReplacement(file, false);
    return bOpened;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ReplacementFile file;
    ::_exit(OpenReplacement(file, target.c_str()) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(ReplaceFileTest, ReadOnlyTargetInAWritableFolderIsLeftAlone) {
  std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(target_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  EXPECT_FALSE(OpensAsOrdinaryUser(target_));
  EXPECT_EQ(ReadBytes(target_), "old bytes");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});
  // A new file in the same folder can still be made.
  EXPECT_TRUE(OpensAsOrdinaryUser(folder_ / "NEW.CON"));
}

}  // namespace
