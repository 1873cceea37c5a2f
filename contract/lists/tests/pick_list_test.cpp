/*
 * Checks how a column's source text, such as "lists.txt:vendor", becomes a list of strings. The
 * file is looked for in the contract's folder, then the program's, then under its bare name, and
 * it is read as text or, with the extension .bin, as a compressed stream. Its records are split
 * into lists that the contract keeps, so a file is read once per contract, and the requested list
 * is sorted. The fixture points the contract path, the module path and the current folder, all
 * shared by the whole process, to temporary folders and resets them afterwards.
 */
#include "contract/lists/pick_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "contract/lists/contract_path.h"
#include "contract/lists/list_file_search.h"
#include "contract/lists/pack_file.h"
#include "contract/lists/pick_list_file.h"
#include "contract/helpers/string_helpers.h"
#include "testsupport/temp_folder.h"
#include "platform/module_path.h"

namespace {

using Texts = std::vector<std::string>;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A null list also gives an empty result, so tests that expect no list compare the pointer itself.
Texts TextsOf(const CSAStringArray* list) {
  Texts texts;
  if (list != nullptr) texts.assign(list->begin(), list->end());
  return texts;
}

// A compressed list file written by the stream writer: the count (the number of records unless
// given) and the NUL-terminated records.
void WriteBin(const std::string& path, const Texts& records, int nCount = -1) {
  ASSERT_EQ(PackFileInit(nullptr, 0, 4096), 1);
  PackFile* stream = PackFileOpen(path.c_str(), "wb", nullptr, 4096);
  ASSERT_NE(stream, nullptr);
  // A negative nCount means the true number of records; any other value is written as it is, so a
  // file can announce more than it holds.
  const auto count = static_cast<std::uint16_t>(nCount < 0 ? records.size() : nCount);
  // The count leads the data with its low byte first: 200 records give C8 00.
  std::string plain{static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
  for (const std::string& record : records) plain.append(record).push_back('\0');
  // The writer takes at most what its buffer has room for, so longer data needs several calls.
  for (std::size_t at = 0; at < plain.size();) {
    const std::size_t taken = PackBufferWrite(stream, plain.data() + at, plain.size() - at);
    ASSERT_GT(taken, 0u);
    at += taken;
  }
  ASSERT_TRUE(PackFileClose(stream));
}

// One folder each for the open contract, the program and the current folder.
class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previousFolder = std::filesystem::current_path();
    // A bare file name is opened relative to the current folder, so that folder must be a known
    // one as well.
    std::filesystem::current_path(m_current.Prefix());
    // The contract path names a file, and the lists are looked for in the folder part of it. The
    // file itself is never created here.
    ASSERT_TRUE(SetContractPath((m_contractFolder.Prefix() + "C0042.CON").c_str()));
    const std::string program = m_programFolder.Prefix() + "tessaly";
    // The lambda holds its own copy of the path, because the provider is called after SetUp has
    // returned.
    SetModulePathProvider([program] { return program; });
  }
  void TearDown() override {
    SetModulePathProvider({});
    SetContractPath(nullptr);
    // Runs before the members are destroyed, so the process has left the folder of m_current by
    // the time that object goes.
    std::filesystem::current_path(m_previousFolder);
  }

  // The column lives only for this call. The list that comes back is kept by m_contract, so tests
  // may hold the pointer and compare it later.
  CSAStringArray* Get(const char* pszSource, std::uint16_t wFlags = 0) {
    CFieldInfo column;
    ReplaceString(&column.pszListSource, pszSource);
    column.m_wFlags = wFlags;
    return GetPickList(&m_contract, &m_layer, &column, m_szError);
  }

  // Adds to the layer a column that can set the sort offset of a list. It is matched by its name,
  // not by its list source.
  CFieldInfo* AddColumn(const char* pszName, std::uint16_t wFlags, int iFirstColumn) {
    CFieldInfo* column = m_layer.m_Columns.AddNew();
    ReplaceString(&column->pszName, pszName);
    column->m_wFlags = wFlags;
    column->iFirstColumn = iFirstColumn;
    return column;
  }

  TempFolder m_contractFolder;
  TempFolder m_programFolder;
  TempFolder m_current;
  std::filesystem::path m_previousFolder;
  CContract m_contract;
  CWinMeta m_layer;
  // Filled in beforehand, so that an expected empty text proves the call cleared it.
  char m_szError[1024] = "left over";
};

