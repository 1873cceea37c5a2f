/*
 * Checks the recent file list in memory and through a save and reload by way of the application
 * profile.
 */
#include "editor/core/recent_files.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using editor::AppProfile;
using editor::RecentFiles;

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostNine) {
  RecentFiles files;
  // Ten files leave 10 down to 2, as 1 drops off. Adding 5 again moves it to the front, and the
  // count stays nine.
  for (int i = 1; i <= 10; ++i) files.Add("/bids/" + std::to_string(i) + ".con");
  files.Add("/bids/5.con");
  ASSERT_EQ(files.Entries().size(), 9u);
  EXPECT_EQ(files.Entries()[0], "/bids/5.con");
  EXPECT_EQ(files.Entries()[1], "/bids/10.con");
  EXPECT_EQ(files.Entries()[8], "/bids/2.con");
  files.Remove(0);
  // An index past the end is ignored.
  files.Remove(42);
  EXPECT_EQ(files.Entries().size(), 8u);
  EXPECT_EQ(files.Entries()[0], "/bids/10.con");
}

TEST(RecentFiles, SavedListReadsBackAndShorterListsClearOldSlots) {
  TempUserFolders user;
  AppProfile profile;
  RecentFiles files;
  files.Add("/a.con");
  files.Add("/b.con");
  files.Save(profile);
  // Removes "/b.con", the newest. The second save must clear the second slot, which still holds
  // "/a.con" from the first.
  files.Remove(0);
  files.Save(profile);
  RecentFiles read;
  read.Load(profile);
  EXPECT_EQ(read.Entries(), std::vector<std::string>{"/a.con"});
}

}  // namespace
