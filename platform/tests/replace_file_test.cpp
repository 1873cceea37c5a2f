/*
 * Tests ReplacementFile, which gathers new contents apart from the target and swaps them in on
 * Commit. The normal path is Open, writes through File(), then Commit; a Discard or the destructor
 * in place of the commit keeps the old bytes and removes the temporary. The checks look at the
 * target's bytes and at the names in the folder, where a leftover temporary would show.
 */
#include "platform/replace_file.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace {

// True when a replacement of the target can be opened; it is discarded again.
bool Opens(const std::string& target) {
  ReplacementFile file;
  return file.Open(target.c_str());
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(target_, "old bytes"); }

  // Must stay ahead of target_, which is built from it: members are initialised in the order of
  // their declaration.
  TempFolder folder_;
  const std::string target_ = folder_ / "CONTRACT.CON";
};

TEST_F(ReplaceFileTest, CommittedWriteReplacesTheTarget) {
  ReplacementFile file;
  ASSERT_TRUE(file.Open(target_.c_str()));
  std::fputs("new bytes", file.File());
  EXPECT_EQ(ReadBytes(target_), "old bytes");  // untouched until the commit
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(file.File(), nullptr);
  EXPECT_EQ(ReadBytes(target_), "new bytes");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});
}

TEST_F(ReplaceFileTest, AbandonedWriteLeavesTheTargetAndNoTemporary) {
  {
    ReplacementFile file;
    ASSERT_TRUE(file.Open(target_.c_str()));
    std::fputs("half", file.File());
  }  // not committed: discarded here
  EXPECT_EQ(ReadBytes(target_), "old bytes");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});

  ReplacementFile file;
  ASSERT_TRUE(file.Open(target_.c_str()));
  std::fputs("half", file.File());
  file.Discard();
  // After a discard there is nothing to apply, so the commit returns false and leaves the target
  // alone.
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadBytes(target_), "old bytes");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});
}

TEST_F(ReplaceFileTest, MovedReplacementIsCommittedOnceAndDiscardedOnce) {
  ReplacementFile first;
  ASSERT_TRUE(first.Open(target_.c_str()));
  std::fputs("moved", first.File());
  ReplacementFile second = std::move(first);
  // The move took the open replacement along, so the source has nothing left to commit.
  EXPECT_FALSE(first.Commit());
  EXPECT_TRUE(second.Commit());
  EXPECT_EQ(ReadBytes(target_), "moved");

  ReplacementFile abandoned;
  ASSERT_TRUE(abandoned.Open(target_.c_str()));
  ASSERT_TRUE(second.Open((folder_ / "OTHER.CON").c_str()));
  second = std::move(abandoned);  // the open OTHER.CON replacement is discarded
  // By now second holds the CONTRACT.CON replacement taken from abandoned; discarding it leaves
  // one name in the folder.
  second.Discard();
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"CONTRACT.CON"});
}

TEST_F(ReplaceFileTest, MissingFolderOrNameFails) {
  ReplacementFile file;
  EXPECT_FALSE(file.Open((folder_ / "absent/X.CON").c_str()));
  EXPECT_FALSE(file.Open((target_ + "/X.CON").c_str()));  // a file where a folder should be
  EXPECT_FALSE(file.Open(""));
  EXPECT_FALSE(file.Open(nullptr));
  EXPECT_FALSE(file.Commit());
}

// Failing at Open tells the caller before anything is written. The empty folder is tried beside
// the filled one because a plain remove call could delete it, and the link because its own type
// differs from that of the folder it leads to.
TEST_F(ReplaceFileTest, TargetThatIsNoRegularFileFailsAtOpen) {
  const std::string busy = folder_ / "BUSY.CON";
  std::filesystem::create_directory(busy);
  const std::string empty = folder_ / "EMPTY.CON";
  std::filesystem::create_directory(empty);
  const std::string link = folder_ / "LINK.CON";
  std::filesystem::create_directory_symlink(busy, link);
  WriteBytes(busy + "/inside", "x");
  for (const std::string& target : {busy, empty, link, busy + "/", std::string("/dev/null")})
    EXPECT_FALSE(Opens(target)) << target;
  EXPECT_TRUE(std::filesystem::is_directory(busy));
  EXPECT_TRUE(std::filesystem::is_directory(empty));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"BUSY.CON", "CONTRACT.CON", "EMPTY.CON", "LINK.CON"}));
}

// Root may write anything, so the test takes the part of an ordinary user in a child process.
bool OpensAsOrdinaryUser(const std::string& target) {
  if (::geteuid() != 0) return Opens(target);
  // A process that gives up root this way cannot take it back, so the switch happens in a child.
  // The child leaves through _exit, which skips the exit handlers and stream buffers inherited
  // from the test program.
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, since after setuid the process would lack the right to change it.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(Opens(target) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only exit code 1 means that the target opened; 0, the 2 of a failed switch, and death by a
  // signal all give false. The NEW.CON check expects true and so catches a child that never
  // managed to switch.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(ReplaceFileTest, ReadOnlyTargetInAWritableFolderIsLeftAlone) {
  // The child runs as another user and needs write access to the folder; with that given, the
  // refusal tested below stems from the target's own read-only mode.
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
