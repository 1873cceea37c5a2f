// A contract that holds every kind of record of the contract file, both layers included,
// with its completeness and totals computed as reading a file computes them.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "contract/records/contract.h"
#include "contract/checks/contract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"

// Fills a contract in memory with fixed sample values, mixing full records with empty, short and
// unpriced ones. The column and row helpers build the two layers, and FillRichContract adds the
// contract's own fields, items and lists around them. A layer needs its columns before its rows,
// since a row gets its cells from the columns present when it is added. Parents are given as
// number text first and resolved at the end, before completeness and totals are worked out from
// the finished records.
inline void AddRichColumn(CWinMeta& layer, const char* pszName, std::int32_t iRequiredIf) {
  CFieldInfo* column = layer.m_Columns.AddNew(-1);
  column->pszName = strdup(pszName);
  column->iRequiredIf = iRequiredIf;
  column->iType = 1;
  column->iWidth = 20;
  column->iHeight = 1;
  column->iTop = layer.GetColumnCount();
  column->iLeft = 2;
  column->iFirstColumn = 1;
  column->iLastColumn = 8;
  column->pszHelp = strdup("help text");
}

// The returned row stays owned by the layer; callers use it to change cells or add sub items. A
// null name is passed on as it is, which is how the row without a name is made.
inline CSubcontract* AddRichRow(CWinMeta& layer, const char* pszNumber, const char* pszParent, const char* pszName) {
  CSubcontract* row = layer.AddSubcontract(-1, -1);
  row->SetCellText(pszNumber, kNumberColumn);
  row->SetCellText(pszParent, kParentNumberColumn);
  row->SetCellText(pszName, kNameColumn);
  return row;
}

