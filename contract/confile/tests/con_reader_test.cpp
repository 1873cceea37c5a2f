/*
 * Checks ReadCon from two sides: contracts written by WriteCon and read back, and images put
 * together record by record, such as cut files, short payloads and repeated records. The fixture
 * puts the magic and a version record in front of a record list, writes the bytes uncompressed
 * into its folder and reads them into one contract pointer, which the test then inspects. The
 * order within a list matters, because a marker record starts an entity and the field records
 * after it fill the newest one. The last test works without the fixture and also compares the
 * written records themselves.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/confile/tests/con_file_fixture.h"
#include "testsupport/rich_contract.h"

namespace {

const std::string kNoText;

// One contract pointer serves all the reads of a test. A successful read replaces what it held and
// a failed one leaves it null, so references into an earlier contract must not be kept across a
// read.
class ConReaderTest : public ::testing::Test {
 protected:
  // Reads a file holding the bytes as they are (the reader takes plain files too).
  int ReadImage(std::string_view bytes) {
    // Each call overwrites the same file, which lets a test read many images in a loop. A test
    // that needs a file to survive a call has to use another name, as those with "c.con" do.
    const std::string path = folder.Path("in.con");
    WriteBytes(path, bytes);
    return ReadCon(contract, path.c_str());
  }
  // The records after the magic, with a version record in front.
  int ReadRecords(const std::vector<Rec>& records) {
    // Any version from 400 to 499 is accepted, so 410 lets the test's own records decide the
    // result. This record takes 6 bytes (tag, length and a 2-byte value), which the block boundary
    // test counts in its offsets.
    std::vector<Rec> all = {{256, W(410)}};
    all.insert(all.end(), records.begin(), records.end());
    return ReadImage(Image(all));
  }

  TempFolder folder;
  std::unique_ptr<CContract> contract;
};

TEST_F(ConReaderTest, RichContractReadsBackAndRewritesToTheSameBytes) {
  CContract original;
  FillRichContract(original);
  const std::string first = folder.Path("first.con");
  ASSERT_EQ(WriteCon(original, first.c_str()), kConOk);
  ASSERT_EQ(ReadCon(contract, first.c_str()), kConOk);
  ASSERT_TRUE(contract);
  // This must come before the second WriteCon, because writing stores the data version in the
  // contract.
  EXPECT_EQ(contract->iDataVersion, 0);  // reading does not set it

  const std::string second = folder.Path("second.con");
  ASSERT_EQ(WriteCon(*contract, second.c_str()), kConOk);
  // Comparing decompressed bytes tests the records and not how they were packed. A field that both
  // writing and reading dropped would still pass here, so values are also checked one by one
  // below.
  EXPECT_EQ(Decompress(second), Decompress(first));

  const CContract& c = *contract;
  EXPECT_STREQ(c.pszContractID, "C-100");
  EXPECT_STREQ(c.pszLongDescription, "Resurfacing\nand guard rail");
  EXPECT_STREQ(c.pszShortDescription, "");  // null is written as an empty text
  EXPECT_EQ(c.dDateGenerated, 1700003600u);
  EXPECT_EQ(c.iWorkTypeFilterStartColumn, 3);
  EXPECT_EQ(c.byUnitPriceDecimals, 5);
  ASSERT_EQ(c.m_Items.GetSize(), 4);
  // An absent price has to come back as absent, not as a price of 0.
  EXPECT_FALSE(HasValue(c.m_Items.GetAt(2)->fUnitPrice));
  EXPECT_FALSE(HasValue(c.m_Items.GetAt(2)->fUnitPrice2));
  EXPECT_EQ(c.m_Sites.GetAt(0)->fDamages, 450.75);
  EXPECT_EQ(c.m_Notes.GetSize(), 2);
  // A length of 40000 (0x9C40) fits the 16-bit length of a record only when that length is taken
  // as unsigned; as a signed number it would be negative.
  EXPECT_EQ(c.m_Plates.Find("BIG")->pszText, std::string(40000, 'b'));
  EXPECT_EQ(c.GetStringArray("VENDORS", kSavedLists)->GetSize(), 2);
  // A list without entries is kept: looking it up finds an empty list, not null.
  ASSERT_NE(c.GetStringArray("EMPTY", kSavedLists), nullptr);

  const CWinMeta& prime = *c.m_pWinMeta;
  EXPECT_EQ(prime.GetColumnCount(), 6);
  ASSERT_EQ(prime.m_Rows.GetSize(), 3);
  EXPECT_EQ(prime.m_Rows.GetAt(1)->GetParent(), prime.m_Rows.GetAt(0));
  const CSubcontract& unnamed = *prime.m_Rows.GetAt(2);
  EXPECT_EQ(unnamed.m_Cells.GetSize(), 6);  // the missing cell was written as an empty one
  EXPECT_EQ(unnamed.m_Cells.GetAt(4)->m_i, 5);
  EXPECT_EQ(unnamed.m_Cells.GetAt(1)->m_i, -1);  // the list index reads back signed
  EXPECT_FALSE(IsFlagSet(unnamed.m_wFlags, kSubComplete));  // its required name is empty
  EXPECT_TRUE(IsFlagSet(prime.m_Rows.GetAt(0)->m_wFlags, kSubComplete));
  const CSubItem* subItem = prime.m_Rows.GetAt(0)->FindSubItem("0020");
  ASSERT_NE(subItem, nullptr);
  EXPECT_FALSE(HasValue(subItem->m_fUP));
  EXPECT_EQ(subItem->m_strExtra3, "3");
  EXPECT_STREQ(prime.m_Filters.Find("WorkType")->pszPatterns[4], "Z*");
  EXPECT_EQ(prime.m_DefaultValues.GetSize(), 2);
  ASSERT_TRUE(c.m_pWinMeta2);
  EXPECT_STREQ(c.m_pWinMeta2->pszFontName, "Arial");
}

TEST_F(ConReaderTest, GzipAndPlainFilesReadAlikeAndTheModifiedFlagIsCleared) {
  const std::vector<Rec> records = {{256, W(410)}, {515, W(0x0011)}, {521, "L9"}, {65280, kNoText}};
  const std::string path = folder.Path("c.con");
  WriteGzipBytes(path, Image(records));
  ASSERT_EQ(ReadCon(contract, path.c_str()), kConOk);
  // 0x0011 is stored and 0x0010 is read: only bit 0, the modified flag, is dropped, and the other
  // bits pass through.
  EXPECT_EQ(contract->m_wFlags, 0x0010);
  EXPECT_STREQ(contract->pszLettingID, "L9");

  // The same records without compression must give the same contract, so nothing may depend on the
  // gzip wrapping.
  ASSERT_EQ(ReadImage(Image(records)), kConOk);
  EXPECT_EQ(contract->m_wFlags, 0x0010);
  EXPECT_STREQ(contract->pszLettingID, "L9");
}

// The file may end at any record boundary, even right after the magic, but an end inside a tag, a
// length or a payload is corrupt. Records take effect in order, so a bad version is reported
// before a later cut is reached. The 4-byte version 65946 is 0x1019A, whose low 16 bits are 0x019A
// = 410; it is refused as too new only if all 4 bytes are looked at.
TEST_F(ConReaderTest, StatusOfBadStartsVersionsAndCutRecords) {
  const struct {
    const char* what;
    std::string bytes;
    int status;
  } cases[] = {
      {"empty file", "", kConNotConFile},
      {"shorter than the magic", "QKF", kConNotConFile},
      {"library archive header", "This is a library", kConTooOld},
      {"other magic", "QKF?" + Bytes({{256, W(410)}}), kConNotConFile},
      {"magic only", "QKF!", kConOk},
      {"version 399", Image({{256, W(399)}}), kConTooOld},
      {"version 400", Image({{256, W(400)}}), kConOk},
      {"version 499", Image({{256, W(499)}}), kConOk},
      {"version 500", Image({{256, W(500)}}), kConTooNew},
      {"version in 4 bytes", Image({{256, D(410)}}), kConOk},
      {"version 65946 in 4 bytes", Image({{256, D(0x1019A)}}), kConTooNew},
      {"no end record", Image({{256, W(410)}, {521, "L"}}), kConOk},
      {"bytes after the end record", Image({{256, W(410)}, {65280, kNoText}}) + "junk", kConOk},
      {"half a tag", Image({{256, W(410)}}) + "\x09", kConCorrupt},
      {"tag without length", Image({{256, W(410)}}) + W(521), kConCorrupt},
      {"half a length", Image({{256, W(410)}}) + W(521) + "\x05", kConCorrupt},
      {"payload cut short", Image({{256, W(410)}}) + W(521) + W(5) + "abc", kConCorrupt},
      {"version error before a cut record", Image({{256, W(500)}}) + "\x09", kConTooNew},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadImage(c.bytes), c.status) << c.what;
    // Successful and failing cases alternate, so this also shows that a failure clears the
    // contract left by the case before it.
    EXPECT_EQ(contract != nullptr, c.status == kConOk) << c.what;
  }
}

TEST_F(ConReaderTest, DamagedGzipStreamsAreCorrupt) {
  const std::string plain = Image({{256, W(410)}, {2818, std::string(3000, 'q')}, {65280, kNoText}});
  const std::string path = folder.Path("c.con");
  WriteGzipBytes(path, plain);
  const std::string gzip = ReadBytes(path);
  // The cuts and the changed byte below are placed by counting from the end, which needs a file
  // longer than the gzip header and trailer together.
  ASSERT_GT(gzip.size(), 30u);

  // Cut inside the compressed data, and cut inside the trailer after the last record.
  EXPECT_EQ(ReadImage(gzip.substr(0, gzip.size() / 2)), kConCorrupt);
  // The records are complete here, end record included, and only the last 3 bytes of the trailer
  // are gone. The reader therefore has to follow the gzip stream to its end and may not stop with
  // success at the end record.
  EXPECT_EQ(ReadImage(gzip.substr(0, gzip.size() - 3)), kConCorrupt);
  // A wrong check sum in the trailer.
  std::string damaged = gzip;
  // A gzip file ends with 8 bytes: a 4-byte CRC-32 and the 4-byte length of the content. The sixth
  // byte from the end lies in the CRC, so the content still decompresses in full and only the
  // check can reveal the damage.
  damaged[damaged.size() - 6] ^= 0x55;
  EXPECT_EQ(ReadImage(damaged), kConCorrupt);
  // The undamaged bytes read well, so the failures above come from the damage alone.
  EXPECT_EQ(ReadImage(gzip), kConOk);
}

TEST_F(ConReaderTest, FilesThatCannotBeOpenedOrRead) {
  EXPECT_EQ(ReadCon(contract, folder.Path("missing.con").c_str()), kConCannotOpen);
  // A null path is reported like a missing file.
  EXPECT_EQ(ReadCon(contract, nullptr), kConCannotOpen);
  EXPECT_EQ(ReadCon(contract, folder.Path("").c_str()), kConCannotRead);  // a folder opens but cannot be read
  EXPECT_FALSE(contract);
}

TEST_F(ConReaderTest, FieldRecordsBeforeTheirEntityAndUnknownGroupsAreSkipped) {
  ASSERT_EQ(ReadRecords({{1025, "lost"},  // no county yet
                         {4101, "lost"},  // no layer yet
                         {4611, W(1)},    // no sub-item yet
                         {2818, "lost"},  // no section named yet
                         {4355, "lost"},  // no list named yet
                         {0x0700, "?"},   // a group the format does not use
                         {0x1400, "?"},
                         {1024, kNoText},
                         {1026, "Lake"}}),
            kConOk);
  ASSERT_EQ(contract->m_Counties.GetSize(), 1);
  // The early 1025 record was dropped for good: it is not held back and given to the county that
  // starts later.
  EXPECT_EQ(contract->m_Counties.GetAt(0)->pszCountyID, nullptr);
  EXPECT_STREQ(contract->m_Counties.GetAt(0)->pszCountyName, "Lake");
  // The stray 4101 and 4611 records must not create a layer on their own; the selector records
  // 3073 and 3074 do that.
  EXPECT_FALSE(contract->m_pWinMeta);
  EXPECT_TRUE(contract->m_Plates.IsEmpty());
  EXPECT_TRUE(contract->m_StringLists.IsEmpty());
}

TEST_F(ConReaderTest, NumbersWidenFromShortPayloadsWithZeros) {
  ASSERT_EQ(ReadRecords({{557, "\xFF\xFF"},  // 2 bytes into a 32-bit field: no sign extension
                         {514, "\xFE\xFF\xFF\xFF"},  // 4 bytes: the whole 32-bit value
                         {521, "abcdefghijkl"},  // leaves bytes in the payload buffer
                         {513, "\x07"},          // 1 byte: the rest is zero, not the text's bytes
                         {516, ""},              // an empty number is 0
                         {518, "\x01\x02"},
                         {768, kNoText},
                         {770, "\x01"},
                         {2305, "\x0F"}}),  // a pair of one byte: width 15, no decimals
            kConOk);
  const CContract& c = *contract;
  // FF FF widens to 0x0000FFFF = 65535. With sign extension it would be -1.
  EXPECT_EQ(c.iWorkTypeFilterStartColumn, 65535);
  // With all 4 bytes present, FE FF FF FF fills the field and its top bit counts as the sign,
  // which gives -2.
  EXPECT_EQ(c.iAmendCount, -2);
  EXPECT_EQ(c.iPassFileVersion, 7);
  EXPECT_EQ(c.fContractTotal, 0.0);
  // The low byte comes first: 01 02 is 0x0201 = 513, and the upper bytes of the field are 0.
  EXPECT_EQ(c.dLetingDate, 0x0201u);
  double tiny;
  const std::uint64_t one = 1;
  // A short payload fills the low bytes of a double too. One byte of 1 gives the bit pattern 1,
  // the smallest positive double, and not the number 1.0, so the expected value is built from its
  // bits.
  std::memcpy(&tiny, &one, sizeof tiny);
  EXPECT_EQ(c.m_Items.GetAt(0)->fQuantity, tiny);
  EXPECT_EQ(c.byQuantityWidth, 15);
  EXPECT_EQ(c.byQuantityDecimals, 0);
}

TEST_F(ConReaderTest, ShortPayloadsReadAlikeAtEveryPlaceAroundABlockBoundary) {
  // Decompressed bytes come in blocks of 64 KiB. A long text puts the two number records after it
  // so that their headers and payloads fall 0 to 24 bytes before the first block's end. Before
  // the first number's payload: the magic (4), the version record (6), the text's header (4) and
  // the number's header (4).
  for (std::size_t nBeforeEnd = 0; nBeforeEnd <= 24; ++nBeforeEnd) {
    // The text shrinks as the distance grows, from 65518 down to 65494 characters, which stays
    // within the 65535 that a 16-bit length can state.
    const std::size_t nTextLength = 65536 - nBeforeEnd - 4 - 6 - 4 - 4;
    ASSERT_EQ(ReadRecords({{521, std::string(nTextLength, 'x')},
                           {514, "\xFE\xFF\xFF\xFF"},
                           {513, "\x07"},  // 1 byte of a 2-byte field: the next byte is 0
                           {522, "tail"}}),
              kConOk)
        << nBeforeEnd;
    EXPECT_EQ(std::strlen(contract->pszLettingID), nTextLength) << nBeforeEnd;
    EXPECT_EQ(contract->iAmendCount, -2) << nBeforeEnd;
    // The byte after the 1-byte payload is the low byte of the next tag, 522 = 0x020A. If it
    // leaked into the field, the value would be 0x0A07 = 2567 instead of 7.
    EXPECT_EQ(contract->iPassFileVersion, 7) << nBeforeEnd;
    EXPECT_STREQ(contract->pszCallOrder, "tail") << nBeforeEnd;
  }
}

TEST_F(ConReaderTest, TextsEndAtTheirFirstNulAndEmptyPayloadsGiveEmptyTexts) {
  // The explicit length 5 keeps the NUL and the "cd" after it in the payload; built from the
  // literal alone, the string would already end at "ab".
  ASSERT_EQ(ReadRecords({{521, std::string("ab\0cd", 5)}, {522, kNoText}}), kConOk);
  EXPECT_STREQ(contract->pszLettingID, "ab");
  // An empty payload and a missing record differ: the first gives an allocated empty text, the
  // second leaves the pointer null.
  ASSERT_NE(contract->pszCallOrder, nullptr);
  EXPECT_STREQ(contract->pszCallOrder, "");
  EXPECT_EQ(contract->pszContractID, nullptr);  // never in the file
}

TEST_F(ConReaderTest, LayerRecordsBuildRowsCellsSubItemsAndFilters) {
  // Each marker opens a new entity: 4096 a row, 4098 a cell of the newest row, 4610 a sub-item by
  // its key and 4865 a filter by its name. The records after a marker fill that entity until the
  // next marker of its kind.
  ASSERT_EQ(ReadRecords({
                {3072, kNoText}, {3073, kNoText},
                {3840, kNoText}, {3848, W(10000)}, {3849, "Name"},  // always required
                {4096, kNoText}, {4097, W(0x0063)},  // stored as complete
                {4098, kNoText}, {4101, ""},        // but its required cell is empty
                {4610, "0010"}, {4608, kNoText}, {4612, F(3)}, {4618, "r"},
                {4610, "0020"}, {4612, F(4)},
                {4096, kNoText}, {4097, W(0x0062)},  // stored as incomplete, but it is complete
                {4098, kNoText}, {4099, "\xFE\xFF"}, {4100, W(4)}, {4101, "Acme"},
                {4865, "F"}, {4866, W(2)}, {4870, "X*"},
                {4865, "F"},  // the same name again starts the filter afresh
                {4867, W(9)},
                {3091, "Old"}, {3091, "Courier"},
                {3328, "t1"}, {3584, "d1"},
            }),
            kConOk);
  const CWinMeta& layer = *contract->m_pWinMeta;
  ASSERT_EQ(layer.m_Rows.GetSize(), 2);
  const CSubcontract& first = *layer.m_Rows.GetAt(0);
  const CSubcontract& second = *layer.m_Rows.GetAt(1);
  // The complete flag is worked out from the required cells after reading. It replaces the stored
  // bit both ways: 0x0063 loses it because the "Name" cell is empty, and 0x0062 gains it because
  // the cell holds "Acme".
  EXPECT_FALSE(IsFlagSet(first.m_wFlags, kSubComplete));
  EXPECT_TRUE(IsFlagSet(second.m_wFlags, kSubComplete));
  EXPECT_EQ(first.GetSubItemCount(), 2);
  EXPECT_EQ(first.FindSubItem("0010")->m_fQuan, 3);
  EXPECT_EQ(first.FindSubItem("0010")->m_strRemarks, "r");
  EXPECT_EQ(first.FindSubItem("0020")->m_fQuan, 4);
  EXPECT_EQ(second.GetSubItemCount(), 0);
  // FE FF is read as a signed 16-bit number here, -2 and not 65534, unlike the zero-filled 557
  // field of the header.
  EXPECT_EQ(second.m_Cells.GetAt(0)->m_i, -2);
  EXPECT_EQ(second.m_Cells.GetAt(0)->m_wFlags, 4);
  const CDataFilter* filter = layer.m_Filters.Find("F");
  ASSERT_NE(filter, nullptr);
  // Nothing of the first "F" remains: its start column 2 is back to 0 and its pattern is gone,
  // while the end column 9 came after the restart.
  EXPECT_EQ(filter->iStartColumn, 0);
  EXPECT_EQ(filter->iEndColumn, 9);
  EXPECT_EQ(filter->pszPatterns[2], nullptr);
  // A text record that comes twice replaces the earlier text.
  EXPECT_STREQ(layer.pszFontName, "Courier");
  EXPECT_EQ(layer.m_TemplateLines.GetSize(), 1);
  EXPECT_EQ(layer.m_DefaultValues.GetSize(), 1);
}

TEST_F(ConReaderTest, TotalsAreRecomputedNotTakenFromTheFile) {
  ASSERT_EQ(ReadRecords({{516, F(999)},
                         {768, kNoText}, {769, W(1)}, {772, "0001"},  // a section row
                         {768, kNoText}, {772, "0010"}, {770, F(2)}, {771, F(3)},
                         {3073, kNoText}, {3081, F(5)}, {4096, kNoText}}),
            kConOk);
  // The extension is quantity times unit price, 2 * 3 = 6. As the only priced item it also makes
  // up the contract total, in place of the stored 999.
  EXPECT_EQ(contract->m_Items.GetAt(1)->fExtension, 6);
  EXPECT_EQ(contract->fContractTotal, 6);
  // The stored 5 is dropped: the only row has no sub-items, so the recomputed sum is 0.
  EXPECT_EQ(contract->m_pWinMeta->fSubcontractedTotal, 0);
}

TEST_F(ConReaderTest, SubItemFieldsGoToTheKeysSubItemInTheLastRowOnly) {
  ASSERT_EQ(ReadRecords({{3073, kNoText},
                         {4096, kNoText}, {4610, "0010"}, {4612, F(1)},
                         {4098, kNoText},  // another record between: still the same sub-item
                         {4613, F(2)},
                         {4096, kNoText},  // a new row has no sub-item under the key
                         {4612, F(9)}}),
            kConOk);
  const CSubItem* subItem = contract->m_pWinMeta->m_Rows.GetAt(0)->FindSubItem("0010");
  ASSERT_NE(subItem, nullptr);
  // Still 1: the last 4612 record, with 9, came after the second row had started, so it did not
  // reach back to this row.
  EXPECT_EQ(subItem->m_fQuan, 1);
  EXPECT_EQ(subItem->m_fUP, 2);
  // The key alone does not create a sub-item in a new row. Only a 4610 record does, and a field
  // record without one is skipped.
  EXPECT_EQ(contract->m_pWinMeta->m_Rows.GetAt(1)->GetSubItemCount(), 0);
}

TEST_F(ConReaderTest, ARepeatedSubItemKeyInARowKeepsTheLaterSubItemAsTheNewest) {
  // A, R and 0 fall in one bucket, where the newest comes first; the second A replaces the first.
  ASSERT_EQ(ReadRecords({{3073, kNoText}, {4096, kNoText},
                         {4610, "A"}, {4612, F(1)},
                         {4610, "R"}, {4612, F(2)},
                         {4610, "A"}, {4612, F(3)},
                         {4610, "0"}, {4612, F(4)}}),
            kConOk);
  const CSubcontract& row = *contract->m_pWinMeta->m_Rows.GetAt(0);
  std::vector<std::pair<std::string, double>> subItems;
  SubItemPosition pos = row.GetSubItemStartPosition();
  // The loop ends when no sub-item is left and null is returned; until then each call moves the
  // position on and sets the key.
  const char* key = nullptr;
  while (const CSubItem* subItem = row.GetNextSubItemWithKey(pos, &key)) subItems.emplace_back(key, subItem->m_fQuan);
  // The bucket goes from A to R, A, then to A, R when the new A replaces the old one and moves to
  // the front, and at last to 0, A, R. Replacing the value in place would have given 0, R, A.
  EXPECT_EQ(subItems, (std::vector<std::pair<std::string, double>>{{"0", 4}, {"A", 3}, {"R", 2}}));
}

TEST_F(ConReaderTest, RepeatedLayerSelectorReplacesTheLayer) {
  ASSERT_EQ(ReadRecords({{3073, kNoText}, {4096, kNoText}, {4096, kNoText},
                         {3074, kNoText}, {4096, kNoText},
                         {3073, kNoText}, {4096, kNoText}}),
            kConOk);
  // The first 3073 layer had two rows. The second 3073 record starts an empty layer in its place,
  // which then gets one row, while the other layer keeps its own.
  EXPECT_EQ(contract->m_pWinMeta->m_Rows.GetSize(), 1);
  EXPECT_EQ(contract->m_pWinMeta2->m_Rows.GetSize(), 1);
}

TEST_F(ConReaderTest, RowsWithUnknownOrCircularParentsReadAsTopLevelRows) {
  // A row's own number stands in its first cell and its parent's number in the fourth, so two
  // empty cells must lie between them.
  auto row = [](const char* number, const char* parent) {
    return std::vector<Rec>{{4096, kNoText}, {4098, kNoText}, {4101, number}, {4098, kNoText},
                            {4098, kNoText}, {4098, kNoText}, {4101, parent}};
  };
  std::vector<Rec> records = {{3073, kNoText}};
  // Rows 1, 2 and 3 form a loop, row 4 names a number that no row has, and row 5 names itself. Row
  // 1 also refers to a row that comes later in the file.
  for (const auto& [number, parent] : {std::pair{"1", "3"}, {"2", "1"}, {"3", "2"}, {"4", "99"}, {"5", "5"}}) {
    const std::vector<Rec> one = row(number, parent);
    records.insert(records.end(), one.begin(), one.end());
  }
  ASSERT_EQ(ReadRecords(records), kConOk);
  const CWinMeta& layer = *contract->m_pWinMeta;
  ASSERT_EQ(layer.m_Rows.GetSize(), 5);
  // The loop 1 -> 3 -> 2 -> 1 is broken; no row is its own ancestor, whatever the order.
  for (int i = 0; i < 5; ++i) {
    const CSubcontract* rowRecord = layer.m_Rows.GetAt(i);
    // The test does not fix which link of the loop is given up, only that climbing from a row
    // never comes back to it.
    EXPECT_FALSE(rowRecord->HasAncestor(rowRecord)) << i;
  }
  EXPECT_EQ(layer.m_Rows.GetAt(3)->GetParent(), nullptr);
  EXPECT_EQ(layer.m_Rows.GetAt(4)->GetParent(), nullptr);
}

TEST_F(ConReaderTest, RepeatedSectionsAndListsReplaceTheEarlierOnes) {
  ASSERT_EQ(ReadRecords({{2817, "S"}, {2818, "one"}, {2817, "S"},
                         {4353, "L"}, {4355, "a"}, {4355, "b"}, {4353, "L"}, {4355, "c"}}),
            kConOk);
  ASSERT_NE(contract->FindPlate("S"), nullptr);
  // The second "S" has no text record, so a null text shows that the section was replaced and not
  // merged with the first one's "one".
  EXPECT_EQ(contract->FindPlate("S")->pszText, nullptr);
  const CSAStringArray* list = contract->GetStringArray("L", kSavedLists);
  ASSERT_EQ(list->GetSize(), 1);
  EXPECT_STREQ(list->GetAt(0), "c");
}

// Every scalar of the header, the settings and the prime layer with a value of its own,
// so that two fields swapped in the tag table show, in the file and after reading.
TEST(ConFieldTags, EachFieldTravelsUnderItsOwnTag) {
  CContract original;
  CContract& c = original;
  c.iPassFileVersion = 410;
  c.iAmendCount = 2;
  // Bit 0 is left clear on purpose of the comparison: reading clears the modified flag, and any
  // other value with that bit set would not come back equal.
  c.m_wFlags = 0x1010;
  // This total and the layer's fSubcontractedTotal are compared in the written records only, since
  // reading computes both anew.
  c.fContractTotal = 77.5;
  c.dLetingDate = 1001;
  c.dDateGenerated = 1002;
  c.dDateRevised = 1003;
  // The order is the tag order: entry i travels under tag 521 + i, so the 19 texts end at 539.
  // readTexts below has to list the fields in the same order.
  char** const headerTexts[] = {
      &c.pszLettingID,       &c.pszCallOrder,          &c.pszContractID,       &c.pszAltContractIDs,
      &c.pszLocation,        &c.pszShortDescription,   &c.pszLongDescription,  &c.pszContractType,
      &c.pszContractType2,   &c.pszHighwayNumber,      &c.pszControllingProject, &c.pszControllingRoute,
      &c.pszFundType,        &c.pszProjectNumber,      &c.pszRoadName,         &c.pszRoute,
      &c.pszSerialNum,       &c.pszExtra,              &c.pszAgency,
  };
  std::uint16_t tag = 521;
  // Each field needs a heap copy of its own, because the temporary string is gone at the end of
  // the statement.
  for (char** text : headerTexts) *text = strdup(("t" + std::to_string(tag++)).c_str());
  c.pszSubmitURL1 = strdup("t541");
  c.pszSubmitURL2 = strdup("t542");
  c.pszTitleFormat = strdup("t550");
  c.pszTreeProposalFormat = strdup("t551");
  c.pszTreeItemFormat = strdup("t552");
  c.fExtraAmount = 5.54;
  c.pszPrimeID = strdup("t555");
  c.pszPrimeName = strdup("t556");
  c.iWorkTypeFilterStartColumn = 557;
  c.wPrintFlags = 2049;
  c.iReserved = 2050;
  c.iPageHeight = 2051;
  c.iPageWidth = 2052;
  c.byQuantityWidth = 1;
  c.byQuantityDecimals = 2;
  c.byUnitPriceWidth = 3;
  c.byUnitPriceDecimals = 4;
  c.byExtensionWidth = 5;
  c.byExtensionDecimals = 6;
  c.wReserved = 2308;
  c.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *c.m_pWinMeta;
  layer.pszFontName = strdup("t3091");
  layer.iFontSize = 3092;
  layer.m_wFlags = 3078;
  layer.bySubWidth = 7;
  layer.bySubDecimals = 8;
  layer.fValue = 30.80;
  layer.fSubcontractedTotal = 30.81;
  layer.pszErrorMsg = strdup("t3084");
  layer.pszValue = strdup("t3086");
  layer.iValue = 3087;

  TempFolder folder;
  const std::string path = folder.Path("c.con");
  ASSERT_EQ(WriteCon(original, path.c_str()), kConOk);
  const std::vector<Rec> records = Records(Decompress(path));
  std::vector<Rec> header = {{513, W(410)}, {514, W(2)}, {515, W(0x1010)}, {516, F(77.5)},
                             {518, D(1001)}, {519, D(1002)}, {520, D(1003)}};
  for (std::uint16_t text = 521; text <= 539; ++text) header.push_back({text, "t" + std::to_string(text)});
  const std::vector<Rec> rest = {{541, "t541"}, {542, "t542"}, {550, "t550"}, {551, "t551"},
                                 {552, "t552"}, {554, F(5.54)}, {555, "t555"}, {556, "t556"},
                                 {557, W(557)}};
  header.insert(header.end(), rest.begin(), rest.end());
  // The records are not in ascending tag order: 543 follows 557, so a stop tag lower than the last
  // expected tag is right. Slice compares the whole run, so an extra, missing or moved record
  // fails as well as a wrong value.
  EXPECT_EQ(Slice(records, 513, 543), header);
  EXPECT_EQ(Slice(records, 2048, 545),
            (std::vector<Rec>{{2048, kNoText}, {2049, W(2049)}, {2050, W(2050)}, {2051, W(2051)},
                              {2052, W(2052)}, {2304, kNoText}, {2305, "\x01\x02"}, {2306, "\x03\x04"},
                              {2307, "\x05\x06"}, {2308, W(2308)}}));
  // The layer's records start with the font at 3091 and 3092 and only then go back to 3078, so
  // this slice too must begin and stop by position and not by tag size.
  EXPECT_EQ(Slice(records, 3091, 3085),
            (std::vector<Rec>{{3091, "t3091"}, {3092, W(3092)}, {3078, W(3078)}, {3079, "\x07\x08"},
                              {3080, F(30.80)}, {3081, F(30.81)}, {3084, "t3084"}, {3086, "t3086"},
                              {3087, W(3087)}}));

  std::unique_ptr<CContract> read;
  ASSERT_EQ(ReadCon(read, path.c_str()), kConOk);
  CContract& r = *read;
  EXPECT_EQ(r.iPassFileVersion, 410);
  EXPECT_EQ(r.iAmendCount, 2);
  EXPECT_EQ(r.m_wFlags, 0x1010);
  EXPECT_EQ(r.dLetingDate, 1001u);
  EXPECT_EQ(r.dDateGenerated, 1002u);
  EXPECT_EQ(r.dDateRevised, 1003u);
  const char* const readTexts[] = {
      r.pszLettingID,     r.pszCallOrder,        r.pszContractID,      r.pszAltContractIDs,
      r.pszLocation,      r.pszShortDescription, r.pszLongDescription, r.pszContractType,
      r.pszContractType2, r.pszHighwayNumber,    r.pszControllingProject, r.pszControllingRoute,
      r.pszFundType,      r.pszProjectNumber,    r.pszRoadName,        r.pszRoute,
      r.pszSerialNum,     r.pszExtra,            r.pszAgency,
  };
  // Counting starts again at 521 to walk readTexts in step with the texts stored above.
  tag = 521;
  for (const char* text : readTexts) EXPECT_STREQ(text, ("t" + std::to_string(tag++)).c_str());
  EXPECT_STREQ(r.pszSubmitURL1, "t541");
  EXPECT_STREQ(r.pszSubmitURL2, "t542");
  EXPECT_STREQ(r.pszTitleFormat, "t550");
  EXPECT_STREQ(r.pszTreeProposalFormat, "t551");
  EXPECT_STREQ(r.pszTreeItemFormat, "t552");
  // Exact comparison is right for the doubles here: the file holds their 8 bytes unchanged, so
  // nothing is rounded on the way.
  EXPECT_EQ(r.fExtraAmount, 5.54);
  EXPECT_STREQ(r.pszPrimeID, "t555");
  EXPECT_STREQ(r.pszPrimeName, "t556");
  EXPECT_EQ(r.iWorkTypeFilterStartColumn, 557);
  EXPECT_EQ(r.wPrintFlags, 2049);
  EXPECT_EQ(r.iReserved, 2050);
  EXPECT_EQ(r.iPageHeight, 2051);
  EXPECT_EQ(r.iPageWidth, 2052);
  EXPECT_EQ(r.byQuantityWidth, 1);
  EXPECT_EQ(r.byQuantityDecimals, 2);
  EXPECT_EQ(r.byUnitPriceWidth, 3);
  EXPECT_EQ(r.byUnitPriceDecimals, 4);
  EXPECT_EQ(r.byExtensionWidth, 5);
  EXPECT_EQ(r.byExtensionDecimals, 6);
  EXPECT_EQ(r.wReserved, 2308);
  const CWinMeta& readLayer = *r.m_pWinMeta;
  EXPECT_STREQ(readLayer.pszFontName, "t3091");
  EXPECT_EQ(readLayer.iFontSize, 3092);
  EXPECT_EQ(readLayer.m_wFlags, 3078);
  EXPECT_EQ(readLayer.bySubWidth, 7);
  EXPECT_EQ(readLayer.bySubDecimals, 8);
  EXPECT_EQ(readLayer.fValue, 30.80);
  EXPECT_STREQ(readLayer.pszErrorMsg, "t3084");
  EXPECT_STREQ(readLayer.pszValue, "t3086");
  EXPECT_EQ(readLayer.iValue, 3087);
}

}  // namespace
