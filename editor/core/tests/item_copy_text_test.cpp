// The item lines that Copy takes from the "Contract Items" node.
#include "editor/core/item_copy_text.h"

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "testsupport/rich_contract.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

CItem& AddItem(CContract& contract, const char* pszLine, double fQuantity, double fPrice, double fExtension) {
  CItem& item = *contract.m_Items.AddNew(-1);
  item.pszLineNumber = strdup(pszLine);
  item.fQuantity = fQuantity;
  item.fUnitPrice = fPrice;
  item.fUnitPrice2 = NoValue();
  item.fExtension = fExtension;
  return item;
}

TEST(ContractItemsCopyText, OneLinePerItemWithoutSectionRowsAndEmptyMissingNumbers) {
  // Contract C-100 with quantities in 15 digits and 3 decimals, prices in 10 and 5, extensions in 12 and 2.
  CContract contract;
  FillRichContract(contract);
  contract.m_Items.DeleteAll();
  CItem& section = AddItem(contract, "0001", 0, 0, 0);
  SetFlag(&section.m_wFlags, kItemSection, 1);
  CItem& curb = AddItem(contract, "0010", 1234.5, 2.5, 3086.25);
  curb.pszAltCode = strdup("01A");
  curb.pszItemNumber = strdup("202-0001");
  curb.pszUnit = strdup("LF");
  curb.pszShortDescription = strdup("Curb");
  CItem& unpriced = AddItem(contract, "0020", 3, NoValue(), NoValue());
  unpriced.fUnitPrice2 = 7;

  EXPECT_EQ(ContractItemsCopyText(contract),
            "C-100\t0010\t01A\t202-0001\t1234.500\tLF\t\t2.50000\t3086.25\tCurb\r\n"
            "C-100\t0020\t\t\t3.000\t\t7.00000\t\t\t\r\n");
}

TEST(ContractItemsCopyText, ManyItemsNeedNoFixedBuffer) {
  // 2,000 lines are far more than the shared 36,000-byte work area would hold.
  CContract contract;
  constexpr int kItems = 2000;
  for (int i = 0; i < kItems; ++i) AddItem(contract, "0010", 1, 1, 1).pszShortDescription = strdup("a long item description");
  const std::string text = ContractItemsCopyText(contract);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kItems);
  EXPECT_GT(text.size(), 36000u);
}

}  // namespace
