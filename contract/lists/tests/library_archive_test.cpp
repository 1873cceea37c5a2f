/*
 * Builds archives in memory, writes them into a temporary folder, and reads them back in two ways:
 * entry by entry through LibraryOpen and LibraryNextEntry, and in one call through
 * ExtractFromLibrary. Members are extracted into the folder that holds the archive, so its list of
 * names shows exactly what a call wrote, with the archive itself always among them. Bad archives
 * are mostly good ones with one byte changed.
 */
#include "contract/lists/library_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/library_archive_builder.h"
#include "testsupport/temp_folder.h"

namespace {

using namespace library_fixture;

class LibraryArchiveTest : public ::testing::Test {
 protected:
  int Extract(const Bytes& archive, const char* pszPatterns) {
    m_folder.Write("lib.zvl", archive);
    return ExtractFromLibrary(m_folder.Path("lib.zvl").c_str(), pszPatterns);
  }
  std::vector<std::string> Names() const { return m_folder.Names(); }

  TempFolder m_folder;
};

const std::vector<Member> kThree = {
    {"A.ZVT", Text("first bid")}, {"b.txt", Text("notes")}, {"c.zvt", Text("third bid")}};

TEST_F(LibraryArchiveTest, ReadsHeaderAndEntries) {
  m_folder.Write("lib.zvl", Archive(kThree));
  LibraryFile* pLibrary = LibraryOpen(m_folder.Path("lib.zvl").c_str());
  ASSERT_NE(pLibrary, nullptr);
  EXPECT_EQ(pLibrary->m_wEntryCount, 3);
  EXPECT_EQ(pLibrary->m_wVersion, 101);
  EXPECT_STREQ(pLibrary->m_comment.get(), "bids of the March letting");
  std::vector<std::string> names;
  LibraryEntry* pEntry = nullptr;
  // Each call is given the previous entry, and null asks for the first one. With true as the last
  // argument the loop frees nothing itself and uses an entry only until the next call; the test
  // below passes false and owns its entries through handles.
  while ((pEntry = LibraryNextEntry(pLibrary, pEntry, true)) != nullptr) {
    names.push_back(pEntry->m_szName);
    EXPECT_STREQ(pEntry->m_szText2, "second text");
    EXPECT_EQ(pEntry->m_dwTimeStamp, 0x12345678u);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A.ZVT", "b.txt", "c.zvt"}));
  // The FILE pointer is a field of the library object, so it has to be closed before LibraryFree
  // takes the object away.
  std::fclose(pLibrary->m_pFile);
  LibraryFree(pLibrary);
}

TEST_F(LibraryArchiveTest, EntriesKeptByTheCallerStayValid) {
  m_folder.Write("lib.zvl", Archive(kThree));
  const LibraryHandle library(LibraryOpen(m_folder.Path("lib.zvl").c_str()));
  ASSERT_NE(library, nullptr);
  // Declared after library, so the entries are destroyed first, while the object their m_pLibrary
  // points to still exists.
  std::vector<LibraryEntryHandle> entries;
  entries.emplace_back(LibraryNextEntry(library.get(), nullptr, false));
  while (entries.back() != nullptr)
    entries.emplace_back(LibraryNextEntry(library.get(), entries.back().get(), false));
  ASSERT_EQ(entries.size(), 4u);  // three members, then the end
  EXPECT_STREQ(entries[0]->m_szName, "A.ZVT");
  EXPECT_STREQ(entries[2]->m_szName, "c.zvt");
  EXPECT_EQ(entries[1]->m_dwSize, 5u);
  EXPECT_EQ(entries[1]->m_pLibrary, library.get());
}

TEST_F(LibraryArchiveTest, ExtractsEveryMatchingMember) {
  // Matching ignores case, so *.zvt also takes A.ZVT, and the written file keeps the member's own
  // spelling.
  EXPECT_EQ(Extract(Archive(kThree), "*.zvt"), kLibraryOk);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.ZVT", "c.zvt", "lib.zvl"}));
  EXPECT_EQ(m_folder.Read("A.ZVT"), Text("first bid"));
  EXPECT_EQ(m_folder.Read("c.zvt"), Text("third bid"));
}

TEST_F(LibraryArchiveTest, NoMatchWritesNothing) {
  // The semicolon separates two patterns, and neither fits one of the three names.
  EXPECT_EQ(Extract(Archive(kThree), "*.con;x*"), kLibraryNoMatch);
  EXPECT_EQ(Names(), std::vector<std::string>{"lib.zvl"});
}

TEST_F(LibraryArchiveTest, EmptyAndLargeMembersAreCopiedExactly) {
  Bytes large(10000);
  // Since 31 * 256 is a multiple of 256, i * 31 alone would repeat every 256 bytes. Adding i / 256
  // shifts each run by one: byte 0 is 0, byte 256 is 1. A piece copied twice or out of place
  // therefore shows.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
  // Longer than the empty member, so old bytes would remain if extraction did not cut the existing
  // file to zero.
  m_folder.Write("empty.zvt", Text("an older file of the same name"));
  EXPECT_EQ(Extract(Archive({{"empty.zvt", {}}, {"large.zvt", large}}), "*"), kLibraryOk);
  EXPECT_EQ(m_folder.Read("empty.zvt"), Bytes{});
  EXPECT_EQ(m_folder.Read("large.zvt"), large);
}

TEST_F(LibraryArchiveTest, RefusesFilesThatAreNotArchives) {
  Bytes wrongHeader = Archive(kThree);
  wrongHeader[11] = 'X';
  const Bytes shortFile(kLibraryHeaderText, kLibraryHeaderText + 29);
  Bytes firstEntryPastEnd = Archive(kThree);
  firstEntryPastEnd[33] = 0x7F;
  for (const Bytes& file : {wrongHeader, shortFile, firstEntryPastEnd}) {
    m_folder.Write("bad.zvl", file);
    EXPECT_EQ(LibraryOpen(m_folder.Path("bad.zvl").c_str()), nullptr);
    EXPECT_EQ(ExtractFromLibrary(m_folder.Path("bad.zvl").c_str(), "*"), kLibraryCannotOpen);
  }
  EXPECT_EQ(ExtractFromLibrary(m_folder.Path("missing.zvl").c_str(), "*"), kLibraryCannotOpen);
}

TEST_F(LibraryArchiveTest, MissingEntryGivesReadErrorAfterTheEarlierMembers) {
  // Five entries are announced but three follow. The error comes only when the fourth is looked
  // for, and the members already written stay.
  EXPECT_EQ(Extract(Archive(kThree, 5), "*.zvt"), kLibraryReadError);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.ZVT", "c.zvt", "lib.zvl"}));
}

TEST_F(LibraryArchiveTest, BadEntriesGiveReadErrorAndNoFile) {
  Bytes badDataMark = Archive({{"a.zvt", Text("data")}});
  badDataMark[badDataMark.size() - 5] = 'X';  // the data block's "GNU!"
  Bytes badEntryMark = Archive({{"a.zvt", Text("data")}});
  // An archive without members ends where the first entry would begin, so its size is the offset
  // of that entry.
  badEntryMark[Archive({}).size()] = 'g';
  Bytes sizePastEnd = Archive({{"a.zvt", Text("data")}});
  sizePastEnd[Archive({}).size() + 12] = 5;  // one byte more than there is
  const Bytes nameTooLong = Archive({{std::string(256, 'n'), Text("data")}});
  for (const Bytes* pFile : std::vector<const Bytes*>{&badDataMark, &badEntryMark, &sizePastEnd, &nameTooLong}) {
    EXPECT_EQ(Extract(*pFile, "*"), kLibraryReadError);
    EXPECT_EQ(Names(), std::vector<std::string>{"lib.zvl"});
  }
  m_folder.Write("lib.zvl", badDataMark);
  LibraryFile* pLibrary = LibraryOpen(m_folder.Path("lib.zvl").c_str());
  ASSERT_NE(pLibrary, nullptr);
  // Null is also what the normal end of the list gives; the status of ExtractFromLibrary is what
  // tells the two apart.
  EXPECT_EQ(LibraryNextEntry(pLibrary, nullptr, true), nullptr);
  std::fclose(pLibrary->m_pFile);
  LibraryFree(pLibrary);
}

TEST_F(LibraryArchiveTest, LongestNameAndLongCommentStillRead) {
  // One character less than the refused name in the test above, so the two together fix the limit
  // at 255.
  const std::string name(255, 'n');
  EXPECT_EQ(Extract(Archive({{name, Text("data")}}, -1, std::string(5000, 'c')), "*"), kLibraryOk);
  EXPECT_EQ(m_folder.Read(name), Text("data"));
}

TEST_F(LibraryArchiveTest, NamesThatLeaveTheFolderAreRefused) {
  for (const char* pszName :
       {"../evil.zvt", "sub/evil.zvt", "sub\\evil.zvt", "/tmp/evil.zvt", "C:evil.zvt", "..", "."}) {
    EXPECT_EQ(Extract(Archive({{pszName, Text("x")}}), "*"), kLibraryCannotCreate) << pszName;
    EXPECT_EQ(Names(), std::vector<std::string>{"lib.zvl"}) << pszName;
  }
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path("../evil.zvt")));
}

}  // namespace
