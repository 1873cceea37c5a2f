// The subcontractor record form: banner, amount lock and floor, Tarnhold locks, and the rules of
// the "sub type", "vendor" and "worktype" lists.
#include "editor/core/sub_form.h"

#include "editor/core/tests/form_test_support.h"

namespace {

using namespace formtest;

class SubFormTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Row().SetCellText("$1,000.00", kAmount);
  }
  void Show() {
    m_form = std::make_unique<SubForm>(Context(), 0, kNodeSubcontractor);
    AttachAll(*m_form);
    m_form->ShowRecord(-1);
    ClearModified();
  }
  // A row taken over from Tarnhold in a contract with the amount floor.
  void FromTarnhold(const char* pszOriginal) {
    SetFlag(&Row().m_wFlags, kSubFromTarnhold, 1);
    SetFlag(&m_contract.m_wFlags, kContractAmountFloor, 1);
    Row().SetCellText(pszOriginal, kOrigAmount);
  }
  bool EnterAmount(const std::string& strAmount) {
    Control(kAmount).Type(strAmount);
    return m_form->OnCellKillFocus(kAmount);
  }

  std::unique_ptr<SubForm> m_form;
};

TEST_F(SubFormTest, TheBannerShowsWhileTheRowIsIncomplete) {
  Show();
  EXPECT_EQ(m_host.m_strBanner, kIncompleteBanner);  // the required count is empty
  Control(kCount).Type("2");
  ASSERT_TRUE(m_form->OnCellKillFocus(kCount));
  EXPECT_EQ(m_host.m_strBanner, "");
}

TEST_F(SubFormTest, AnAmountBelowTheOriginalIsRefusedAndTheOldAmountComesBack) {
  FromTarnhold("$900.00");
  Show();
  EXPECT_FALSE(EnterAmount("899.99"));
  EXPECT_STREQ(Cell(kAmount).m_psz, "$1,000.00");
  EXPECT_EQ(Control(kAmount).Text(), "1000.000");
  EXPECT_EQ(Control(kAmount).m_nFocused, 1);
  ASSERT_EQ(m_host.m_messages.size(), 1u);
  EXPECT_EQ(m_host.m_messages[0].text, std::string(kAmountErrorText) + "900.000");
  EXPECT_EQ(m_host.m_messages[0].caption, kAmountErrorCaption);
  EXPECT_FALSE(Modified());
  // The restored amount leaves quietly.
  EXPECT_TRUE(m_form->OnCellKillFocus(kAmount));
  EXPECT_STREQ(Cell(kAmount).m_psz, "$1,000.00");

  // The original amount itself is accepted; so is a percentage of the contract total above it.
  EXPECT_TRUE(EnterAmount("$900"));
  EXPECT_STREQ(Cell(kAmount).m_psz, "$900.00");
  EXPECT_TRUE(EnterAmount("1%"));
  EXPECT_STREQ(Cell(kAmount).m_psz, "$2,500.00");
  // An empty amount counts as 0.
  EXPECT_FALSE(EnterAmount(""));
}

