/*
 * Pins down the contract check value from the single byte step up to the whole contract. The lower
 * tests compare the buffer, field and layer functions with a plain byte-by-byte or row-by-row
 * calculation; the upper ones compare whole contracts with fixed values. MakeContract builds the
 * common sample, and two tables of small edits then show which fields feed the value and which do
 * not. A change to what is fed, or to its order, shows up here as a changed fixed value.
 */
#include "contract/checks/check_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "testsupport/layer_fixture.h"

namespace {

// Expected values were worked out with an independent implementation of the algorithm.
constexpr std::uint32_t kHeaderOnly = 0x70908134u;
// The value of a contract as constructed, with no header fields set, no items and no layers.
constexpr std::uint32_t kEmptyContract = 0xD49F4AA2u;
constexpr std::uint32_t kWithPrimeLayer = 0x79236DDAu;
// Same sample as the line above, but with the second layer flag set so that the other layer is fed
// too.
constexpr std::uint32_t kWithSecondLayer = 0x4C712552u;
// Holds the same sub-items as kWithPrimeLayer; only the order of storing two of them differs,
// which changes the order in which the map visits them and so the value.
constexpr std::uint32_t kSubItemsStoredSwapped = 0x7ED9EC8Du;

void SetHeader(CContract& contract) {
  contract.iAmendCount = 0x00010203;  // only 03 02 is fed
  contract.dLetingDate = 0x11223344u;
  contract.dDateGenerated = 0xA0B0C0D0u;
  // Only the number of items matters to the check value, so the items stay blank.
  for (int i = 0; i < 3; ++i) contract.m_Items.AddNew(-1);
  ReplaceString(&contract.pszLettingID, "L1");
  ReplaceString(&contract.pszContractID, "C-9");
  ReplaceString(&contract.pszSerialNum, "");
}

// Texts come in as std::string: g++ 12 at -O2 warns falsely (-Wrestrict) on assigning literals.
void SetSubItem(CSubItem& subItem, double quan, double up, double ext, double origQuan,
                std::string remarks, std::string unitType, std::string unitValue) {
  subItem.m_fQuan = quan;
  subItem.m_fUP = up;
  subItem.m_fExt = ext;
  subItem.m_fOrigQuan = origQuan;
  subItem.m_strRemarks = std::move(remarks);
  subItem.m_strUnitType = std::move(unitType);
  subItem.m_strUnitValue = std::move(unitValue);
}

// "0110" and "0220" share bucket 0, "0010" is in bucket 16, so the map visits 0220, 0110, 0010
// when they are stored in the order given; bSwapped stores 0220 before 0110.
std::unique_ptr<CContract> MakeContract(bool bSwapped = false) {
  auto contract = std::make_unique<CContract>();
  SetHeader(*contract);
  contract->m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract->m_pWinMeta;
  // Two columns, of which the first row fills only cell 0. Cell 1 stays blank for the tests that
  // edit it later.
  AddColumns(layer, 2);
  CSubcontract* row = layer.AddSubcontract(-1, -1);
  row->SetCellText("A", 0);
  row->m_Cells.GetAt(0)->m_i = 5;
  row->m_Cells.GetAt(0)->m_wFlags = 4;
  SetSubItem(*row->AddSubItem("0010"), 1.5, 2.0, 3.0, 0.25, "R", "EA", "");
  const char* first = bSwapped ? "0220" : "0110";
  const char* second = bSwapped ? "0110" : "0220";
  CSubItem* a = row->AddSubItem(first);
  CSubItem* b = row->AddSubItem(second);
  // Ties each set of values to its key, whichever was stored first, so that the swapped contract
  // differs in visiting order alone.
  CSubItem* item0110 = bSwapped ? b : a;
  CSubItem* item0220 = bSwapped ? a : b;
  SetSubItem(*item0110, 2.0, 0.5, 1.0, 2.0, "", "LS", "X");
  SetSubItem(*item0220, -1.0, 0.0, 0.0, 0.0, "", "", "");
  // A row with fewer cells than columns adds nothing for the missing one.
  layer.AddSubcontract(-1, 1)->SetCellText("B", 0);

  // The layer is present but its contract flag is left clear. A test has to set
  // kContractSecondLayer before this layer counts.
  contract->m_pWinMeta2 = std::make_unique<CWinMeta>();
  AddColumns(*contract->m_pWinMeta2, 1);
  CSubcontract* misc = contract->m_pWinMeta2->AddSubcontract(-1, -1);
  misc->SetCellText("M", 0);
  misc->m_Cells.GetAt(0)->m_i = 0;
  misc->m_Cells.GetAt(0)->m_wFlags = 1;
  return contract;
}

TEST(CheckValue, CrcUpdateFollowsTheReflectedPolynomialWithoutFinalInversion) {
  // The published check of this polynomial is E3069283 with the final inversion.
  EXPECT_EQ(CrcUpdate(kCheckInitialValue, "123456789", 9), 0xE3069283u ^ 0xFFFFFFFFu);
  // A length of 0 means the text is measured up to its NUL, so this equals the call with 9.
  EXPECT_EQ(CrcUpdate(kCheckInitialValue, "123456789", 0), CrcUpdate(kCheckInitialValue, "123456789", 9));
  // A null buffer leaves the running value alone even when a length is given.
  EXPECT_EQ(CrcUpdate(0x12345678u, nullptr, 4), 0x12345678u);
  EXPECT_EQ(CrcUpdate(0x12345678u, "", 0), 0x12345678u);
  // Length counts bytes, NULs included.
  EXPECT_NE(CrcUpdate(kCheckInitialValue, "a\0b", 3), CrcUpdate(kCheckInitialValue, "a", 0));
  // One byte with only its low bit differing from the value: shift and combine once, then
  // seven plain shifts of the polynomial's own bits.
  std::uint32_t expected = kCheckPolynomial;
  for (int i = 0; i < 7; ++i) expected = (expected & 1u) ? (expected >> 1) ^ kCheckPolynomial : expected >> 1;
  EXPECT_EQ(CrcByte(0, 1), expected);
  // Zero combined with zero never has a low bit to shift out, so the polynomial is not applied.
  EXPECT_EQ(CrcByte(0, 0), 0u);
}

TEST(CheckValue, WholeBuffersAgreeWithTheByteStep) {
  // Whatever path CrcUpdate takes for a buffer (several bytes a step where the processor can),
  // it must end where the byte-at-a-time step ends, for every length and starting offset.
  std::vector<unsigned char> data(300);
  std::uint32_t seed = 1;
  for (unsigned char& byte : data) {
    // A simple generator with a fixed seed: the bytes look mixed but are the same on each run, so
    // a failure can be repeated.
    seed = seed * 214013u + 2531011u;
    byte = static_cast<unsigned char>(seed >> 16);
  }
  // Nine neighbouring offsets cover every position within an 8-byte word.
  for (std::size_t offset = 0; offset < 9; ++offset) {
    // Lengths run 1, 8, 15 and so on. Steps of 7 pass through all remainders modulo 8, so every
    // size of leftover tail is met. Length 0 is left out because it would mean a NUL-terminated
    // text.
    for (std::size_t length = 1; length + offset <= data.size(); length += 7) {
      std::uint32_t expected = kCheckInitialValue;
      for (std::size_t i = 0; i < length; ++i) expected = CrcByte(expected, data[offset + i]);
      ASSERT_EQ(CrcUpdate(kCheckInitialValue, data.data() + offset, length), expected)
          << "offset " << offset << ", length " << length;
    }
  }
  std::uint32_t expected = 0x0BADF00Du;
  // The bytes of the 64-bit pattern from lowest to highest. All eight differ, so a swapped or
  // skipped byte would change the result.
  for (const std::uint8_t byte : {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}) expected = CrcByte(expected, byte);
  EXPECT_EQ(CrcField(0x0BADF00Du, std::bit_cast<double>(std::uint64_t{0x0123456789ABCDEF})), expected);
}

TEST(CheckValue, ALargeLayerGivesTheValueOfCheckingItsRowsInTurn) {
  // Large layers are checked in parts on several threads and joined; the value must be that of
  // feeding every row in order, whatever the sizes of the parts.
  for (const int nRows : {127, 128, 129, 511, 512, 513, 2000, 2003}) {
    CWinMeta layer;
    AddColumns(layer, 7);
    for (int r = 0; r < nRows; ++r) {
      // Every fifth row has 3 cells instead of 7, so some columns have no cell. Three is the least
      // that works here, because cells 1 and 2 are written below.
      CSubcontract* row = layer.AddSubcontract(-1, r % 5 == 0 ? 3 : -1);
      // The text length varies with the row, so parts with equal numbers of rows feed different
      // numbers of bytes.
      row->SetCellText(("row " + std::to_string(r) + std::string(static_cast<std::size_t>(r % 13), 'x')).c_str(), 1);
      if (r % 3 == 0) row->m_Cells.GetAt(2)->m_wFlags = static_cast<std::uint16_t>(r);
      if (r % 4 == 0) SetSubItem(*row->AddSubItem(std::to_string(r).c_str()), r, 1.5, r * 1.5, r, "note", "EA", "");
    }
    // An arbitrary start value shows that the value passed in is carried through the joined parts.
    std::uint32_t expected = 0x13579BDFu;
    // The reference order: a row's cells by column, skipping absent ones, then its sub-items as
    // the map visits them, then the next row.
    for (const auto& row : layer.m_Rows) {
      for (int column = 0; column < layer.GetColumnCount(); ++column) {
        if (const CCellData* cell = row->m_Cells.GetAt(column)) expected = CalcCellCheck(expected, *cell);
      }
      for (const auto& entry : row->m_SubItems) expected = CalcSubItemCheck(expected, *entry.value);
    }
    EXPECT_EQ(CalcLayerCheck(0x13579BDFu, layer), expected) << nRows << " rows";
  }
}

TEST(CheckValue, NumbersAreFedAsLittleEndianBytes) {
  const unsigned char word[] = {0x34, 0x12};
  EXPECT_EQ(CrcField(kCheckInitialValue, std::uint16_t{0x1234}), CrcUpdate(kCheckInitialValue, word, 2));
  const unsigned char dword[] = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(CrcField(kCheckInitialValue, std::uint32_t{0x12345678}), CrcUpdate(kCheckInitialValue, dword, 4));
  // The bit pattern of 1.0 is 3FF0000000000000, so its two non-zero bytes come last.
  const unsigned char one[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};  // 1.0
  EXPECT_EQ(CrcField(kCheckInitialValue, 1.0), CrcUpdate(kCheckInitialValue, one, 8));
}

TEST(CheckValue, FixedValuesOfHeaderLayersAndSubItemOrder) {
  CContract empty;
  EXPECT_EQ(CalcCheckValue(empty), kEmptyContract);

  CContract header;
  SetHeader(header);
  EXPECT_EQ(CalcCheckValue(header), kHeaderOnly);

  auto contract = MakeContract();
  EXPECT_EQ(CalcCheckValue(*contract), kWithPrimeLayer);  // flag bit 10 clear: no second layer
  SetFlag(&contract->m_wFlags, kContractSecondLayer, 1);
  EXPECT_EQ(CalcCheckValue(*contract), kWithSecondLayer);
  // With the flag still set but the layer gone, nothing is added and the value falls back to that
  // of the prime layer alone.
  contract->m_pWinMeta2.reset();
  EXPECT_EQ(CalcCheckValue(*contract), kWithPrimeLayer);

  EXPECT_EQ(CalcCheckValue(*MakeContract(true)), kSubItemsStoredSwapped);
}

// The sample's serial number is an empty text and cell 1 was never given one. Exchanging null and
// empty in either place must not matter.
TEST(CheckValue, NullAndEmptyTextsGiveTheSameValue) {
  auto contract = MakeContract();
  const std::uint32_t before = CalcCheckValue(*contract);
  ReplaceString(&contract->pszSerialNum, nullptr);
  contract->m_pWinMeta->m_Rows.GetAt(0)->SetCellText("", 1);
  EXPECT_EQ(CalcCheckValue(*contract), before);
}

// One named edit to a sample contract; the name is printed when its expectation fails.
struct Change {
  const char* name;
  std::function<void(CContract&)> apply;
};

CSubcontract& Row0(CContract& c) { return *c.m_pWinMeta->m_Rows.GetAt(0); }
// The result is dereferenced unchecked, so the key must be one that MakeContract stored: 0010,
// 0110 or 0220.
CSubItem& Sub(CContract& c, const char* key) { return *Row0(c).FindSubItem(key); }

TEST(CheckValue, EveryCoveredFieldChangesTheValue) {
  // Each edit is as small as the field allows. The extension goes from 0.0 to -0.0, which compare
  // equal as numbers, so the value must come from the bits. A new row of empty cells counts
  // because a cell feeds its index and flags even without text.
  const Change changes[] = {
      {"amendment count", [](CContract& c) { c.iAmendCount = 0x00010204; }},
      {"letting date", [](CContract& c) { c.dLetingDate ^= 0x01000000u; }},
      {"generated date", [](CContract& c) { c.dDateGenerated ^= 1u; }},
      {"item count", [](CContract& c) { c.m_Items.AddNew(-1); }},
      {"letting ID", [](CContract& c) { ReplaceString(&c.pszLettingID, "L2"); }},
      {"call order", [](CContract& c) { ReplaceString(&c.pszCallOrder, "1"); }},
      {"contract ID", [](CContract& c) { ReplaceString(&c.pszContractID, "C-8"); }},
      {"serial number", [](CContract& c) { ReplaceString(&c.pszSerialNum, "S"); }},
      {"cell text", [](CContract& c) { Row0(c).SetCellText("a", 0); }},
      {"cell list index", [](CContract& c) { Row0(c).m_Cells.GetAt(1)->m_i = 0; }},
      {"cell flag", [](CContract& c) { Row0(c).m_Cells.GetAt(1)->m_wFlags = 0x8000; }},
      {"cell of a later row", [](CContract& c) { c.m_pWinMeta->m_Rows.GetAt(1)->SetCellText("C", 0); }},
      {"quantity", [](CContract& c) { Sub(c, "0010").m_fQuan = 1.25; }},
      {"unit price", [](CContract& c) { Sub(c, "0110").m_fUP = 0.75; }},
      {"extension", [](CContract& c) { Sub(c, "0220").m_fExt = -0.0; }},
      {"original quantity", [](CContract& c) { Sub(c, "0010").m_fOrigQuan = 0.5; }},
      {"remarks", [](CContract& c) { Sub(c, "0110").m_strRemarks = std::string("r"); }},
      {"unit type", [](CContract& c) { Sub(c, "0010").m_strUnitType = std::string("EB"); }},
      {"unit value", [](CContract& c) { Sub(c, "0010").m_strUnitValue = std::string("1"); }},
      {"new sub-item", [](CContract& c) { Row0(c).AddSubItem("0330"); }},
      {"new row of empty cells", [](CContract& c) { c.m_pWinMeta->AddSubcontract(-1, -1); }},
  };
  const std::uint32_t base = CalcCheckValue(*MakeContract());
  for (const Change& change : changes) {
    // A fresh contract for each edit keeps one change from hiding or adding to another.
    auto contract = MakeContract();
    change.apply(*contract);
    EXPECT_NE(CalcCheckValue(*contract), base) << change.name;
  }
}

TEST(CheckValue, UncoveredFieldsLeaveTheValue) {
  // Some edits touch covered places without reaching what is fed: 7FFF0203 keeps the low 16 bits
  // 0203, the second layer is changed while its flag is clear, and the third cell of a row lies
  // past the layer's two columns. A row with no cells and no sub-items feeds nothing, unlike the
  // row of empty cells in the table above.
  const Change changes[] = {
      {"pay amount", [](CContract& c) { Sub(c, "0010").m_fDBEPayAmount = 99; }},
      {"remark identifier", [](CContract& c) { Sub(c, "0010").m_strExtra1 = std::string("x"); }},
      {"remark type", [](CContract& c) { Sub(c, "0010").m_strExtra2 = std::string("x"); }},
      {"remark sequence", [](CContract& c) { Sub(c, "0010").m_strExtra3 = std::string("x"); }},
      {"sub-item flags", [](CContract& c) { Sub(c, "0010").m_wFlags = 0xFFFF; }},
      {"row flags", [](CContract& c) { Row0(c).m_wFlags ^= 0x0008; }},
      {"item price", [](CContract& c) { c.m_Items.GetAt(0)->fUnitPrice = 12; }},
      {"item description", [](CContract& c) { ReplaceString(&c.m_Items.GetAt(0)->pszShortDescription, "d"); }},
      {"contract description", [](CContract& c) { ReplaceString(&c.pszShortDescription, "d"); }},
      {"revised date", [](CContract& c) { c.dDateRevised = 7; }},
      {"second layer without flag", [](CContract& c) { c.m_pWinMeta2->m_Rows.GetAt(0)->SetCellText("N", 0); }},
      {"amendment count above 16 bits", [](CContract& c) { c.iAmendCount = 0x7FFF0203; }},
      {"row without cells", [](CContract& c) { c.m_pWinMeta->AddSubcontract(-1, 0); }},
      {"cell beyond the columns", [](CContract& c) { Row0(c).m_Cells.AddNew(-1)->m_i = 3; }},
  };
  const std::uint32_t base = CalcCheckValue(*MakeContract());
  for (const Change& change : changes) {
    auto contract = MakeContract();
    change.apply(*contract);
    EXPECT_EQ(CalcCheckValue(*contract), base) << change.name;
  }
}

}  // namespace