// Expects a newly made contract: text pointers are overwritten without freeing what they held, and
// records are appended to those already there.
inline void FillRichContract(CContract& c) {
  c.iPassFileVersion = 7;
  c.iAmendCount = 1;
  c.m_wFlags = 0;
  // The flag word is cleared first because SetFlag changes single flags and leaves the others. The
  // second layer's flag goes with the m_pWinMeta2 filled further down.
  SetFlag(&c.m_wFlags, kContractShowItemsInTree, 1);
  SetFlag(&c.m_wFlags, kContractSecondLayer, 1);
  c.fExtraAmount = 12.5;
  c.iWorkTypeFilterStartColumn = 3;
  c.dLetingDate = 1700000000;
  c.dDateGenerated = 1700003600;
  c.dDateRevised = 0;
  c.pszLettingID = strdup("240117");
  c.pszCallOrder = strdup("012");
  c.pszContractID = strdup("C-100");
  c.pszLocation = strdup("Route 9, mile 3 to 7");
  c.pszLongDescription = strdup("Resurfacing\nand guard rail");
  c.pszSerialNum = strdup("");  // empty, not null
  c.pszAgency = strdup("DOT");
  c.pszSubmitURL1 = strdup("https://example.invalid/submit");
  c.pszTitleFormat = strdup("%s");
  c.pszPrimeID = strdup("P01");
  c.pszPrimeName = strdup("Prime Paving");
  c.wPrintFlags = 1;
  c.iPageHeight = 66;
  c.iPageWidth = 132;
  c.byQuantityWidth = 15;
  c.byQuantityDecimals = 3;
  c.byUnitPriceWidth = 10;
  c.byUnitPriceDecimals = 5;
  c.byExtensionWidth = 12;
  c.byExtensionDecimals = 2;

  // The section heading is an item record like the others, told apart by its flag, and gets no
  // quantity or price here.
  CItem* section = c.m_Items.AddNew(-1);
  SetFlag(&section->m_wFlags, kItemSection, 1);
  section->pszLineNumber = strdup("0001");
  section->pszShortDescription = strdup("Roadway");
  const struct {
    const char* line;
    double quantity;
    double price;
  } items[] = {{"0010", 100, 2.5}, {"0020", 3, NoValue()}, {"0030", 1, 1000}};
  // Item 0020 has NoValue() as its price, which is not the same as a price of zero. The other two
  // multiply out to 100 x 2.5 = 250 and 1 x 1000 = 1000.
  for (const auto& entry : items) {
    CItem* item = c.m_Items.AddNew(-1);
    item->pszLineNumber = strdup(entry.line);
    item->pszItemNumber = strdup("202-0001");
    item->pszUnit = strdup("LF");
    item->pszShortDescription = strdup("Curb");
    item->fQuantity = entry.quantity;
    item->fUnitPrice = entry.price;
    item->fUnitPrice2 = NoValue();
  }

  for (const char* name : {"Lake", "Pine"}) {
    CCounty* county = c.m_Counties.AddNew(-1);
    county->pszCountyID = strdup(name[0] == 'L' ? "07" : "12");
    county->pszCountyName = strdup(name);
  }
  CSite* site = c.m_Sites.AddNew(-1);
  site->dStartDate = 1700000000;
  site->dEndDate = 1710000000;
  site->iEstimatedDays = 120;
  site->fDamages = 450.75;
  site->pszTypeDays = strdup("C");
  site->pszDescription = strdup("Main site");
  CNote* note = c.m_Notes.AddNew(-1);
  note->iNumber = 1;
  note->dDate = 1700000000;
  note->pszText = strdup("First line\nsecond line");
  c.m_Notes.AddNew(-1);  // a note with nothing in it

  auto prime = std::make_unique<CWinMeta>();
  // All six columns, 0 to 5, must exist before the first row so that each row has cells up to
  // index 5.
  for (int i = 0; i < 6; ++i) AddRichColumn(*prime, ("Col" + std::to_string(i)).c_str(), kNeverRequired);
  // Makes the name the one required cell, so the row added below with a null name lacks something
  // that the other two rows have.
  prime->m_Columns.GetAt(kNameColumn)->iRequiredIf = kAlwaysRequired;
  CSubcontract* top = AddRichRow(*prime, "00000001", "", "Top Sub");
  // The link to the top row is only the matching text "00000001" until ResolveParents runs.
  CSubcontract* child = AddRichRow(*prime, "00000002", "00000001", "Child Sub");
  CSubcontract* unnamed = AddRichRow(*prime, "00000003", "", nullptr);
  unnamed->m_Cells.GetAt(4)->m_i = 5;
  unnamed->m_Cells.GetAt(4)->m_wFlags = 4;
  // Index 5 is the last of six cells, so the row keeps cells 0 to 4 and the values just set in
  // cell 4 do not move.
  unnamed->m_Cells.RemoveAt(5);  // one cell short
  (void)child;
  for (const char* line : {"0010", "0020", "0030"}) {
    CSubItem* subItem = top->AddSubItem(line);
    subItem->m_fQuan = 2;
    subItem->m_fUP = line[2] == '2' ? NoValue() : 4.25;
    subItem->m_fDBEPayAmount = 1.5;
    subItem->m_fExt = 8.5;
    subItem->m_fOrigQuan = 2;
    subItem->m_strUnitType = "EA";
    subItem->m_strRemarks = "remark";
    subItem->m_strExtra3 = "3";
    SetFlag(&subItem->m_wFlags, kSubItemComplete, 1);
  }
  prime->m_TemplateLines.Add("Name: [Col2]");
  prime->m_TemplateLines.Add("");
  prime->pszFontName = strdup("Courier New");
  prime->iFontSize = 9;
  prime->m_wFlags = 4;
  prime->bySubWidth = 12;
  prime->bySubDecimals = 2;
  prime->fValue = 0.6;
  prime->pszErrorMsg = strdup("Check the items");
  prime->pszValue = strdup("v");
  prime->iValue = 77;
  prime->m_DefaultValues.Add("Col4,N");
  prime->m_DefaultValues.Add("Col5, 0");
  CDataFilter* work = prime->m_Filters.AddNew("WorkType");
  work->iStartColumn = 1;
  work->iEndColumn = 4;
  work->pszPatterns[0] = strdup("A*;B?");
  // Slots 1 to 3 are left as AddNew made them, so the patterns in use have a gap between them.
  work->pszPatterns[4] = strdup("Z*");
  prime->m_Filters.AddNew("Empty");
  // The layer object itself does not move, so the row pointers stay good, but prime is null from
  // here on and the layer is reached through the contract.
  c.m_pWinMeta = std::move(prime);

  auto second = std::make_unique<CWinMeta>();
  AddRichColumn(*second, "Misc1", kNeverRequired);
  AddRichColumn(*second, "Misc2", kNeverRequired);
  AddRichRow(*second, "misc", "", "x");
  second->pszFontName = strdup("Arial");
  c.m_pWinMeta2 = std::move(second);

  CSAStringArray* list = c.NewStringArray("VENDORS", kSavedLists);
  list->Add("V001 Acme Paving");
  list->Add("V002 Bolt & Sons");
  c.NewStringArray("EMPTY", kSavedLists);
  COtherRpt* report = c.m_OtherReports.AddNew(-1);
  report->wNumber = 2;
  report->pszTitle = strdup("Summary");
  report->pszPlateName = strdup("SUMMARY");
  c.AddPlate("SUMMARY", "[CONTRACT_ID] [CHECK]\n");
  c.AddPlate("EMPTYSEC", "");
  // A section text longer than any other record, past 35,998 bytes.
  c.AddPlate("BIG", std::string(40000, 'b').c_str());

  // Only the first layer has a row that names a parent. These calls come last because their
  // results depend on the rows, cells and items above; a record added later would not be counted
  // in them.
  c.m_pWinMeta->ResolveParents();
  c.m_pWinMeta->RecalcComplete(-1, false);
  c.m_pWinMeta2->RecalcComplete(-1, false);
  RecalcContract(c);
}
