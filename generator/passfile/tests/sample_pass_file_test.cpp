// The sample pass file of two contracts, read with the sample configuration, written and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contract/confile/con_reader.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/dates.h"
#include "generator/passfile/tests/pass_file_test_util.h"

namespace {

// Reads a stored pass file one contract per Next() call and checks the values, then writes the
// contract to a .CON file and checks what comes back. SetUp opens the file from its start for each
// test, so the test of the second contract has to read the first one before it.
// WrittenAndReadBack() works on the contract of the latest Next() call and returns a separate one,
// or null if nothing could be loaded, which its callers check first.
class SamplePassFile : public PassFileTest {
 protected:
  void SetUp() override { OpenBytes(ReadBytes(TESTDATA_DIR "/passfile/CONTRACT.CSV")); }

  // Writes the contract just read and reads its file back.
  std::unique_ptr<CContract> WrittenAndReadBack() {
    const std::string path = m_folder / "back.CON";
    // These checks cannot be ASSERTs, because gtest allows those only in functions that return
    // void.
    EXPECT_EQ(WriteCon(Contract(), path.c_str()), 0);
    std::unique_ptr<CContract> back;
    EXPECT_EQ(ReadCon(back, path.c_str()), 0);
    return back;
  }
};
// The bytes are used as stored, so the parameter does not change the file and one value is enough.
INSTANTIATE_TEST_SUITE_P(AsStored, SamplePassFile, ::testing::Values("\n"), LineEndName);

TEST_P(SamplePassFile, ItsFirstContractHoldsEveryKindOfRecord) {
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  EXPECT_EQ(m_output, "");
  const CContract& c = Contract();
  EXPECT_STREQ(c.pszContractID, "09-1234");
  EXPECT_EQ(c.iPassFileVersion, 300);
  char date[kDateTextSize];
  EXPECT_STREQ(FormatDate(date, c.dLetingDate, 5), "Jul 15, 2009");
  EXPECT_STREQ(c.pszLocation, "SR 520, Montlake to I-405");
  EXPECT_STREQ(c.pszLongDescription, "Grinding and overlay of the main line\nwith new pavement markings.");
  EXPECT_EQ(c.m_Counties.GetSize(), 2);
  EXPECT_EQ(c.m_Sites.GetSize(), 1);
  EXPECT_EQ(c.m_Notes.GetSize(), 1);
  ASSERT_EQ(c.m_Items.GetSize(), 6);
  // The sample's short description format is IDESCR, DASH, PISUPDES.
  EXPECT_STREQ(Item(1).pszShortDescription, "Planing Bituminous Pavement  -  2 inch depth");
  EXPECT_EQ(Item(3).fQuantity, 1);  // lump sum
  EXPECT_EQ(Item(3).fUnitPrice, 25000);
  EXPECT_STREQ(Item(5).pszLongDescription, "Type 1 - white 4 inch width");
  ASSERT_EQ(c.m_pWinMeta->m_Rows.GetSize(), 2);
  EXPECT_STREQ(Row(0).GetCellText(17), "$17,100.00");
  EXPECT_EQ(Row(1).GetParent(), &Row(0));
  EXPECT_TRUE(Bit(Row(1).FindSubItem("0040")->m_wFlags, kSubItemPartial));
  EXPECT_TRUE(Bit(Row(0).m_wFlags, kSubComplete));
  EXPECT_TRUE(Bit(Row(1).m_wFlags, kSubComplete));

  const std::unique_ptr<CContract> back = WrittenAndReadBack();
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->pszContractID, "09-1234");
  EXPECT_EQ(back->m_Items.GetSize(), 6);
  ASSERT_EQ(back->m_pWinMeta->m_Rows.GetSize(), 2);
  // The parent link has to lead to a row of the contract read back, not to one of the contract
  // that was written.
  EXPECT_EQ(back->m_pWinMeta->m_Rows.GetAt(1)->GetParent(), back->m_pWinMeta->m_Rows.GetAt(0));
  // 38000 * 0.45 is 17100, the amount that cell 17 of this row shows as money.
  EXPECT_EQ(back->m_pWinMeta->m_Rows.GetAt(0)->FindSubItem("0040")->m_fExt, 38000 * 0.45);
}

TEST_P(SamplePassFile, ItsSecondContractFollowsAndThenTheFileEnds) {
  ASSERT_EQ(Next(), kContractRead);
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  EXPECT_EQ(m_output, "");
  EXPECT_STREQ(Contract().pszContractID, "09-5678");
  EXPECT_EQ(Contract().iPassFileVersion, 300);
  EXPECT_EQ(Contract().m_Items.GetSize(), 4);
  EXPECT_STREQ(Item(2).pszAltCode, "01A");
  EXPECT_STREQ(Row(0).FindSubItem("0010")->m_strUnitType.c_str(), "SF");
  const std::unique_ptr<CContract> back = WrittenAndReadBack();
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->pszShortDescription, "SR 9 Pilchuck River Bridge Deck Repair");
  EXPECT_EQ(Next(), kPassFileEnded);
}

}  // namespace