TEST_F(PickListTest, TextFileRecordsAreKeyedByTheirFirstEightCharacters) {
  m_contractFolder.Write("lists.txt", Bytes("vendor  A1\r\n"
                                            "worktypeXYZ\r\n"
                                            "\tcolor  red \r\n"
                                            "vendor  \r\n"
                                            "vendor\r\n"));
  // A record of exactly 8 characters or fewer is a key with an empty value, which gives the two
  // empty texts in front of A1.
  EXPECT_EQ(TextsOf(Get("lists.txt:vendor")), (Texts{"", "", "A1"}));
  EXPECT_STREQ(m_szError, "");
  EXPECT_EQ(TextsOf(Get("lists.txt:worktype")), (Texts{"XYZ"}));
  // The key is trimmed, the value keeps its blanks.
  EXPECT_EQ(TextsOf(Get("lists.txt:color")), (Texts{"red "}));
}

TEST_F(PickListTest, TextFileSkipsCommentsBlankLinesAndLineEndCarriageReturns) {
  // A semicolon makes a comment even after leading blanks, all carriage returns at a line's end
  // are dropped, and the last line needs no line end.
  m_contractFolder.Write("lists.txt", Bytes("; vendor  X0\r\n"
                                            "  \t;vendor  X1\n"
                                            "\r\n"
                                            " \t \r\n"
                                            "\n"
                                            "vendor  C3\r\r\n"
                                            "vendor  B2\n"
                                            "vendor  A1"));
  EXPECT_EQ(TextsOf(Get("lists.txt:vendor")), (Texts{"A1", "B2", "C3"}));
}

TEST_F(PickListTest, BinFileRecordsReadLikeTextLines) {
  // The count of 6 includes the blank and the empty record: they are read but add nothing to a
  // list.
  WriteBin(m_contractFolder.Path("VENDOR.BIN"),
           {"vendor  B2\r", " \t ", "", "vendor  A1", "vendor", "worktypeXYZ"});
  EXPECT_EQ(TextsOf(Get("VENDOR.BIN:vendor")), (Texts{"", "A1", "B2"}));
  EXPECT_EQ(TextsOf(Get("VENDOR.BIN:worktype")), (Texts{"XYZ"}));
  EXPECT_STREQ(m_szError, "");
}

TEST_F(PickListTest, BinFileSpanningBlocksReadsWhole) {
  Texts records;
  Texts expected;
  // Each record takes 73 bytes with its NUL, so the 14602 bytes fill more than three blocks of
  // 4096 and records run across the borders. The numbers 1000 to 1199 have equal width, so sorting
  // keeps the file's order.
  for (int i = 0; i < 200; ++i) {
    const std::string value = std::to_string(1000 + i) + std::string(60, 'v');
    records.push_back("vendor  " + value);
    expected.push_back(value);
  }
  WriteBin(m_contractFolder.Path("vendor.Bin"), records);
  EXPECT_EQ(TextsOf(Get("vendor.Bin:vendor")), expected);
}

TEST_F(PickListTest, DamagedBinFileGivesItsStatusAndNoLists) {
  Texts records(200, "vendor  " + std::string(60, 'v'));
  const std::string path = m_contractFolder.Path("vendor.bin");
  WriteBin(path, records);
  // The second block's leading mark follows the first block: 8 bytes of framing and its c.
  std::vector<std::uint8_t> file = m_contractFolder.Read("vendor.bin");
  const std::size_t second = 8 + (file[2] | (file[3] << 8));
  ASSERT_LT(second + 1, file.size());
  // Clears the low byte of the mark 0x1248, so the first block still reads well and the failure
  // comes with part of the records already loaded.
  file[second] = 0;
  m_contractFolder.Write("vendor.bin", file);

  EXPECT_EQ(Get("vendor.bin:vendor"), nullptr);
  EXPECT_EQ(std::string(m_szError),
            "Cannot read the file '" + path + "': " + PackFileStatusText(kPackBadBlockMark));
  // The records before the damage must not turn up later as a list.
  EXPECT_EQ(m_contract.m_PickLists.GetCount(), 0);
  // The failed file counts as loaded: asking again neither reads it nor repeats the message.
  EXPECT_EQ(Get("vendor.bin:vendor"), nullptr);
  EXPECT_STREQ(m_szError, "");
}

