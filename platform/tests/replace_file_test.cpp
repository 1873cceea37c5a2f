#include "platform/replace_file.h"

#include "platform/tests/temp_folder.h"

#include <gtest/gtest.h>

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

}  // namespace
