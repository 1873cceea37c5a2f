// The END line: refusals and warnings, the values it sets, completeness, texts cut to fit, and a
// contract whose END line never came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/confile/con_reader.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/version_text.h"
#include "generator/passfile/tests/pass_file_test_util.h"

namespace {

using ContractEnd = PassFileTest;
// Supplies the parameter values that the TEST_P cases below run with.
INSTANTIATE_LINE_ENDS(ContractEnd);

// Field 2 of the END line decides first: "N" and "no" refuse with the text of field 3, while "Y",
// "y", "1" and "T" lead on to the checks of the contract itself. The last case shows that these do
// not stop at the first complaint: ID, items and sections are all reported. The file name comes
// from the ID with "-" and "/" turned into "_", and is just ".CON" without one.
TEST_P(ContractEnd, RefusalsNameTheContractFileAndTheLine) {
  const struct {
    std::vector<std::string> lines;
    const char* output;
  } cases[] = {
      {SmallContract({}, "END,N,Export failed"),
       "Warning: Contract file C1.CON not created: Error from Passfile: Export failed\n"},
      {{"Contract Pass File,3,", "END,no,"}, "Warning: Contract file .CON not created: Error from Passfile: \n"},
      {{"Contract Pass File,3,", "CONTRACT01,C1,,", "ITEM01,0010,,,,,", "END,Y,"},
       "Warning: Contract file C1.CON not created: has no Sections (line 4)\n"},
      {{"Contract Pass File,3,", "CONTRACT01,96-1234/A,,", "SECTION01,0001,", "END,1,"},
       "Warning: Contract file 96_1234_A.CON not created: has no Items (line 4)\n"},
      {{"Contract Pass File,3,", "SECTION01,0001,", "ITEM01,0010,,,,,", "END,T,"},
       "Warning: Contract file .CON not created: has no Contract ID (line 4)\n"},
      {{"Contract Pass File,3,", "CONTRACT01, ,,", "END,y,"},
       "Warning: Contract file .CON not created: has no Contract ID (line 3)\n"
       "Warning: Contract file .CON not created: has no Items (line 3)\n"
       "Warning: Contract file .CON not created: has no Sections (line 3)\n"},
  };
  for (const auto& c : cases) {
    Open(c.lines);
    EXPECT_EQ(Next(), kContractRefused) << c.output;
    EXPECT_EQ(m_output, c.output);
    // The refused contract has been used up with its END line, so the next call finds the end of
    // the file and does not report the refusal again.
    EXPECT_EQ(Next(), kPassFileEnded);
  }
}

TEST_P(ContractEnd, MissingDescriptionsAreWarnedAboutButWritten) {
  Open(SmallContract({"CONTRACT26, "}));
  EXPECT_EQ(Next(), kContractRead);
  EXPECT_EQ(m_output, "Warning: Contract C1.CON has no Short Description (line 7)\n"
                      "Warning: Contract C1.CON has no Long Description (line 7)\n");
  Open(SmallContract({"CONTRACT26,Short", "CONTRACT27,Long"}));
  EXPECT_EQ(Next(), kContractRead);
  EXPECT_EQ(m_output, "");
}

// The contract starts with values that END must replace. Of the four flags set only
// kContractShowItemsInTree survives; the amendment count and the check value go to 0.
TEST_P(ContractEnd, SetsTheGeneratorsHeaderValuesEvenWhenRefusing) {
  m_prepare = [](CContract& contract) {
    contract.m_wFlags = 1u << kContractModified | 1u << kContractInformational |
                        1u << kContractBidErrors | 1u << kContractShowItemsInTree;
    contract.iAmendCount = 5;
    contract.dwCheckValue = 77;
  };
  for (const char* end : {"END,Y,", "END,N,"}) {
    Open(SmallContract({}, end));
    // The result is not compared, because the two END lines differ in it: the first accepts the
    // contract and the second refuses it. The header values must be the same after both.
    Next();
    const CContract& c = Contract();
    EXPECT_EQ(c.m_wFlags, 1u << kContractShowItemsInTree) << end;
    EXPECT_EQ(c.iAmendCount, 0) << end;
    EXPECT_EQ(c.dwCheckValue, 0u) << end;
    EXPECT_EQ(c.iGeneratorVersion, GetProgramVersionNumber()) << end;
  }
}

// Ten parts of 500 characters joined by nine line feeds make 5,009 characters, which is over the
// limit of 4,095. The short description is given so that the warning about a missing one stays out
// of the output.
TEST_P(ContractEnd, ALongDescriptionIsCutTo4095Characters) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back("CONTRACT27," + std::string(500, 'a' + i));
  lines.emplace_back("CONTRACT26,short");
  Open(SmallContract(lines));
  EXPECT_EQ(Next(), kContractRead);
  EXPECT_EQ(m_output, "Warning: Contract description has been truncated.\n");
  const std::string text = TextOf(Contract().pszLongDescription);
  ASSERT_EQ(text.size(), 4095u);
  // The 502 characters cover the first part, the line feed that joins the parts, and the first
  // letter of the second part, so they show that the cut leaves the start of the text alone.
  EXPECT_EQ(text.substr(0, 502), std::string(500, 'a') + "\nb");
  // A refused contract is not cut.
  Open(SmallContract(lines, "END,N,"));
  EXPECT_EQ(Next(), kContractRefused);
  // The full 5,009 characters are still there, so the cut belongs to accepting a contract and not
  // to collecting its lines.
  EXPECT_EQ(TextOf(Contract().pszLongDescription).size(), 10u * 500 + 9);
}

