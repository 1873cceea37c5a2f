/*
 * Tests WriteFileAtomically, which replaces a whole file in one call and returns false on failure.
 * A success keeps the target's permissions and a failure keeps its old contents. The entry counts
 * of 1 show that neither leaves a temporary in the folder.
 */
#include "platform/replace_file.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int EntryCount(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(WriteFileAtomically, CreatesAndReplacesKeepingPermissions) {
  TempFolder folder;
  const std::string path = folder / "a.ini";
  ASSERT_TRUE(WriteFileAtomically(path, "first\n"));
  EXPECT_EQ(ReadBytes(path), "first\n");

  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The explicit length carries the embedded zero byte: 6 letters, the zero and the newline make
  // 8. Without it the string would end at the zero.
  ASSERT_TRUE(WriteFileAtomically(path, std::string("second\0\n", 8)));
  EXPECT_EQ(ReadBytes(path), std::string("second\0\n", 8));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(WriteFileAtomically, FollowsASymbolicLink) {
  TempFolder folder;
  WriteBytes(folder / "real/target.ini", "old");
  fs::create_symlink(folder / "real/target.ini", folder / "link.ini");
  ASSERT_TRUE(WriteFileAtomically(folder / "link.ini", "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
  EXPECT_EQ(ReadBytes(folder / "real/target.ini"), "new");
}

TEST(WriteFileAtomically, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::string path = folder / "a.ini";
  WriteBytes(path, "old contents");

  // A file-size limit makes the write itself fail part way.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the limit raises SIGXFSZ, which by default ends the process; once ignored, the write
  // returns an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowering just the soft limit lets it be raised again later. The 1000 bytes written below
  // cannot fit in 16.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool bWritten = WriteFileAtomically(path, std::string(1000, 'x'));
  // The limit is lifted before the checks, since a failing one may itself have to write its
  // message to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(bWritten);
  EXPECT_EQ(ReadBytes(path), "old contents");
  EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(WriteFileAtomically, FailedReplaceOrMissingFolderFails) {
  TempFolder folder;
  WriteBytes(folder / "busy/inside", "x");  // a folder where the file should go
  EXPECT_FALSE(WriteFileAtomically(folder / "busy", "new"));
  EXPECT_TRUE(fs::is_directory(folder / "busy"));
  // The one entry is the folder itself, so the failed call left no temporary beside it.
  EXPECT_EQ(EntryCount(folder.Path()), 1);
  EXPECT_FALSE(WriteFileAtomically(folder / "missing/a.ini", "new"));
}

}  // namespace
