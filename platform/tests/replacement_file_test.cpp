/*
 * Tests CReplacementFile, whose new contents are written through a raw descriptor: Create names
 * the target, bytes go to Descriptor(), and Commit puts them in place. Until then they sit in a
 * second entry of the target's folder, so the tests count entries as well as read the target.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs the string's own buffer, and
    // pattern holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "replace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string Content(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Put(const CReplacementFile& file, const std::string& text) {
    // write may take fewer bytes than asked, so the count is compared too. A failed ASSERT leaves
    // just this helper, not the calling test.
    ASSERT_EQ(::write(file.Descriptor(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path folder;
};

TEST_F(ReplacementFileTest, TargetChangesOnlyOnCommit) {
  const fs::path target = folder / "a.txt";
  std::ofstream(target) << "old";
  {
    CReplacementFile file;
    ASSERT_TRUE(file.Create(target.c_str()));
    Put(file, "new");
    EXPECT_EQ(Content(target), "old");
    // The two entries are the untouched target and the pending file beside it.
    EXPECT_EQ(EntryCount(), 2u);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(file.Descriptor(), -1);
  }
  EXPECT_EQ(Content(target), "new");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ReplacementFileTest, DroppedReplacementLeavesNothingBehind) {
  const fs::path target = folder / "a.txt";
  std::ofstream(target) << "old";
  {
    CReplacementFile file;
    ASSERT_TRUE(file.Create(target.c_str()));
    Put(file, "new");
  }
  EXPECT_EQ(Content(target), "old");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ReplacementFileTest, LinkStaysAndItsTargetIsReplaced) {
  const fs::path real = folder / "real.txt";
  const fs::path link = folder / "link.txt";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  CReplacementFile file;
  ASSERT_TRUE(file.Create(link.c_str()));
  Put(file, "new");
  ASSERT_TRUE(file.Commit());
  // Renaming onto the link's own name would turn it into a plain file, so the link has to be
  // followed before the replacement is made.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Content(real), "new");
}

TEST_F(ReplacementFileTest, NoFolderOrNoNameCannotBeCreated) {
  CReplacementFile file;
  EXPECT_FALSE(file.Create((folder / "missing" / "a.txt").c_str()));
  EXPECT_FALSE(file.Create(""));
  EXPECT_FALSE(file.Create(nullptr));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(EntryCount(), 0u);
}

}  // namespace