TEST_P(ContractEnd, TextsTooLongForTheContractFileAreCutSoThatItIsWritten) {
  // 140 lines of 500 characters make texts of 70,139 characters.
  std::vector<std::string> lines = {"Contract Pass File,3,", "CONTRACT01,C1,,", "SECTION01,0001,"};
  auto repeat = [&lines](const char* type) {
    for (int i = 0; i < 140; ++i) lines.push_back(std::string(type) + "," + std::string(500, 'x'));
  };
  // These lines follow SECTION01 and come before any ITEM01, so they fill the section's row. That
  // row is item row 1 in the warnings, and item 0010 becomes item row 2.
  repeat("SECTION02");
  lines.insert(lines.end(), {"ITEM01,0010,,,,,", "ITEM02,1,1,EA,,,"});
  repeat("ITEM07");
  lines.emplace_back("ADDEND01,1,,");
  repeat("ADDEND02");
  repeat("CONTRACT25");
  lines.insert(lines.end(), {"CONTRACT26,short", "CONTRACT27,long", "END,Y,"});
  Open(lines);
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  // The order is that of CutOverlongTexts: header, counties, sites, notes, items. Records are
  // numbered from 1 in the messages but from 0 in the checks below.
  EXPECT_EQ(m_output,
            "Warning: Contract C1.CON: a text of the contract header has been truncated to 65535 characters.\n"
            "Warning: Contract C1.CON: a text of note 1 has been truncated to 65535 characters.\n"
            "Warning: Contract C1.CON: a text of item row 1 has been truncated to 65535 characters.\n"
            "Warning: Contract C1.CON: a text of item row 2 has been truncated to 65535 characters.\n");
  EXPECT_EQ(TextOf(Contract().pszLocation).size(), 65535u);
  EXPECT_EQ(TextOf(Contract().m_Notes.GetAt(0)->pszText).size(), 65535u);
  EXPECT_EQ(TextOf(Item(0).pszLongDescription).size(), 65535u);
  EXPECT_EQ(TextOf(Item(1).pszShortDescription).size(), 65535u);
  // The ITEM07 lines went to the short description only. The section's lines went to the long
  // description of its own row.
  EXPECT_EQ(TextOf(Item(1).pszLongDescription).size(), 0u);

  const std::string path = m_folder / "C1.CON";
  // Writing and reading back proves the purpose of the cut: a text of exactly 65,535 characters
  // fits the file and returns unchanged.
  ASSERT_EQ(WriteCon(Contract(), path.c_str()), 0);
  std::unique_ptr<CContract> back;
  ASSERT_EQ(ReadCon(back, path.c_str()), 0);
  EXPECT_EQ(TextOf(back->pszLocation), TextOf(Contract().pszLocation));
  EXPECT_EQ(TextOf(back->m_Items.GetAt(1)->pszShortDescription), TextOf(Item(1).pszShortDescription));
}

// Row 0 is the child of row 1; both hold item 0010 (quantity 100), the child more than its
// parent's share when asked.
std::vector<std::string> ParentAndChild(const char* child_quantity, const char* parent_price = "2.5") {
  // The child comes first and names its parent's number, 00000001, in SUB02, before the parent's
  // SUB01 line is read. The link can therefore be made only after both rows are there.
  return SmallContract({"SUB01,00000002,V2,Child", "SUB02,00000001,,", "SUBITEM01,0010",
                        std::string("SUBITEM02,") + child_quantity + ",2.5", "SUB01,00000001,V1,Parent",
                        "SUBITEM01,0010", std::string("SUBITEM02,60,") + parent_price});
}

