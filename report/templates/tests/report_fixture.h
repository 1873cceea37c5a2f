// Test helpers for the template runner and the report driver: a spooler that prints into memory
// through its file device, and a small contract to print.
#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/spooler/spooler.h"
#include "testsupport/memory_stream.h"

// The spooler opened on a memory stream for the helper's lifetime; afterwards it is left
// measuring with no target, so nothing points at the stream.
class SpoolToMemory {
 public:
  SpoolToMemory(int nColumns, int nLines) { SpoolOpenEx(0, m_stream.File(), nColumns, nLines); }
  ~SpoolToMemory() {
    SpoolClose(false);
    SpoolOpen(kSpoolMeasure, nullptr);
  }
  SpoolToMemory(const SpoolToMemory&) = delete;
  SpoolToMemory& operator=(const SpoolToMemory&) = delete;

  // Everything sent so far, after the open page is flushed.
  std::string Text() {
    if (SpoolGetState()->m_bPageOpen) SpoolFlushPage();
    return m_stream.Text();
  }

 private:
  MemoryStream m_stream;
};

inline CItem* AddItem(CContract& contract, const char* pszLine, const char* pszNumber, const char* pszUnit,
                      const char* pszDescription, double fQuantity = 0) {
  CItem* pItem = contract.m_Items.AddNew(-1);
  pItem->pszLineNumber = strdup(pszLine);
  pItem->pszItemNumber = strdup(pszNumber);
  pItem->pszUnit = strdup(pszUnit);
  pItem->pszShortDescription = strdup(pszDescription);
  pItem->fQuantity = fQuantity;
  return pItem;
}

inline CItem* AddSectionRow(CContract& contract, const char* pszNumber, const char* pszDescription) {
  CItem* pSection = contract.m_Items.AddNew(-1);
  SetFlag(&pSection->m_wFlags, kItemSection, 1);
  pSection->pszLineNumber = strdup(pszNumber);
  pSection->pszLongDescription = strdup(pszDescription);
  return pSection;
}

// 18 columns, never required: 2 "SubName", 17 "SubAmt" (the amount), the others without names.
inline void AddPrimeColumns(CWinMeta& layer) {
  for (int i = 0; i < 18; ++i) {
    CFieldInfo* pColumn = layer.m_Columns.AddNew(-1);
    pColumn->iRequiredIf = kNeverRequired;
    if (i == kNameColumn) pColumn->pszName = strdup("SubName");
    if (i == kAmountColumn) pColumn->pszName = strdup("SubAmt");
  }
}

// A row numbered nNumber, below the row numbered nParent (0: at the top). Parents are resolved
// by ResolveParents once all rows are in.
inline CSubcontract* AddSub(CWinMeta& layer, int nNumber, const char* pszName, int nParent = 0,
                            const char* pszAmount = nullptr) {
  CSubcontract* pRow = layer.AddSubcontract(-1, -1);
  pRow->SetNumber(nNumber);
  pRow->SetName(pszName);
  if (nParent != 0) {
    const std::string strParent = std::to_string(100000000 + nParent).substr(1);
    pRow->SetCellText(strParent.c_str(), kParentNumberColumn);
  }
  if (pszAmount != nullptr) pRow->SetCellText(pszAmount, kAmountColumn);
  return pRow;
}

inline CSubItem* AddSubItem(CSubcontract& row, const char* pszLine, double fQuantity) {
  CSubItem* pSubItem = row.AddSubItem(pszLine);
  pSubItem->m_fQuan = fQuantity;
  return pSubItem;
}

// Contract "C123" with the counties Adams, Brown and Clark; the section rows 0001 ROADWAY and
// 0002 BRIDGES with the items 0010 (201-1, LS, Clearing), 0020 (202-3, SY, Paving) and 0030
// (301-1, SF, Deck); and the rows Acme (1), Crane (3) below Acme, and Bolt (2) at the top, which
// uses no sub-items. Acme holds 0030 (quantity 10) and 0010 (quantity 1), stored in that order.
inline void FillSampleContract(CContract& contract) {
  contract.pszContractID = strdup("C123");
  for (const char* pszName : {"Adams", "Brown", "Clark"}) contract.m_Counties.AddNew(-1)->pszCountyName = strdup(pszName);
  AddSectionRow(contract, "0001", "ROADWAY");
  AddItem(contract, "0010", "201-1", "LS", "Clearing", 1);
  AddItem(contract, "0020", "202-3", "SY", "Paving", 500);
  AddSectionRow(contract, "0002", "BRIDGES");
  AddItem(contract, "0030", "301-1", "SF", "Deck", 40);
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract.m_pWinMeta;
  AddPrimeColumns(layer);
  CSubcontract* pAcme = AddSub(layer, 1, "Acme");
  AddSub(layer, 2, "Bolt");
  AddSub(layer, 3, "Crane", 1);
  layer.ResolveParents();
  SetFlag(&layer.m_Rows.GetAt(1)->m_wFlags, kSubUsesSubItems, 0);
  AddSubItem(*pAcme, "0030", 10);
  AddSubItem(*pAcme, "0010", 1);
}