TEST_F(PickListTest, BinFileWithFewerRecordsThanItsCountIsRefused) {
  struct Case {
    const char* pszLabel;
    Texts records;
    int nCount;
  };
  for (const Case& c : {Case{"count above records", {"vendor  A1", "vendor  B2"}, 3},
                        Case{"no count at all", {}, -2}}) {
    SCOPED_TRACE(c.pszLabel);
    // A new contract for each case, so nothing remembered from the case before can affect this
    // one.
    CContract contract;
    const std::string path = m_contractFolder.Path("cut.bin");
    if (c.nCount == -2) {
      m_contractFolder.Write("cut.bin", {0x79, 0x35});  // only the end mark
    } else {
      WriteBin(path, c.records, c.nCount);
    }
    // Called directly with the path, so the search for the file plays no part. Running out of data
    // before the count is met is an error even though the file ends in a proper end mark.
    EXPECT_EQ(LoadBinPickList(&contract, "vendor", m_szError, sizeof m_szError, path.c_str()), nullptr);
    EXPECT_EQ(std::string(m_szError),
              "Cannot read the file '" + path + "': " + PackFileStatusText(kPackEndOfData));
    EXPECT_EQ(contract.m_PickLists.GetCount(), 0);
  }
}

TEST_F(PickListTest, EmptyBinFileHoldsNoList) {
  WriteBin(m_contractFolder.Path("empty.bin"), {});
  // A count of 0 is valid, so unlike the short files above this gives no list and no message.
  EXPECT_EQ(Get("empty.bin:vendor"), nullptr);
  EXPECT_STREQ(m_szError, "");
}

TEST_F(PickListTest, FileIsReadOncePerContract) {
  WriteBin(m_contractFolder.Path("VENDOR.BIN"), {"vendor  A1"});
  CSAStringArray* first = Get("VENDOR.BIN:vendor");
  ASSERT_NE(first, nullptr);
  std::filesystem::remove(m_contractFolder.Path("VENDOR.BIN"));
  // The file is gone, so the same pointer can only come from the contract. The next line shows
  // that blanks around the list name do not matter.
  EXPECT_EQ(Get("VENDOR.BIN:vendor"), first);
  EXPECT_EQ(Get("VENDOR.BIN: vendor "), first);

  // A list the file does not hold is not looked for in it again, even once it is there.
  m_contractFolder.Write("lists.txt", Bytes("vendor  A1\n"));
  EXPECT_EQ(Get("lists.txt:worktype"), nullptr);
  EXPECT_STREQ(m_szError, "");
  m_contractFolder.Write("lists.txt", Bytes("worktypeXYZ\n"));
  EXPECT_EQ(Get("lists.txt:worktype"), nullptr);
  EXPECT_STREQ(m_szError, "");
}

TEST_F(PickListTest, SourceWithoutFileNameIsBothFileAndList) {
  m_contractFolder.Write("vendor", Bytes("vendor  A1\n"));
  // With nothing in front of the colon the text is not split, so the whole of ":ab" is the file
  // name and the key. The key is padded to 8 characters in the record.
  m_contractFolder.Write(":ab", Bytes(":ab     B2\n"));
  EXPECT_EQ(TextsOf(Get("vendor")), (Texts{"A1"}));
  EXPECT_EQ(TextsOf(Get(":ab")), (Texts{"B2"}));
}

TEST_F(PickListTest, MissingFileNamesTheBarePath) {
  EXPECT_EQ(Get("nolist.txt:vendor"), nullptr);
  // The search found nothing and gave back the name without a folder, which is what the message
  // shows.
  EXPECT_STREQ(m_szError, "Cannot open the file 'nolist.txt'");
  // It is not tried again for this contract.
  EXPECT_EQ(Get("nolist.txt:worktype"), nullptr);
  EXPECT_STREQ(m_szError, "");
}

TEST_F(PickListTest, UnreadableTextFileIsReportedNotEmpty) {
  // On Linux a directory can be opened for reading but not read, so this reaches the read error
  // and not the open error.
  std::filesystem::create_directory(m_current.Path("lists"));
  EXPECT_EQ(Get("lists:vendor"), nullptr);
  EXPECT_STREQ(m_szError, "Cannot read the file 'lists'");
}

