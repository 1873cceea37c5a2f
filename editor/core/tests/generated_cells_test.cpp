// The remark cells filled before a save, and the remark identifiers.
#include "editor/core/generated_cells.h"

#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "editor/core/editor_document.h"
#include "testsupport/rich_contract.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace editor;

// Cells up to and including the remarks column; the save test also makes this many layer columns,
// so that the row's cells and the columns match.
constexpr int kCells = kRemarksColumn + 1;

struct RowCase {
  const char* pszRemark;
  const char* pszId;
  // What the type, sequence number and identifier cells hold afterwards; "new" for a new identifier.
  const char* pszType;
  const char* pszSeq;
  const char* pszIdAfter;
};

// The type and sequence cells start with old text, so a test can tell a cell that was rewritten or
// emptied from one that was left alone. The layer is made on the first call, and later calls add
// their rows to the same one.
CSubcontract& AddRow(CContract& contract, const char* pszRemark, const char* pszId) {
  if (!contract.m_pWinMeta) contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CSubcontract& row = *contract.m_pWinMeta->AddSubcontract(-1, kCells);
  row.SetCellText(pszRemark, kRemarksColumn);
  row.SetCellText(pszId, kRemarksIdColumn);
  row.SetCellText("old type", kRemarksTypeColumn);
  row.SetCellText("old seq", kRemarksSeqColumn);
  return row;
}

// Checks the form only, the full length and nothing but digits, because the value itself depends
// on the generator's seed.
bool IsRemarkId(const std::string& text) {
  return text.size() == kRemarkIdLength && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(FillGeneratedCells, ARowsRemarkDecidesItsTypeSequenceAndIdentifier) {
  // An identifier of only blanks counts as missing and is replaced, while a real one such as
  // "1234" is kept. A remark of only blanks counts as no remark: it empties all three cells, even
  // when an identifier was there.
  const RowCase cases[] = {
      {"call first", nullptr, "GEN ", "001", "new"},
      {"call first", " \t", "GEN ", "001", "new"},
      {"call first", "1234", "GEN ", "001", "1234"},
      {" \t", "1234", "", "", ""},
      {nullptr, "1234", "", "", ""},
      {nullptr, nullptr, "", "", ""},
  };
  for (const RowCase& c : cases) {
    CContract contract;
    CSubcontract& row = AddRow(contract, c.pszRemark, c.pszId);
    // A new generator with a fixed seed for each case keeps the cases independent of each other
    // and of their order.
    RemarkIdGenerator ids(7);
    FillGeneratedCells(contract, ids);
    SCOPED_TRACE(c.pszRemark != nullptr ? c.pszRemark : "(none)");
    EXPECT_STREQ(row.GetCellText(kRemarksTypeColumn), c.pszType);
    EXPECT_STREQ(row.GetCellText(kRemarksSeqColumn), c.pszSeq);
    if (std::string(c.pszIdAfter) == "new") {
      EXPECT_TRUE(IsRemarkId(row.GetCellText(kRemarksIdColumn))) << row.GetCellText(kRemarksIdColumn);
    } else {
      EXPECT_STREQ(row.GetCellText(kRemarksIdColumn), c.pszIdAfter);
    }
  }
}

// Sub-items keep the identifier in m_strExtra1, the type in m_strExtra2 and the sequence number in
// m_strExtra3. The rules are those for rows, and in addition the remark itself is stored trimmed,
// so three blanks become an empty text.
TEST(FillGeneratedCells, SubItemRemarksAreTrimmedAndGetTheirCounterparts) {
  CContract contract;
  CSubcontract& row = AddRow(contract, nullptr, nullptr);
  CSubItem& fresh = *row.AddSubItem("0010");
  fresh.m_strRemarks = "  night work\t";
  CSubItem& kept = *row.AddSubItem("0020");
  kept.m_strRemarks = "weekend";
  kept.m_strExtra1 = "5555";
  CSubItem& cleared = *row.AddSubItem("0030");
  cleared.m_strRemarks = "   ";
  cleared.m_strExtra1 = "5555";
  cleared.m_strExtra2 = "GEN ";
  cleared.m_strExtra3 = "001";
  RemarkIdGenerator ids(7);
  FillGeneratedCells(contract, ids);

  EXPECT_EQ(fresh.m_strRemarks, "night work");
  EXPECT_TRUE(IsRemarkId(fresh.m_strExtra1)) << fresh.m_strExtra1;
  EXPECT_EQ(fresh.m_strExtra2, "GEN ");
  EXPECT_EQ(fresh.m_strExtra3, "001");
  EXPECT_EQ(kept.m_strExtra1, "5555");
  EXPECT_EQ(kept.m_strExtra2, "GEN ");
  EXPECT_EQ(cleared.m_strRemarks, "");
  EXPECT_EQ(cleared.m_strExtra1, "");
  EXPECT_EQ(cleared.m_strExtra2, "");
  EXPECT_EQ(cleared.m_strExtra3, "");
}

TEST(FillGeneratedCells, RowsOfOneSaveGetDifferentIdentifiers) {
  CContract contract;
  CSubcontract& first = AddRow(contract, "a", nullptr);
  CSubcontract& second = AddRow(contract, "b", nullptr);
  // Both rows draw from this one generator, which moves on with each identifier; a generator made
  // anew for each row with the same seed would give both the same text.
  RemarkIdGenerator ids(7);
  FillGeneratedCells(contract, ids);
  EXPECT_STRNE(first.GetCellText(kRemarksIdColumn), second.GetCellText(kRemarksIdColumn));
}

TEST(RemarkIds, SevenFourDigitPartsFromTheFifteenBitGenerator) {
  // Seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, 11478; each scaled by 9999 / 32767.
  RemarkIdGenerator ids(1);
  // Each part is cut off, not rounded, and padded to four digits: 41 * 9999 / 32767 is 12.51 and
  // gives 0012, and 6334 gives 1932.85 and so 1932.
  EXPECT_EQ(ids.NextId(), "0012563519328086584947983502");
}

TEST(RemarkIds, SavesWithinOneSecondStillMakeNewIdentifiers) {
  TempFolder folder;
  const std::string path = folder / "C-1.con";
  {
    CContract contract;
    AddRow(contract, "call first", nullptr);
    for (int i = 0; i < kCells; ++i) AddRichColumn(*contract.m_pWinMeta, ("Col" + std::to_string(i)).c_str(), kNeverRequired);
    ASSERT_EQ(WriteCon(contract, path.c_str()), kConOk);
  }
  // Every save of a run takes its identifiers from the one generator the document was given.
  const std::uint32_t dwSameSecond = 1700000000;
  EditorDocument document(dwSameSecond);
  ASSERT_EQ(document.Read(path), kConOk);
  // The reference is used across all the saves below, since Write fills the cells of the
  // document's own row and the new identifier can be read from it afterwards.
  CSubcontract& row = *document.Contract()->GetWinMeta()->m_Rows.GetAt(0);
  std::set<std::string> made;
  for (int nSave = 0; nSave < 3; ++nSave) {
    // An identifier that is present would be kept, so without emptying the cell the second and
    // third saves would repeat the first one's.
    row.SetCellText("", kRemarksIdColumn);
    ASSERT_EQ(document.Write(path), kConOk);
    made.insert(row.GetCellText(kRemarksIdColumn));
  }
  // The set drops duplicates, so a size of 3 proves that no two saves made the same identifier.
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(made.count(RemarkIdGenerator(dwSameSecond).NextId()), 1u) << "the first save's comes from the seed";
}

}  // namespace
