/*
 * Builds contracts in memory, writes them to a temporary folder and checks the decompressed
 * records, the returned status and what is left on disk. The content tests compare either the
 * whole image with a hand-built record list or a slice of it. A slice runs from one tag up to, but
 * not including, another in file order, so its end tag can be the smaller number. Numbers are
 * expected low byte first. The later tests prepare an old file or a folder at the target path and
 * check how success and failure treat it.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "contract/checks/check_value.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/confile/tests/con_file_fixture.h"
#include "testsupport/rich_contract.h"

namespace {

// The expected payload of a text record with nothing in it; the record itself is still present in
// the file.
const std::string kNoText;
// Zero payloads come from the helpers because a string literal such as "\x00\x00" would end at its
// first NUL and give an empty std::string.
const std::string kZero2 = W(0);
const std::string kZero4 = D(0);
const std::string kZero8 = F(0.0);

// Everything but the layers of a contract with default values, as the tag table lays it out.
std::vector<Rec> DefaultContractRecords(const std::vector<Rec>& layers) {
  // The list follows file order, which is not tag order: 543 comes after 557, and 545 after 2308.
  // A writer that sorted its tags would fail the image comparison. The version bytes 9A 01 read as
  // 0x019A, which is 410.
  std::vector<Rec> records = {
      {256, "\x9A\x01"},  // data version 410
      {512, kNoText},     {513, kZero2}, {514, kZero2}, {515, kZero2}, {516, kZero8},
      {518, kZero4},      {519, kZero4}, {520, kZero4},
  };
  // Nineteen consecutive text records; tag 540 does not occur, and the next record is 541.
  for (std::uint16_t tag = 521; tag <= 539; ++tag) records.push_back({tag, kNoText});
  const std::vector<Rec> rest = {
      {541, kNoText}, {542, kNoText}, {550, kNoText}, {551, kNoText}, {552, kNoText}, {554, kZero8},
      {555, kNoText}, {556, kNoText}, {557, "\xFF\xFF"},  // no work-type filter column: -1
      {543, kZero2},                                      // counties
      {544, kZero2},                                      // sites
      {546, kZero2},                                      // notes
      {2048, kNoText}, {2049, kZero2}, {2050, kZero2}, {2051, kZero2}, {2052, kZero2},
      {2304, kNoText}, {2305, kZero2}, {2306, kZero2}, {2307, kZero2}, {2308, kZero2},
      {545, kZero2},  // items
  };
  records.insert(records.end(), rest.begin(), rest.end());
  // Layers stand between the items (545) and the saved lists (547), which is why the layer tests
  // below slice from 3072 to 547.
  records.insert(records.end(), layers.begin(), layers.end());
  const std::vector<Rec> tail = {{547, kZero2}, {548, kZero2}, {549, kZero2}, {65280, kNoText}};
  records.insert(records.end(), tail.begin(), tail.end());
  return records;
}

class ConWriterTest : public ::testing::Test {
 protected:
  // Takes the contract by non-const reference because writing updates it, as the tests of
  // iDataVersion and dwCheckValue show. The status is checked with EXPECT, since an ASSERT cannot
  // be used in a function that returns a value. Repeated calls in one test write to the same
  // out.con.
  std::string WriteAndDecompress(CContract& contract) {
    const std::string path = folder.Path("out.con");
    EXPECT_EQ(WriteCon(contract, path.c_str()), kConOk);
    return Decompress(path);
  }

  // The framework builds a new fixture for each test, so files from one test are not in the member
  // folder of the next.
  TempFolder folder;
};

TEST_F(ConWriterTest, EmptyContractWritesEveryFixedRecordAndZeroCounts) {
  CContract contract;
  EXPECT_EQ(WriteAndDecompress(contract), Image(DefaultContractRecords({})));
  EXPECT_EQ(contract.iDataVersion, 410);
}

TEST_F(ConWriterTest, EmptyPrimeLayerWritesItsRecordsAndCounts) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  // Here too the order is fixed by position: 3077 precedes 3076, and 3091 and 3092 come before
  // 3078.
  const std::vector<Rec> layer = {
      {3072, kNoText}, {3073, kNoText}, {3075, kZero2}, {3077, kZero2}, {3076, kZero2},
      {3091, kNoText}, {3092, kZero2}, {3078, kZero2}, {3079, kZero2}, {3080, kZero8},
      {3081, kZero8},  {3084, kNoText}, {3086, kNoText}, {3087, kZero2}, {3085, kZero2},
      {3090, kZero2},
  };
  EXPECT_EQ(WriteAndDecompress(contract), Image(DefaultContractRecords(layer)));
}

TEST_F(ConWriterTest, HeaderRecordsCarryFieldsInTheirWidths) {
  CContract contract;
  contract.iPassFileVersion = 0x12345;  // keeps its low 16 bits
  contract.iAmendCount = 2;
  contract.m_wFlags = 0x0410;
  contract.dLetingDate = 0x01020304;
  contract.pszLettingID = strdup("L1");
  contract.pszAgency = strdup("DOT");
  contract.pszPrimeName = strdup("");
  contract.iWorkTypeFilterStartColumn = 7;
  contract.byQuantityWidth = 15;
  contract.byQuantityDecimals = 3;
  const std::vector<Rec> records = Records(WriteAndDecompress(contract));
  const std::vector<Rec> header = Slice(records, 513, 516);
  // 0x12345 loses its leading digit and 0x2345 is stored as 45 23; the flags 0x0410 become 10 04.
  EXPECT_EQ(header, (std::vector<Rec>{{513, "\x45\x23"}, {514, W(2)}, {515, "\x10\x04"}}));
  EXPECT_EQ(Slice(records, 518, 519), (std::vector<Rec>{{518, "\x04\x03\x02\x01"}}));
  EXPECT_EQ(Slice(records, 521, 522), (std::vector<Rec>{{521, "L1"}}));
  // The end tag is 541 because no record 540 follows 539.
  EXPECT_EQ(Slice(records, 539, 541), (std::vector<Rec>{{539, "DOT"}}));
  EXPECT_EQ(Slice(records, 556, 543), (std::vector<Rec>{{556, kNoText}, {557, W(7)}}));
  // Two one-byte fields share this record: the width 15 comes first, then the decimals 3.
  EXPECT_EQ(Slice(records, 2305, 2306), (std::vector<Rec>{{2305, "\x0F\x03"}}));
  // The check value is stored with the contract, not in the file.
  EXPECT_EQ(contract.dwCheckValue, CalcCheckValue(contract));
  // Rules out the comparison above passing merely because both sides are 0.
  EXPECT_NE(contract.dwCheckValue, 0u);
}

TEST_F(ConWriterTest, RecordsOfItemsSmallRecordsListsReportsAndSections) {
  CContract contract;
  CItem* item = contract.m_Items.AddNew(-1);
  item->m_wFlags = 0x21;
  item->fQuantity = 2.5;
  // The no-value marker is stored as its raw eight bytes, expected below as 78 56 34 12 twice, and
  // not as zero or an empty record.
  item->fUnitPrice = NoValue();
  item->fExtension = 99;  // not stored
  item->pszLineNumber = strdup("0010");
  item->pszUnit = strdup("LF");
  CCounty* county = contract.m_Counties.AddNew(-1);
  county->pszCountyName = strdup("Lake");
  CSite* site = contract.m_Sites.AddNew(-1);
  // A negative count is stored in 16-bit two's complement, so -2 is expected as FE FF.
  site->iEstimatedDays = -2;
  site->dEndDate = 5;
  CNote* note = contract.m_Notes.AddNew(-1);
  note->iNumber = 3;
  // The line break must stay inside the one text record instead of splitting the note.
  note->pszText = strdup("a\nb");
  contract.NewStringArray("L", kSavedLists)->Add("x");
  COtherRpt* report = contract.m_OtherReports.AddNew(-1);
  report->wNumber = 9;
  report->pszPlateName = strdup("P");
  contract.AddPlate("Counted", "text");
  // Sets bit 0 on the second section, and its null text must come out as an empty record.
  SetFlag(&contract.AddPlate("Uncounted", nullptr)->m_wFlags, 0, 1);

  const std::vector<Rec> records = Records(WriteAndDecompress(contract));
  EXPECT_EQ(Slice(records, 543, 544), (std::vector<Rec>{{543, W(1)}, {1024, kNoText}, {1025, kNoText}, {1026, "Lake"}}));
  EXPECT_EQ(Slice(records, 544, 546),
            (std::vector<Rec>{{544, W(1)}, {1280, kNoText}, {1281, kZero4}, {1282, D(5)}, {1283, "\xFE\xFF"},
                              {1284, kZero8}, {1285, kNoText}, {1286, kNoText}}));
  EXPECT_EQ(Slice(records, 546, 2048),
            (std::vector<Rec>{{546, W(1)}, {1536, kNoText}, {1537, W(3)}, {1538, kZero4}, {1539, "a\nb"}}));
  // Record 778 sits between 771 and 772, so the item's numbers come before its texts although the
  // tag is higher.
  EXPECT_EQ(Slice(records, 545, 547),
            (std::vector<Rec>{{545, W(1)}, {768, kNoText}, {769, W(0x21)}, {770, F(2.5)},
                              {771, "\x78\x56\x34\x12\x78\x56\x34\x12"}, {778, kZero8}, {772, "0010"},
                              {773, kNoText}, {774, kNoText}, {775, "LF"}, {776, kNoText}, {777, kNoText}}));
  EXPECT_EQ(Slice(records, 547, 548),
            (std::vector<Rec>{{547, W(1)}, {4352, kNoText}, {4353, "L"}, {4354, W(1)}, {4355, "x"}}));
  EXPECT_EQ(Slice(records, 548, 549),
            (std::vector<Rec>{{548, W(1)}, {2560, kNoText}, {2561, W(9)}, {2562, kNoText}, {2563, "P"}}));
  // Both sections are written; only the one with flag bit 0 clear is counted.
  const std::vector<Rec> plates = Slice(records, 549, 65280);
  // One count record plus two sections of three records each make 7. The assertion stops the test
  // before the indexing below could run past the end.
  ASSERT_EQ(plates.size(), 7u);
  EXPECT_EQ(plates[0], (Rec{549, W(1)}));
  // The sections start at indexes 1 and 4. The expected text is chosen by the name found there, so
  // the test does not depend on which section is written first.
  for (std::size_t i : {1u, 4u}) {
    EXPECT_EQ(plates[i].tag, 2816);
    const bool counted = plates[i + 1].payload == "Counted";
    EXPECT_EQ(plates[i + 1], (Rec{2817, counted ? "Counted" : "Uncounted"}));
    EXPECT_EQ(plates[i + 2], (Rec{2818, counted ? "text" : ""}));
  }
}

// A prime layer of two columns; rows with more and fewer cells than columns.
TEST_F(ConWriterTest, LayerRecordsWriteOneCellPerColumnAndSubItemsAfterTheirRow) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract.m_pWinMeta;
  CFieldInfo* column = layer.m_Columns.AddNew(-1);
  // Each field gets its own value so that two swapped records would show. The height, 3852, is
  // expected directly after the width, 3842.
  column->m_wFlags = 0x10;
  column->iWidth = 1;
  column->iHeight = 2;
  column->iType = 3;
  column->iFirstColumn = 4;
  column->iLastColumn = 5;
  column->iTop = 6;
  column->iLeft = 7;
  column->iRequiredIf = kAlwaysRequired;
  column->pszName = strdup("Name");
  layer.m_Columns.AddNew(-1);

  // Three cells against two columns: the text in cell 2 has no column, so "dropped" must not
  // appear in the records.
  CSubcontract* wide = layer.AddSubcontract(-1, 3);
  wide->m_wFlags = 0x0063;
  wide->m_Cells.GetAt(0)->m_i = 3;
  wide->m_Cells.GetAt(0)->m_wFlags = 4;
  wide->SetCellText("X", 0);
  wide->SetCellText("dropped", 2);
  // The sub-item follows the cells of its own row and precedes the next row's 4096. No count is
  // written for it, and its line number, 4610, comes before the 4608 record.
  CSubItem* subItem = wide->AddSubItem("0010");
  subItem->m_wFlags = 0x20;
  subItem->m_fQuan = 2.5;
  subItem->m_strRemarks = "ok";
  // One cell against two columns, so the writer has to supply the second. The supplied cell has
  // index 0, while a real cell that was never given an index has -1 (FF FF).
  CSubcontract* narrow = layer.AddSubcontract(-1, 1);
  narrow->m_wFlags = 0;

  layer.m_TemplateLines.Add("line");
  layer.pszFontName = strdup("Courier");
  layer.iFontSize = 10;
  layer.m_wFlags = 4;
  layer.bySubWidth = 12;
  layer.bySubDecimals = 2;
  layer.m_DefaultValues.Add("Name,x");
  CDataFilter* filter = layer.m_Filters.AddNew("F");
  filter->iStartColumn = 1;
  filter->iEndColumn = 8;
  // Setting the second pattern and leaving the first unset shows that a pattern keeps its
  // position: 4868 is empty and 4869 carries "A*".
  filter->pszPatterns[1] = strdup("A*");

  const std::vector<Rec> records = Records(WriteAndDecompress(contract));
  const std::vector<Rec> expected = {
      {3072, kNoText}, {3073, kNoText}, {3075, W(2)},
      {3840, kNoText}, {3841, W(0x10)}, {3842, W(1)}, {3852, W(2)}, {3843, W(3)}, {3844, W(4)},
      {3845, W(5)}, {3846, W(6)}, {3847, W(7)}, {3848, W(10000)}, {3849, "Name"}, {3850, kNoText},
      {3851, kNoText},
      {3840, kNoText}, {3841, kZero2}, {3842, kZero2}, {3852, kZero2}, {3843, kZero2}, {3844, kZero2},
      {3845, kZero2}, {3846, kZero2}, {3847, kZero2}, {3848, kZero2}, {3849, kNoText}, {3850, kNoText},
      {3851, kNoText},
      {3077, W(2)},
      {4096, kNoText}, {4097, W(0x63)},
      {4098, kNoText}, {4099, W(3)}, {4100, W(4)}, {4101, "X"},
      {4098, kNoText}, {4099, "\xFF\xFF"}, {4100, kZero2}, {4101, kNoText},  // a new cell's index is -1
      {4610, "0010"}, {4608, kNoText}, {4611, W(0x20)}, {4612, F(2.5)}, {4613, kZero8}, {4622, kZero8},
      {4614, kZero8}, {4615, kZero8}, {4616, kNoText}, {4617, kNoText}, {4618, "ok"}, {4619, kNoText},
      {4620, kNoText}, {4621, kNoText},
      {4096, kNoText}, {4097, kZero2},
      {4098, kNoText}, {4099, W(0xFFFF)}, {4100, kZero2}, {4101, kNoText},
      {4098, kNoText}, {4099, kZero2}, {4100, kZero2}, {4101, kNoText},  // the missing cell
      {3076, W(1)}, {3328, "line"},
      {3091, "Courier"}, {3092, W(10)},
      {3078, W(4)}, {3079, "\x0C\x02"}, {3080, kZero8}, {3081, kZero8}, {3084, kNoText}, {3086, kNoText},
      {3087, kZero2},
      {3085, W(1)}, {3584, "Name,x"},
      {3090, W(1)}, {4864, kNoText}, {4865, "F"}, {4866, W(1)}, {4867, W(8)}, {4868, kNoText}, {4869, "A*"},
      {4870, kNoText}, {4871, kNoText}, {4872, kNoText},
  };
  EXPECT_EQ(Slice(records, 3072, 547), expected);
}

TEST_F(ConWriterTest, SecondLayerOnlyWithFlagBit10AndWithoutThePrimeOnlyRecords) {
  CContract contract;
  contract.m_pWinMeta2 = std::make_unique<CWinMeta>();
  // This is the layer's own flag word. It does not switch the layer on; the contract's flag word
  // does, so the first write must equal that of an empty contract.
  contract.m_pWinMeta2->m_wFlags = 1;
  contract.m_pWinMeta2->m_DefaultValues.Add("not written");
  EXPECT_EQ(WriteAndDecompress(contract), Image(DefaultContractRecords({})));

  SetFlag(&contract.m_wFlags, kContractSecondLayer, 1);
  const std::vector<Rec> records = Records(WriteAndDecompress(contract));
  // The second layer has 3074 where the prime layer has 3073, and ends at the font size. Its
  // flags, default values and filters are not written, so "not written" does not appear.
  EXPECT_EQ(Slice(records, 3072, 547), (std::vector<Rec>{{3072, kNoText}, {3074, kNoText}, {3075, kZero2},
                                                         {3077, kZero2}, {3076, kZero2}, {3091, kNoText},
                                                         {3092, kZero2}}));
}

// A copy carries every number, flag and text and every record but the sub-items, so it
// writes the records of its source without the sub-item blocks.
TEST_F(ConWriterTest, CopyWritesTheRecordsOfItsSourceWithoutSubItems) {
  CContract source;
  FillRichContract(source);
  CContract copy;
  copy.Copy(source);
  std::vector<Rec> expected = Records(WriteAndDecompress(source));
  // Sub-item tags share the high byte 0x12: 4608 is 0x1200 and 4622 is 0x120E. Filter tags start
  // at 4864, which is 0x1300, and stay in the list.
  std::erase_if(expected, [](const Rec& rec) { return (rec.tag & 0xFF00) == 0x1200; });
  // Guards against a nearly empty source, for which the comparison below would prove little.
  ASSERT_GT(expected.size(), 300u);
  EXPECT_EQ(Records(WriteAndDecompress(copy)), expected);
}

TEST_F(ConWriterTest, RewriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  const std::string path = folder.Path("c.con");
  WriteBytes(path, "old");
  // A mode that differs from the usual 0644 of a new file, so the check at the end shows that the
  // old file's permissions were carried over.
  chmod(path.c_str(), 0640);
  CContract contract;
  ASSERT_EQ(WriteCon(contract, path.c_str()), kConOk);
  EXPECT_EQ(Decompress(path).substr(0, 4), "QKF!");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"c.con"});
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ConWriterTest, PathThatCannotBeOpenedGivesStatus4) {
  CContract contract;
  EXPECT_EQ(WriteCon(contract, folder.Path("missing/c.con").c_str()), kConCannotOpen);
  EXPECT_EQ(WriteCon(contract, nullptr), kConCannotOpen);
  EXPECT_STREQ(ConErrorText(kConCannotOpen, true), "Error: Cannot open file");
}

TEST_F(ConWriterTest, TextTooLongForARecordIsRefusedBeforeAnythingIsWritten) {
  const std::string path = folder.Path("c.con");
  WriteBytes(path, "old");
  CContract contract;
  // 65536 is one more than the largest 16-bit number, 65535, which is the longest text a record
  // can carry.
  contract.AddPlate("Big", std::string(65536, 'x').c_str());
  EXPECT_EQ(WriteCon(contract, path.c_str()), kConCannotWrite);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"c.con"});

  // The longest text a record can carry is written whole.
  contract.AddPlate("Big", std::string(65535, 'x').c_str());
  const std::vector<Rec> records = Records(WriteAndDecompress(contract));
  EXPECT_EQ(Slice(records, 2818, 65280), (std::vector<Rec>{{2818, std::string(65535, 'x')}}));
}

TEST_F(ConWriterTest, FailedWriteKeepsTheOldFileAndGivesStatus6) {
  const std::string path = folder.Path("c.con");
  WriteBytes(path, "old");
  CContract contract;
  // Texts that do not compress, so that the file outgrows the size limit below.
  std::string noise(60000, ' ');
  unsigned seed = 1;
  // A fixed seed gives the same text on each run, and unsigned arithmetic may wrap without harm.
  // The characters run from ' ' to 'y', so no NUL cuts the text short. The first step gives
  // 2745024, whose remainder by 90 is 24, hence '8'.
  for (char& c : noise) c = static_cast<char>(' ' + (seed = seed * 214013 + 2531011) % 90);
  contract.AddPlate("Noise", noise.c_str());

  // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write call fails with an error that the writer can report.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowers just the soft limit; the hard limit stays, so the saved value can be restored
  // afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int status = WriteCon(contract, path.c_str());
  // The limit covers the whole process, so it is lifted before any expectation can fail and
  // produce output.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(status, kConCannotWrite);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"c.con"});
}

TEST_F(ConWriterTest, FolderAsTargetCannotBeOpenedGivesStatus4AndNoTemporary) {
  const std::string path = folder.Path("dir.con");
  std::filesystem::create_directory(path);
  const std::string full = folder.Path("full.con");
  std::filesystem::create_directory(full);
  // One folder is empty and one is not, because a plain remove call can delete an empty folder but
  // not a filled one. Neither may be replaced by the file.
  std::filesystem::create_directory(full + "/keep");
  CContract contract;
  for (const std::string& target : {path, full, full + "/"})
    EXPECT_EQ(WriteCon(contract, target.c_str()), kConCannotOpen) << target;
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dir.con", "full.con"}));
}

}  // namespace
