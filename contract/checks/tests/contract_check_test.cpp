/*
 * Runs CheckContract on a small contract and compares its result, the bid error flag and the
 * collected messages. The fixture starts with three complete rows, so each test breaks only what
 * it wants reported. Messages go through the process-wide error list, which is why the fixture
 * resets it before a test and frees it afterwards.
 */
#include "contract/checks/contract_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contract/checks/error_list.h"
#include "contract/helpers/flag_word.h"
#include "testsupport/layer_fixture.h"

namespace {

constexpr int kListColumn = 4;
// The check recomputes the subcontract totals, whose highest computed cell is 62, so 63 columns
// give every such cell a place.
constexpr int kLayerColumns = 63;

// A copy of one stored entry, comparable as a whole so that complete lists can be matched, order
// included.
struct Message {
  int severity;
  int row;
  int code;
  std::string text;
  bool operator==(const Message&) const = default;
};

// Lets a failed comparison print the messages in readable form.
std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << m.severity << "/" << m.row << "/" << m.code << " " << m.text;
}

// Walks the slots up to the null end mark and copies the texts, so the result stays usable after
// the list is reset or freed.
std::vector<Message> Messages() {
  std::vector<Message> messages;
  for (ErrorEntry* const* entry = GetErrorList(nullptr); *entry != nullptr; ++entry) {
    messages.push_back({(*entry)->wSeverity, (*entry)->wRow, (*entry)->wCode, (*entry)->pszText});
  }
  return messages;
}

// The number in the text counts from 1, while the row in a message counts from 0: row 2 is
// reported as Entry #3.
std::string Incomplete(int number) {
  return "Subcontractor Error: Subcontractor Entry #" + std::to_string(number) +
         " is incomplete or contains item errors";
}

class ContractCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    contract.m_pWinMeta = std::make_unique<CWinMeta>();
    layer = contract.m_pWinMeta.get();
    AddColumns(*layer, kLayerColumns);
    CFieldInfo* list = layer->m_Columns.GetAt(kListColumn);
    list->iType = 7;
    // The typed-list warning needs flag bit 2 on the column and on the layer, so both are set
    // here.
    SetFlag(&list->m_wFlags, 2, 1);
    SetFlag(&layer->m_wFlags, 2, 1);
    for (const char* number : {"00000001", "00000002", "00000003"}) {
      SetFlag(&AddRow(*layer, number)->m_wFlags, kSubComplete, 1);
    }
    // Starts each test with an empty list and zero counters, whatever ran before in the same
    // process.
    ResetErrorList(true);
  }
  void TearDown() override { FreeErrorList(); }

  CSubcontract* Row(int i) { return layer->m_Rows.GetAt(i); }
  void SetIncomplete(int i) { SetFlag(&Row(i)->m_wFlags, kSubComplete, 0); }
  void Type(int row, const char* text, int column = kListColumn) { Row(row)->SetCellText(text, column); }
  bool BidErrors() const { return IsFlagSet(contract.m_wFlags, kContractBidErrors); }

  CContract contract;
  CWinMeta* layer = nullptr;
};

TEST_F(ContractCheckTest, CompleteContractPassesAndClearsTheBidErrorFlag) {
  // Set beforehand, so the test shows that a clean check clears the flag and does not merely leave
  // it alone.
  SetFlag(&contract.m_wFlags, kContractBidErrors, 1);
  EXPECT_TRUE(CheckContract(&contract, true));
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(BidErrors());
  EXPECT_FALSE(IsFlagSet(contract.m_wFlags, kContractModified));
}

// Row 0 has both faults, yet its warning comes after the error of row 2: all completeness errors
// are reported first. Row 1 stays silent because its cell has a list index, and its text in the
// next column is not in a list column.
TEST_F(ContractCheckTest, IncompleteRowsGiveErrorsBeforeTheTypedListWarnings) {
  SetIncomplete(0);
  SetIncomplete(2);
  Type(0, "Main St");
  Type(1, "Chosen");
  Row(1)->m_Cells.GetAt(kListColumn)->m_i = 3;
  Type(1, "Not a list", kListColumn + 1);
  Type(2, "");  // nothing typed
  EXPECT_FALSE(CheckContract(&contract, true));
  const std::vector<Message> want = {
      {2, 0, 20, Incomplete(1)},
      {2, 2, 20, Incomplete(3)},
      {1, 0, 20, "Subcontractor Warning: Main St not chosen from list (Subcontractor #1)"},
  };
  EXPECT_EQ(Messages(), want);
  EXPECT_TRUE(BidErrors());
  EXPECT_FALSE(IsFlagSet(contract.m_wFlags, kContractModified));
}

