/*
 * Checks a file lookup that ignores the case of the file name but not that of the folders. Each
 * case fills a temporary folder, asks for one name and compares the path that comes back. Names
 * that differ only in case must be able to exist side by side, so the tests need a case-sensitive
 * file system.
 */
#include "contract/helpers/find_file_no_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"

namespace {

// One lookup: what the folder holds, what is asked for and what should come back.
struct LookupCase {
  const char* pszLabel;
  std::vector<std::string> files;    // made in the folder (a name ending in '/' is a folder)
  std::string strAsked;              // relative to the folder
  std::string strFound;              // relative to the folder; empty: nothing found
};

// GoogleTest finds this overload through the argument's type and prints the label in place of the
// raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.pszLabel; }

class FindFileNoCaseTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindFileNoCaseTest, FindsTheOneFileOfThatName) {
  const LookupCase& c = GetParam();
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("sub"));
  for (const std::string& name : c.files) {
    // Names must not be empty, as back() needs a last character.
    if (name.back() == '/')
      std::filesystem::create_directories(folder.Path(name));
    else
      folder.Write(name, {'x'});
  }
  const std::string found = FindFileNoCase(folder.Prefix() + c.strAsked);
  // An empty result must stay empty, so the prefix is added only when a file is expected.
  EXPECT_EQ(found, c.strFound.empty() ? std::string() : folder.Prefix() + c.strFound);
}

// The labels become part of the test names, so they may hold only letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindFileNoCaseTest,
    ::testing::Values(
        LookupCase{"ExactNameWinsOverOtherCases", {"lists.txt", "LISTS.TXT"}, "lists.txt", "lists.txt"},
        LookupCase{"OneMatchInOtherCase", {"VENDOR.BIN", "other.bin"}, "vendor.bin", "VENDOR.BIN"},
        LookupCase{"TwoMatchesFindNothing", {"LISTS.TXT", "Lists.txt"}, "lists.txt", ""},
        LookupCase{"NoMatchFindsNothing", {"vendors.txt"}, "vendor.txt", ""},
        LookupCase{"FolderOfThatNameIsNoFile", {"LISTS.TXT/"}, "lists.txt", ""},
        LookupCase{"FolderNextToTheFileIsNoSecondMatch", {"LISTS/", "lists"}, "Lists", "lists"},
        LookupCase{"MatchInSubfolder", {"sub/Lists.Txt"}, "sub/LISTS.TXT", "sub/Lists.Txt"},
        LookupCase{"FoldersMustMatchExactly", {"sub/lists.txt"}, "SUB/lists.txt", ""},
        LookupCase{"BackslashSeparatesFolders", {"sub/lists.txt"}, "sub\\LISTS.txt", "sub/lists.txt"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.pszLabel); });

TEST(FindFileNoCase, BareNameIsLookedForInTheCurrentFolder) {
  TempFolder folder;
  folder.Write("Vendor.Txt", {'x'});
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Prefix());
  // The result has no folder in front, just as the question had none.
  EXPECT_EQ(FindFileNoCase("vendor.txt"), "Vendor.Txt");
  EXPECT_EQ(FindFileNoCase("Vendor.Txt"), "Vendor.Txt");
  EXPECT_EQ(FindFileNoCase("missing.txt"), "");
  EXPECT_EQ(FindFileNoCase(""), "");
  std::filesystem::current_path(previous);
}

}  // namespace
