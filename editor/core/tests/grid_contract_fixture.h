// A small contract for the grid and sub-item editor tests: a section and five items, and a prime
// layer whose rows are nested as the test builds them.
#pragma once

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "testsupport/layer_fixture.h"

#include <cstring>
#include <memory>

namespace grid_fixture {

inline CItem* AddItem(CContract& contract, const char* pszLine, std::uint16_t wFlags, double quantity,
                      double unitPrice, const char* pszDescription = "desc") {
  CItem* item = contract.m_Items.AddNew(-1);
  item->m_wFlags = wFlags;
  item->pszLineNumber = strdup(pszLine);
  item->pszItemNumber = strdup((std::string("N-") + pszLine).c_str());
  item->pszAltCode = strdup("AA1");
  item->pszUnit = strdup("EACH");
  item->pszShortDescription = strdup(pszDescription);
  item->pszLongDescription = strdup((std::string("long ") + pszDescription).c_str());
  item->fQuantity = quantity;
  item->fUnitPrice = unitPrice;
  item->fUnitPrice2 = 1.5;
  item->fExtension = quantity * unitPrice;
  return item;
}

inline constexpr std::uint16_t Bits(std::initializer_list<int> bits) {
  std::uint16_t w = 0;
  for (int bit : bits) w = static_cast<std::uint16_t>(w | (1u << bit));
  return w;
}

// Items: 0 section "S1" (total 7500), 1 "0010" 100 at 50, 2 "0020" lump sum, 3 "0030" fixed price,
// 4 "0040" fixed-price option, 5 "0050" 10 at 2.
struct GridContract {
  GridContract() {
    contract.byQuantityWidth = 10;
    contract.byQuantityDecimals = 3;
    contract.byUnitPriceWidth = 10;
    contract.byUnitPriceDecimals = 2;
    contract.byExtensionWidth = 12;
    contract.byExtensionDecimals = 2;
    CItem* section = AddItem(contract, "S1", Bits({kItemSection}), 0, 0, "Roadway");
    section->fExtension = 7500;
    AddItem(contract, "0010", 0, 100, 50, "Asphalt");
    AddItem(contract, "0020", Bits({kItemLumpSum}), 1, 2000, "Mobilization");
    AddItem(contract, "0030", Bits({kItemFixedPrice}), 5, 10, "Fixed");
    AddItem(contract, "0040", Bits({kItemFixedPrice, kItemOption}), 5, 10, "Option");
    AddItem(contract, "0050", 0, 10, 2, "Signs");
    contract.fContractTotal = 1234567.891;
    contract.m_pWinMeta = std::make_unique<CWinMeta>();
    AddColumns(*contract.m_pWinMeta, 4);
  }
  // A row numbered as given, below the row of the parent number; parents resolved.
  CSubcontract* Row(const char* pszNumber, const char* pszParent = "") {
    CSubcontract* row = AddRow(*contract.m_pWinMeta, pszNumber, pszParent);
    contract.m_pWinMeta->ResolveParents();
    return row;
  }
  CSubItem* Assign(CSubcontract* row, const char* pszLine, double quantity, double unitPrice) {
    CSubItem* subItem = row->AddSubItem(pszLine);
    subItem->m_fQuan = quantity;
    subItem->m_fUP = unitPrice;
    subItem->m_fExt = quantity * unitPrice;
    return subItem;
  }
  CContract contract;
};

}  // namespace grid_fixture
