#include "platform/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("replace_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    target_ = (folder_ / "CONTRACT.CON").string();
    std::ofstream(target_, std::ios::binary) << "old bytes";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Read() const {
    std::ifstream in(target_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
  std::string target_;
};

TEST_F(ReplaceFileTest, KeptWriteReplacesTheTarget) {
  ReplacementFile file;
  ASSERT_TRUE(OpenReplacement(file, target_.c_str()));
  std::fputs("new bytes", file.pFile);
  EXPECT_EQ(Read(), "old bytes");  // untouched until the close
  EXPECT_TRUE(CloseReplacement(file, true));
  EXPECT_EQ(Read(), "new bytes");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ReplaceFileTest, AbandonedWriteLeavesTheTargetAndNoTemporary) {
  ReplacementFile file;
  ASSERT_TRUE(OpenReplacement(file, target_.c_str()));
  std::fputs("half", file.pFile);
  EXPECT_FALSE(CloseReplacement(file, false));
  EXPECT_EQ(Read(), "old bytes");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ReplaceFileTest, MissingFolderOrNameFails) {
  ReplacementFile file;
  EXPECT_FALSE(OpenReplacement(file, (folder_ / "absent" / "X.CON").string().c_str()));
  EXPECT_FALSE(OpenReplacement(file, ""));
  EXPECT_FALSE(OpenReplacement(file, nullptr));
  EXPECT_FALSE(CloseReplacement(file, true));
}

}  // namespace
