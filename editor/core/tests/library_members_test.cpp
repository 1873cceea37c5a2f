// Library archive members offered and extracted by the open command.
#include "editor/core/library_members.h"

#include "contract/lists/library_archive.h"
#include "testsupport/library_archive_builder.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;
using namespace library_fixture;

// Only an ending of .zvl counts, in upper, lower or mixed case. A folder called "/bids.zvl" does
// not make its files libraries, and a bare "zvl" without the dot is refused too.
TEST(IsLibraryPath, TheExtensionInAnyCase) {
  const std::pair<const char*, bool> cases[] = {{"/bids/March.zvl", true},  {"/bids/March.ZvL", true},
                                                {"/bids/March.zvt", false}, {"/bids.zvl/March", false},
                                                {"zvl", false},             {"/bids/March.zvl.con", false}};
  for (const auto& [pszPath, bLibrary] : cases) EXPECT_EQ(IsLibraryPath(pszPath), bLibrary) << pszPath;
}

TEST(LibraryMembers, MatchingMembersInArchiveOrderAndNoneForAnUnreadableArchive) {
  TempFolder folder;
  // "read.me" fails the pattern and drops out. The rest keep the archive's order and their own
  // spelling, so b.zvt comes before A.ZVT although sorting would swap them.
  folder.Write("lib.zvl", Archive({{"b.zvt", Text("1")}, {"read.me", Text("2")}, {"A.ZVT", Text("3")}}));
  EXPECT_EQ(ListLibraryMembers(folder / "lib.zvl", kLibraryMemberPattern), (std::vector<std::string>{"b.zvt", "A.ZVT"}));
  folder.Write("bad.zvl", Text("not an archive at all, thirty bytes or more"));
  // A file that holds no archive gives the same empty list as a file that is missing, so callers
  // cannot tell the two apart from the result.
  EXPECT_TRUE(ListLibraryMembers(folder / "bad.zvl", kLibraryMemberPattern).empty());
  EXPECT_TRUE(ListLibraryMembers(folder / "missing.zvl", kLibraryMemberPattern).empty());
}

TEST(LibraryMembers, ExtractionTakesTheExactNameOnly) {
  TempFolder folder;
  // Taken as a wildcard, "b*.zvt" would also match b1.zvt, which stands first in the archive, and
  // "one" would be extracted instead of "star".
  folder.Write("lib.zvl", Archive({{"b1.zvt", Text("one")}, {"b*.zvt", Text("star")}, {"../up.zvt", Text("x")}}));
  EXPECT_EQ(ExtractLibraryMember(folder / "lib.zvl", "b*.zvt"), kLibraryOk);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"b*.zvt", "lib.zvl"}));
  EXPECT_EQ(folder.Read("b*.zvt"), Text("star"));
  // Case counts here, unlike in the listing above, where A.ZVT matched the pattern.
  EXPECT_EQ(ExtractLibraryMember(folder / "lib.zvl", "B1.ZVT"), kLibraryNoMatch);
  // The member exists, so the status is not kLibraryNoMatch: a name leading out of the archive's
  // folder fails when the file is to be created.
  EXPECT_EQ(ExtractLibraryMember(folder / "lib.zvl", "../up.zvt"), kLibraryCannotCreate);
  EXPECT_EQ(ExtractLibraryMember(folder / "missing.zvl", "b1.zvt"), kLibraryCannotOpen);
  // The path is worked out beside the archive without the file having to exist; b1.zvt was not
  // extracted in this test.
  EXPECT_EQ(LibraryMemberPath(folder / "lib.zvl", "b1.zvt"), folder / "b1.zvt");
}

TEST(LibraryMembers, TheDialogsMessagesForEachStatus) {
  const std::pair<int, const char*> cases[] = {{1, "Can't open ZVL library"}, {2, "Error Reading Library"},
                                               {3, "No Matching Files Found"}, {4, "Can't Extract File"},
                                               {9, "Unknown Error"}};
  for (const auto& [nStatus, pszText] : cases) EXPECT_STREQ(ExtractErrorText(nStatus), pszText);
}

}  // namespace