// The parent holds 60 of item 0010. A child with 50 stays within that; one with 70 exceeds it,
// which marks the child's sub-item incomplete and leaves the parent's own complete. A blank parent
// price leaves price and extension without a value, which marks only the parent's sub-item.
TEST_P(ContractEnd, CompletenessIsComputedFromTheDeepestRowsUp) {
  const struct {
    const char* child_quantity;
    const char* parent_price;
    bool child_item_complete;
    bool parent_item_complete;
  } cases[] = {
      {"50", "2.5", true, true},
      {"70", "2.5", false, true},  // 10 more than the parent holds
      {"50", "", true, false},     // the parent's price and extension are missing
  };
  for (const auto& c : cases) {
    Open(ParentAndChild(c.child_quantity, c.parent_price));
    ASSERT_EQ(Next(), kContractRead) << m_fatal;
    const CSubcontract& child = Row(0);
    const CSubcontract& parent = Row(1);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(Bit(child.FindSubItem("0010")->m_wFlags, kSubItemComplete), c.child_item_complete);
    EXPECT_EQ(Bit(parent.FindSubItem("0010")->m_wFlags, kSubItemComplete), c.parent_item_complete);
    EXPECT_EQ(Bit(child.m_wFlags, kSubAllSubItemsComplete), c.child_item_complete);
    EXPECT_EQ(Bit(child.m_wFlags, kSubComplete), c.child_item_complete);
    EXPECT_EQ(Bit(parent.m_wFlags, kSubAllSubItemsComplete), c.parent_item_complete);
    EXPECT_EQ(Bit(parent.m_wFlags, kSubAllChildrenComplete), c.child_item_complete);
    // The parent row needs both its own sub-items and its children complete. In the second case
    // its sub-items are complete, yet the row is not, because of the child.
    EXPECT_EQ(Bit(parent.m_wFlags, kSubComplete), c.child_item_complete && c.parent_item_complete);
  }
}

// The same rows, with 50 for the child, come out complete in the test above. With the flag cleared
// the sub-items are still complete, but neither row is.
TEST_P(ContractEnd, WithoutTheOnlyAmountFlagTarnholdRowsNeedTheirRequiredCells) {
  // The sample's screen requires the vendor ID and name and the sub type.
  m_prepare = [](CContract& contract) { SetFlag(&contract.m_wFlags, kContractOnlyAmountChanges, 0); };
  Open(ParentAndChild("50"));
  ASSERT_EQ(Next(), kContractRead) << m_fatal;
  EXPECT_TRUE(Bit(Row(0).m_wFlags, kSubAllSubItemsComplete));
  EXPECT_FALSE(Bit(Row(0).m_wFlags, kSubComplete));
  EXPECT_FALSE(Bit(Row(1).m_wFlags, kSubComplete));
}

TEST_P(ContractEnd, AContractWithoutItsEndLineIsFinishedAndWrittenWithAWarning) {
  // The default format of a fresh ConfigLoader is used so that the ITEM07 text ends up in the
  // item's short description.
  m_config.m_ShortDescriptionFormat = ConfigLoader().m_ShortDescriptionFormat;
  Open(SmallContract({"ITEM07,built at the end", "SUB01,00000002,V2,Child", "SUB02,00000001,,",
                      "SUBITEM01,0010", "SUBITEM02,50,2.5", "SUB01,00000001,V1,Parent", "SUBITEM01,0010",
                      "SUBITEM02,60,2.5"},
                     nullptr));
  // A missing END line has its own result, apart from kContractRead. The line named is the last
  // one read: five from SmallContract and the eight added make 13. The warnings about missing
  // descriptions do not appear, though the contract has none.
  EXPECT_EQ(Next(), kContractUnended);
  EXPECT_EQ(m_output, "Warning: Contract C1.CON has no END line (line 13)\n");
  // These checks show that the work of END was done all the same: description built, parent
  // linked, completeness computed and generator version set.
  EXPECT_STREQ(Item(1).pszShortDescription, "built at the end");
  EXPECT_EQ(Row(0).GetParent(), &Row(1));
  EXPECT_TRUE(Bit(Row(1).m_wFlags, kSubComplete));
  EXPECT_EQ(Contract().iGeneratorVersion, GetProgramVersionNumber());
  EXPECT_EQ(Next(), kPassFileEnded);
}

// Without an ID the contract is refused even though the file simply ended. The second message
// starts with "Error:" where a refusal at an END line starts with "Warning:", and it names only
// the ID although the contract has no items either.
TEST_P(ContractEnd, AContractWithoutItsEndLineOrAnIdIsNotWritten) {
  Open({"Contract Pass File,3,", "SECTION01,0001,"});
  EXPECT_EQ(Next(), kContractRefused);
  EXPECT_EQ(m_output, "Warning: Contract .CON has no END line (line 2)\n"
                      "Error: Contract file .CON not created: has no Contract ID (line 2)\n");
  EXPECT_EQ(Next(), kPassFileEnded);
}

}  // namespace
