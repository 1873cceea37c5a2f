/*
 * Exercises the list of check messages through its free functions. No call takes a list handle, so
 * the entries and counts are state shared between tests: the fixture starts each test with a
 * collecting reset and frees the list afterwards. The tests add messages, then read them back as
 * an array of entry pointers ended by a null, and compare the separate error and warning counts.
 */
#include "contract/checks/error_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ErrorListTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorList(true); }
  void TearDown() override { FreeErrorList(); }
};

TEST_F(ErrorListTest, StoresEntriesWithTheirFieldsAndANullAfterThem) {
  AddError(kSeverityError, 4, 20, "%s #%d", "Row", 5);
  AddError(kSeverityWarning, 7, 5, "plain");
  int count = -1;
  ErrorEntry* const* list = GetErrorList(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[0]->wSeverity, 2);
  EXPECT_EQ(list[0]->wRow, 4);
  EXPECT_EQ(list[0]->wCode, 20);
  EXPECT_STREQ(list[0]->pszText, "Row #5");
  EXPECT_EQ(list[1]->wSeverity, 1);
  EXPECT_STREQ(list[1]->pszText, "plain");
  EXPECT_EQ(list[2], nullptr);
  int errors = -1;
  int warnings = -1;
  EXPECT_EQ(GetErrorCounts(&errors, &warnings), 2);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(GetErrorCounts(nullptr, nullptr), 2);
}

TEST_F(ErrorListTest, TextsAreCutAt120Characters) {
  const std::string exact(120, 'x');
  // The cut falls just after the first z: 119 y's plus one z make 120 characters, and the other
  // z's and all the w's are dropped.
  const std::string longer = std::string(119, 'y') + "zzzz" + std::string(5000, 'w');
  AddError(kSeverityError, 0, 20, "%s", exact.c_str());
  AddError(kSeverityError, 0, 20, "%s", longer.c_str());
  ErrorEntry* const* list = GetErrorList(nullptr);
  EXPECT_EQ(std::string(list[0]->pszText), exact);
  EXPECT_EQ(std::string(list[1]->pszText), std::string(119, 'y') + "z");
}

TEST_F(ErrorListTest, KeepsAtMost8999EntriesTheLastBeingTheMarker) {
  for (int i = 0; i < 9500; ++i) {
    AddError(i % 4 == 0 ? kSeverityWarning : kSeverityError, i % 100, 20, "message %d", i + 1);
  }
  int count = 0;
  ErrorEntry* const* list = GetErrorList(&count);
  ASSERT_EQ(count, 8999);
  // Messages are numbered from 1, so index 8997 holds the 8998th; the next slot goes to the
  // marker.
  EXPECT_STREQ(list[8997]->pszText, "message 8998");
  const ErrorEntry* marker = list[8998];
  EXPECT_STREQ(marker->pszText, "       <******** MORE ERRORS ********>");
  EXPECT_EQ(marker->wSeverity, 0);
  EXPECT_EQ(marker->wRow, 0);
  EXPECT_EQ(marker->wCode, 0);
  EXPECT_EQ(list[8999], nullptr);
  int errors = 0;
  int warnings = 0;
  EXPECT_EQ(GetErrorCounts(&errors, &warnings), 8999);
  // Severity counts go on past the storage limit: every fourth of 9500 calls is a warning, 2375 in
  // all, and 7125 are errors, while the return value stays at the 8999 stored entries.
  EXPECT_EQ(warnings, 2375);
  EXPECT_EQ(errors, 7125);
}

TEST_F(ErrorListTest, ResetWithoutCollectionCountsAfreshAndKeepsTheStoredEntries) {
  AddError(kSeverityError, 0, 20, "kept");
  ResetErrorList(false);
  AddError(kSeverityError, 0, 20, "dropped");
  AddError(kSeverityWarning, 0, 20, "dropped");
  AddError(kSeverityWarning, 0, 20, "dropped");
  int count = 0;
  ErrorEntry* const* list = GetErrorList(&count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(list[0]->pszText, "kept");
  int errors = 0;
  int warnings = 0;
  GetErrorCounts(&errors, &warnings);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 2);

  // A collecting reset releases the old entries (the leak checker sees any left behind).
  ResetErrorList(true);
  EXPECT_EQ(GetErrorCounts(&errors, &warnings), 0);
  EXPECT_EQ(errors, 0);
  // An empty list still gives an array that can be read, with the null in its first place.
  EXPECT_EQ(GetErrorList(nullptr)[0], nullptr);
  AddError(kSeverityError, 0, 20, "new");
  FreeErrorList();
  EXPECT_EQ(GetErrorCounts(nullptr, nullptr), 0);
  EXPECT_EQ(GetErrorList(&count)[0], nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