TEST_F(ContractCheckTest, TypedListWarningsNeedBothFlagsAndLeaveTheResultTrue) {
  struct Case {
    bool layerFlag, columnFlag, warns;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  // The row stays complete, so the warning is the only thing that could affect the result.
  Type(1, "Elm");
  for (const Case& c : cases) {
    SetFlag(&layer->m_wFlags, 2, c.layerFlag ? 1 : 0);
    SetFlag(&layer->m_Columns.GetAt(kListColumn)->m_wFlags, 2, c.columnFlag ? 1 : 0);
    // Set again on every turn, since the check before has cleared it. A warning alone must still
    // clear it.
    SetFlag(&contract.m_wFlags, kContractBidErrors, 1);
    EXPECT_TRUE(CheckContract(&contract, true));
    EXPECT_FALSE(BidErrors());
    const std::vector<Message> warned = {{1, 1, 20, "Subcontractor Warning: Elm not chosen from list (Subcontractor #2)"}};
    EXPECT_EQ(Messages(), c.warns ? warned : std::vector<Message>{}) << c.layerFlag << c.columnFlag;
  }
}

TEST_F(ContractCheckTest, ALongTypedTextIsCutInItsMessage) {
  Type(0, std::string(3000, 'q').c_str());
  CheckContract(&contract, true);
  const std::vector<Message> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  // The leading words take 23 of the 120 characters, which leaves 97 for the typed text; the rest
  // of the message is cut off.
  EXPECT_EQ(messages[0].text, "Subcontractor Warning: " + std::string(120 - 23, 'q'));
}

TEST_F(ContractCheckTest, WithoutCollectionTheResultAndFlagMatchButTheListStays) {
  SetIncomplete(1);
  Type(2, "Oak");
  EXPECT_FALSE(CheckContract(&contract, true));
  const std::vector<Message> collected = Messages();
  ASSERT_EQ(collected.size(), 2u);

  // One more incomplete row makes the second run differ from the first, so a list that had been
  // refilled would be noticed.
  SetIncomplete(0);
  SetFlag(&contract.m_wFlags, kContractBidErrors, 0);
  EXPECT_FALSE(CheckContract(&contract, false));
  EXPECT_TRUE(BidErrors());
  EXPECT_EQ(Messages(), collected);
  int errors = 0;
  int warnings = 0;
  // The return value is the 2 entries kept from the first run, while the counters belong to the
  // second: two incomplete rows and one typed text.
  EXPECT_EQ(GetErrorCounts(&errors, &warnings), 2);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(warnings, 1);
}

// Goes through the conditions one by one: a layer without rows, an incomplete row with the flag
// clear, the same row with the flag set, and finally the row marked complete. Only the third gives
// an error, with code 5.
TEST_F(ContractCheckTest, MiscDataRowIsCheckedOnlyWithTheSecondLayerFlag) {
  contract.m_pWinMeta2 = std::make_unique<CWinMeta>();
  AddColumns(*contract.m_pWinMeta2, 2);
  EXPECT_TRUE(CheckContract(&contract, true));  // no rows: nothing to check
  contract.m_pWinMeta2->AddSubcontract(-1, -1);  // a new row is not complete
  EXPECT_TRUE(CheckContract(&contract, true));  // flag bit 10 clear
  SetFlag(&contract.m_wFlags, kContractSecondLayer, 1);
  EXPECT_FALSE(CheckContract(&contract, true));
  const std::vector<Message> want = {{2, 0, 5, "Data Error: Required fields not entered in Misc Data screen"}};
  EXPECT_EQ(Messages(), want);
  EXPECT_TRUE(BidErrors());
  SetFlag(&contract.m_pWinMeta2->m_Rows.GetAt(0)->m_wFlags, kSubComplete, 1);
  EXPECT_TRUE(CheckContract(&contract, true));
}

TEST_F(ContractCheckTest, RecomputesTheSubcontractTotalsFirst) {
  for (int i = 0; i < 3; ++i) {
    // With the sub-item flag off, the amount is read from the typed cell; otherwise it would be
    // summed from sub-items, of which these rows have none.
    SetFlag(&Row(i)->m_wFlags, kSubUsesSubItems, 0);
    Row(i)->SetCellText("100", kAmountColumn);
  }
  // Collection is off, which shows that the totals are computed in either mode: three rows of 100
  // give 300.
  CheckContract(&contract, false);
  EXPECT_EQ(layer->fSubcontractedTotal, 300);
  EXPECT_STREQ(Row(0)->GetCellText(21), "300.000000");
}

// A null contract passes the check and stores no entry; the two partial checks need only return.
TEST(ContractCheck, NullContractHasNothingToReport) {
  EXPECT_TRUE(CheckContract(nullptr, true));
  EXPECT_EQ(GetErrorCounts(nullptr, nullptr), 0);
  CheckSubcontracts(nullptr);
  CheckMiscData(nullptr);
}

}  // namespace