TEST_F(SubFormTest, TheFloorHoldsOnlyForTarnholdRowsOfFloorContractsWithAnOriginalAmount) {
  struct Case {
    bool bFromTarnhold;
    bool bFloor;
    const char* pszOriginal;
    bool bRefused;
  };
  const Case cases[] = {
      {true, true, "900", true},  {false, true, "900", false}, {true, false, "900", false},
      {true, true, "", false},    {true, true, nullptr, false}, {true, true, " $9,000 ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bFromTarnhold << c.bFloor << (c.pszOriginal ? c.pszOriginal : "null"));
    SetFlag(&Row().m_wFlags, kSubFromTarnhold, c.bFromTarnhold ? 1 : 0);
    SetFlag(&m_contract.m_wFlags, kContractAmountFloor, c.bFloor ? 1 : 0);
    Row().SetCellText(c.pszOriginal, kOrigAmount);
    Row().SetCellText("$1,000.00", kAmount);
    Show();
    EXPECT_EQ(EnterAmount("500"), !c.bRefused);
  }
}

TEST_F(SubFormTest, TheMiscFormHasNoAmountFloor) {
  FromTarnhold("900");
  m_contract.m_pWinMeta2 = std::move(m_contract.m_pWinMeta);
  MiscForm misc(Context(), 0, kNodeMiscData);
  AttachAll(misc);
  Control(kAmount).Type("5");
  EXPECT_TRUE(misc.OnCellKillFocus(kAmount));
  EXPECT_STREQ(Cell(kAmount).m_psz, "$5.00");
}

TEST_F(SubFormTest, TheAmountIsReadOnlyWhileItComesFromTheItems) {
  SetFlag(&Row().m_wFlags, kSubUsesSubItems, 1);
  Show();
  EXPECT_TRUE(Control(kAmount).IsReadOnly());
  SetFlag(&Row().m_wFlags, kSubUsesSubItems, 0);
  Show();
  EXPECT_FALSE(Control(kAmount).IsReadOnly());
}

TEST_F(SubFormTest, ATarnholdRowUnderAmountOnlyChangesKeepsOnlyRemarksAndAmountOpen) {
  SetFlag(&Row().m_wFlags, kSubFromTarnhold, 1);
  SetFlag(&m_contract.m_wFlags, kContractOnlyAmountChanges, 1);
  Show();
  EXPECT_FALSE(Control(kRemarks).IsReadOnly());
  EXPECT_FALSE(Control(kAmount).IsReadOnly());
  EXPECT_TRUE(Control(kCount).IsReadOnly());
  EXPECT_TRUE(Control(kApproval).IsReadOnly());
  EXPECT_FALSE(Control(kVendor).m_bEnabled);
  EXPECT_FALSE(Control(kSupplyOnly).m_bEnabled);
  // Without the contract's flag only the linked, read-only cells stay closed.
  SetFlag(&m_contract.m_wFlags, kContractOnlyAmountChanges, 0);
  SetFlag(&Cell(kWorkName).m_wFlags, kCellReadOnly, 1);
  Show();
  EXPECT_FALSE(Control(kCount).IsReadOnly());
  EXPECT_TRUE(Control(kVendor).m_bEnabled);
  EXPECT_FALSE(Control(kWorkName).m_bEnabled);
}

TEST_F(SubFormTest, TheSubTypeTurnsSubItemsAndTheSixtyPercentRuleOnAndOff) {
  Show();
  Control(kSubType).Choose("10");
  m_form->OnCellSelChange(kSubType);
  ASSERT_EQ(m_host.m_usesSubItems.size(), 1u);
  EXPECT_EQ(m_host.m_usesSubItems[0], (std::pair<int, bool>{0, true}));
  EXPECT_FALSE(IsFlagSet(Row().m_wFlags, kSubUsesSixty));
  EXPECT_TRUE(Control(kAmount).IsReadOnly());
  EXPECT_EQ(Control(kAmount).Text(), Cell(kAmount).m_psz);  // the sum of its (no) items

  Control(kSubType).Choose("01");
  m_form->OnCellSelChange(kSubType);
  EXPECT_EQ(m_host.m_usesSubItems.back(), (std::pair<int, bool>{0, false}));
  EXPECT_TRUE(IsFlagSet(Row().m_wFlags, kSubUsesSixty));
  EXPECT_FALSE(Control(kAmount).IsReadOnly());

  // Leaving the list without a new choice applies nothing again.
  EXPECT_TRUE(m_form->OnCellKillFocus(kSubType));
  EXPECT_EQ(m_host.m_usesSubItems.size(), 2u);
}

TEST_F(SubFormTest, AVendorNarrowsTheWorkTypesToItsCodes) {
  Row().SetCellText("CONC", kWorkType);
  Cell(kWorkType).m_i = 1;
  Show();
  EXPECT_EQ(Control(kWorkType).m_entries.size(), 3u);  // no vendor chosen
  Control(kVendor).Choose("V001");
  m_form->OnCellSelChange(kVendor);
  EXPECT_EQ(Control(kWorkType).m_entries, (std::vector<std::string>{"ASPH", "CONC"}));
  EXPECT_EQ(Control(kWorkName).m_entries, (std::vector<std::string>{"Asphalt paving", "Concrete"}));
  EXPECT_EQ(Control(kWorkType).Text(), "CONC");  // the previous work type survives
  EXPECT_EQ(m_form->Entries(kWorkType)[1].nPickIndex, 1);

  // A vendor without codes from the start column on leaves every work type.
  Control(kVendor).Choose("V002");
  m_form->OnCellSelChange(kVendor);
  EXPECT_EQ(Control(kWorkType).m_entries.size(), 3u);
  EXPECT_EQ(Control(kWorkType).Text(), "CONC");
}

TEST_F(SubFormTest, ShowingARecordAppliesItsVendorWithoutStoringAnything) {
  Row().SetCellText("V001", kVendor);
  Cell(kVendor).m_i = 0;
  Row().SetCellText("STEE", kWorkType);  // not one of the vendor's
  Cell(kWorkType).m_i = 2;
  Show();
  EXPECT_EQ(Control(kWorkType).m_entries, (std::vector<std::string>{"ASPH", "CONC"}));
  EXPECT_EQ(Control(kWorkType).CurrentRow(), -1);
  for (int i = 0; i < Layer().GetColumnCount(); ++i) m_form->OnCellKillFocus(i);
  EXPECT_FALSE(Modified());
  EXPECT_STREQ(Cell(kWorkType).m_psz, "STEE");
  EXPECT_EQ(Cell(kWorkType).m_i, 2);
  EXPECT_TRUE(m_host.m_usesSubItems.empty());

  // The kept form shows another row: its cells and locks, and without a vendor every work type.
  Layer().AddSubcontract(-1, -1);
  m_form->ShowRecord(1);
  EXPECT_EQ(m_form->NodeIndex(), 1);
  EXPECT_EQ(Control(kVendor).CurrentRow(), -1);
  EXPECT_EQ(Control(kWorkType).m_entries.size(), 3u);
  EXPECT_TRUE(Control(kAmount).IsReadOnly());  // a new row uses sub-items
}

}  // namespace