TEST_F(PickListTest, SavedListIsTakenFromTheContract) {
  CSAStringArray* saved = m_contract.NewStringArray("vendors", kSavedLists);
  saved->Add("B2");
  saved->Add("A1");
  // Flag 1 makes the whole source the name of a saved list. No file is tried, so the source with a
  // file name below finds nothing and gives no message either.
  EXPECT_EQ(Get("vendors", 1), saved);
  EXPECT_EQ(TextsOf(saved), (Texts{"B2", "A1"}));  // saved lists are not sorted
  EXPECT_EQ(Get("lists.txt:vendors", 1), nullptr);
  EXPECT_STREQ(m_szError, "");
}

TEST_F(PickListTest, NothingToLookUp) {
  // The file is there, so the null results below come from the missing source, contract or column
  // and not from a failed search.
  m_current.Write("vendor", Bytes("vendor  A1\n"));
  CFieldInfo column;
  EXPECT_EQ(GetPickList(&m_contract, &m_layer, &column, m_szError), nullptr);
  EXPECT_STREQ(m_szError, "");
  ReplaceString(&column.pszListSource, " \t ");
  EXPECT_EQ(GetPickList(&m_contract, &m_layer, &column, m_szError), nullptr);
  ReplaceString(&column.pszListSource, "vendor");
  EXPECT_EQ(GetPickList(nullptr, &m_layer, &column, m_szError), nullptr);
  EXPECT_EQ(GetPickList(&m_contract, &m_layer, nullptr, m_szError), nullptr);
  EXPECT_TRUE(m_contract.m_LoadedListFiles.empty());
  // Without an error text and without a layer the list is still read (and sorted whole).
  m_current.Write("vendor", Bytes("vendor  B2\nvendor  A1\n"));
  // The null layer gives no sort offset, and the null text with size 0 means no message is wanted.
  EXPECT_EQ(TextsOf(GetPickList(&m_contract, nullptr, &column, nullptr, 0)), (Texts{"A1", "B2"}));
}

TEST_F(PickListTest, RequestedListIsSortedFromItsColumnOffsetOthersStayInFileOrder) {
  AddColumn("codes.txt:vendor", 1 << 2, 3);
  m_contractFolder.Write("codes.txt", Bytes("vendor  xxB\n"
                                            "vendor  yyA\n"
                                            "vendor  zzC\n"
                                            "worktypeB\n"
                                            "worktypeA\n"));
  // First column 3 gives offset 2, so the values are compared from their third character: A, B, C.
  // The first two characters would have kept the file's order.
  EXPECT_EQ(TextsOf(Get("codes.txt:vendor")), (Texts{"yyA", "xxB", "zzC"}));
  // This list was loaded along with the first one and is now taken from the contract; only the
  // list asked for at loading is sorted.
  EXPECT_EQ(TextsOf(Get("codes.txt:worktype")), (Texts{"B", "A"}));
}

TEST_F(PickListTest, SortOffsetComesFromTheFirstMarkedColumnOfThatName) {
  struct Case {
    const char* pszLabel;
    std::uint16_t wFlags;
    int iFirstColumn;
    const char* pszAsked;
    int nOffset;
  };
  // The offset is the first column less one and never below 0, so 4 gives 3 while 1 and 0 both
  // give 0. Only bit 2 of the flags marks a column; bits 0 and 3 do not.
  const Case cases[] = {
      {"marked column", 1 << 2, 4, "Vendor.txt:Vendor", 3},
      {"name in another case", 1 << 2, 4, "VENDOR.TXT:vendor", 3},
      {"first column 0", 1 << 2, 0, "vendor.txt:vendor", 0},
      {"first column 1", 1 << 2, 1, "vendor.txt:vendor", 0},
      {"unmarked column", 1 << 0 | 1 << 3, 4, "vendor.txt:vendor", 0},
      {"other name", 1 << 2, 4, "vendor.txt:work", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszLabel);
    CWinMeta layer;
    CFieldInfo* column = layer.m_Columns.AddNew();
    ReplaceString(&column->pszName, "vendor.txt:vendor");
    column->m_wFlags = c.wFlags;
    column->iFirstColumn = c.iFirstColumn;
    EXPECT_EQ(SortOffsetForList(&layer, c.pszAsked), c.nOffset);
  }
  CWinMeta layer;
  // Two marked columns share the name, and the earlier one decides: 6 gives 5, and the 2 is not
  // used.
  for (int first : {6, 2}) {
    CFieldInfo* column = layer.m_Columns.AddNew();
    ReplaceString(&column->pszName, "vendor");
    column->m_wFlags = 1 << 2;
    column->iFirstColumn = first;
  }
  EXPECT_EQ(SortOffsetForList(&layer, "vendor"), 5);
  EXPECT_EQ(SortOffsetForList(nullptr, "vendor"), 0);
}

// Each case places lists.txt (or a name differing in case) in some of the three folders; the
// one file's only record names the folder it is in.
TEST_F(PickListTest, ContractFolderComesBeforeProgramFolderBeforeBareName) {
  struct Case {
    const char* pszContract;
    const char* pszProgram;
    const char* pszCurrent;
    const char* pszFrom;
  };
  // The fourth row shows that the folder weighs more than the spelling: LISTS.TXT in the
  // contract's folder is taken before an exact lists.txt in the program's.
  const Case cases[] = {
      {"lists.txt", "lists.txt", "lists.txt", "contract"},
      {nullptr, "lists.txt", "lists.txt", "program"},
      {nullptr, nullptr, "lists.txt", "current"},
      {"LISTS.TXT", "lists.txt", nullptr, "contract"},
      {nullptr, "Lists.Txt", "lists.txt", "program"},
      {nullptr, nullptr, "LISTS.txt", "current"},
  };
  for (const Case& c : cases) {
    const std::pair<const TempFolder*, const char*> places[] = {
        {&m_contractFolder, c.pszContract}, {&m_programFolder, c.pszProgram}, {&m_current, c.pszCurrent}};
    const char* labels[] = {"contract", "program", "current"};
    std::string expectedPath;
    for (int i = 0; i < 3; ++i) {
      const auto& [folder, name] = places[i];
      // Removes the files of the row before, since the three folders are shared by all rows.
      for (const std::string& old : folder->Names()) std::filesystem::remove(folder->Path(old));
      if (name == nullptr) continue;
      // The key is padded to 8 characters, so the value left over is the folder's label.
      folder->Write(name, Bytes(std::string("where   ") + labels[i] + "\n"));
      // The expected path has the spelling found on disk, not the one asked for, and no folder
      // when the file is in the current one.
      if (expectedPath.empty() && std::strcmp(labels[i], c.pszFrom) == 0)
        expectedPath = folder == &m_current ? std::string(name) : folder->Path(name);
    }
    SCOPED_TRACE(c.pszFrom);
    EXPECT_EQ(FindListFile("lists.txt"), expectedPath);
    CContract contract;
    CFieldInfo column;
    ReplaceString(&column.pszListSource, "lists.txt:where");
    EXPECT_EQ(TextsOf(GetPickList(&contract, nullptr, &column, nullptr, 0)), (Texts{c.pszFrom}));
    // Loaded files are remembered under the path that was found, so a source spelled in another
    // case leads to the same entry.
    EXPECT_EQ(contract.m_LoadedListFiles.count(expectedPath), 1u);
  }
}

TEST_F(PickListTest, NoFileAnywhereGivesTheBareName) {
  EXPECT_EQ(FindListFile("lists.txt"), "lists.txt");
  // Two candidates that differ only in case are no match either.
  m_programFolder.Write("LISTS.TXT", {'x'});
  m_programFolder.Write("Lists.txt", {'x'});
  // The program folder offers two equally good names, so neither is picked and the bare name comes
  // back as if nothing were there.
  EXPECT_EQ(FindListFile("lists.txt"), "lists.txt");
}

TEST(ContractPath, LongPathEmptiesItRatherThanCutIt) {
  EXPECT_TRUE(SetContractPath("/data/C0042.CON"));
  EXPECT_STREQ(g_szContractPath, "/data/C0042.CON");
  // The size includes the terminating NUL, so a text of exactly that length is one character too
  // long, and dropping one character below makes it fit.
  const std::string tooLong(kContractPathSize, 'a');
  EXPECT_FALSE(SetContractPath(tooLong.c_str()));
  // The path set before is lost as well, so no list is looked for in the folder of an earlier
  // contract.
  EXPECT_STREQ(g_szContractPath, "");
  EXPECT_TRUE(SetContractPath(tooLong.substr(1).c_str()));
  EXPECT_EQ(std::strlen(g_szContractPath), kContractPathSize - 1);
  // The path is global, so it is cleared for the tests that follow.
  SetContractPath(nullptr);
  EXPECT_STREQ(g_szContractPath, "");
}

}  // namespace
