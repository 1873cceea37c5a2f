// The contract of the form tests: a subcontractor screen with a cell of every kind (the default
// columns placed where their labels leave room, the rest flowing along their template lines), a
// miscellaneous-data screen, and the pick lists beside it.
#pragma once

#include "contract/checks/contract_totals.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "editor/core/cell_types.h"
#include "testsupport/rich_contract.h"

#include <QFont>
#include <QFontMetrics>

#include <fstream>
#include <string>

namespace formcontract {

using namespace editor;

// Default columns the form gives rules of their own.
inline constexpr int kVendor = 1;
inline constexpr int kRemarks = 9;
inline constexpr int kSubType = 10;
inline constexpr int kWorkType = 14;
inline constexpr int kAmount = 17;
inline constexpr int kOrigAmount = 58;
inline constexpr int kDefaultColumns = 63;
// The template slots that follow them.
inline constexpr int kVendorName = 63;
inline constexpr int kWorkName = 64;
inline constexpr int kApproval = 65;
inline constexpr int kCount = 66;
inline constexpr int kSupplyOnly = 67;

inline constexpr char kListFile[] =
    "vendor  V001 Acme Paving Co.     ASPHCONC\n"
    "vendor  V002 Bolt Bridges Inc.\n"
    "worktypeASPH Asphalt paving\n"
    "worktypeCONC Concrete work\n"
    "worktypeSTEE Steel erection\n"
    "sub type00 Plain subcontract\n"
    "sub type10 Paid by items\n"
    "sub type01 Supplier, 60 percent\n";

// The line height of the forms' font, which absolute positions count eighths of.
inline int FormLineHeight() {
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(10);
  return QFontMetrics(font).height();
}

class ScreenBuilder {
 public:
  explicit ScreenBuilder(CWinMeta& layer) : m_layer(layer), m_nLineHeight(FormLineHeight()) {}

  // A column with its kind, list source and the part of a list entry it shows.
  CFieldInfo& Column(int nColumn, const char* pszName, int nType, const char* pszSource = nullptr, int nFirst = 0,
                     int nLast = 0) {
    while (m_layer.GetColumnCount() <= nColumn) {
      CFieldInfo& added = *m_layer.m_Columns.AddNew(-1);
      added.iType = kCellText;
      added.iRequiredIf = kNeverRequired;
      SetFlag(&added.m_wFlags, kColumnAbsolute, 1);
    }
    CFieldInfo& column = *m_layer.m_Columns.GetAt(nColumn);
    ReplaceString(&column.pszName, pszName);
    column.iType = nType;
    ReplaceString(&column.pszListSource, pszSource);
    column.iFirstColumn = nFirst;
    column.iLastColumn = nLast;
    return column;
  }
  // Places the column at a character position of a template line, nWidth characters wide and
  // nEighths eighth lines high (a dialog's edit is 12), as a layout line does (quarter characters,
  // eighth lines).
  void Place(int nColumn, int nLine, int nPosition, int nWidth, int nEighths = 12) {
    CFieldInfo& column = *m_layer.m_Columns.GetAt(nColumn);
    const int nRowPitch = m_nLineHeight + 10;
    column.iLeft = 4 * nPosition;
    column.iTop = 8 * nLine * nRowPitch / m_nLineHeight;
    column.iWidth = 4 * nWidth;
    column.iHeight = nEighths;
  }
  // A column that flows along its template line from the position.
  void Slot(int nColumn, int nLine, int nPosition, int nWidth) {
    CFieldInfo& column = *m_layer.m_Columns.GetAt(nColumn);
    SetFlag(&column.m_wFlags, kColumnAbsolute, 0);
    column.iLeft = nPosition;
    column.iTop = nLine;
    column.iWidth = nWidth;
  }
  // The template lines, their slots marked by braces, which become blanks as the loader makes them.
  void Lines(std::initializer_list<std::string> lines) {
    for (std::string line : lines) {
      for (char& c : line) c = c == '{' || c == '}' ? ' ' : c;
      m_layer.m_TemplateLines.Add(line.c_str());
    }
  }

 private:
  CWinMeta& m_layer;
  int m_nLineHeight;
};

inline void FillSubcontractScreen(CWinMeta& layer) {
  ScreenBuilder screen(layer);
  ReplaceString(&layer.pszFontName, "MS Sans Serif");
  layer.iFontSize = 10;
  screen.Column(kDefaultColumns - 1, "SUBITEM_PCT", kCellText);
  screen.Column(kVendor, "SUBCONTRACT_VENDOR_ID", kCellList, "LISTS.TXT:vendor", 1, 4).pszHelp = strdup("The vendor's number");
  screen.Column(kRemarks, "SUBCONTRACT_REMARKS", kCellText);
  screen.Column(kSubType, "SUBCONTRACT_SUBCONT_TYPE_CODE", kCellList, "LISTS.TXT:sub type", 1, 2);
  screen.Column(kWorkType, "SUBCONTRACT_WORK_TYPE_CODE", kCellList, "LISTS.TXT:worktype", 1, 4);
  CFieldInfo& amount = screen.Column(kAmount, "SUBCONTRACT_AMOUNT", kCellMoney);
  amount.iRequiredIf = kAlwaysRequired;
  // The slots follow in layout order, by line and position.
  screen.Column(kVendorName, "SubName", kCellText, "LISTS.TXT:vendor", 6, 20);
  screen.Column(kWorkName, "WorkName", kCellEdList, "LISTS.TXT:worktype", 6, 30);
  screen.Column(kApproval, "Approved", kCellDate);
  screen.Column(kCount, "Crew", kCellNumber).iRequiredIf = kAlwaysRequired;
  screen.Column(kSupplyOnly, "SupplyOnly", kCellBool);
  screen.Lines({"", "Vendor:", "Name:         {                             }",
                "Sub type:", "Work type:", "Work name:    {                        }", "Amount:",
                "Approved:     {          }   Crew size: {        }   Supply only: {     }", "Remarks:"});
  screen.Place(kVendor, 1, 14, 14);
  screen.Slot(kVendorName, 2, 14, 31);
  screen.Place(kSubType, 3, 14, 10);
  screen.Place(kWorkType, 4, 14, 10);
  screen.Slot(kWorkName, 5, 14, 26);
  screen.Place(kAmount, 6, 14, 16);
  screen.Slot(kApproval, 7, 14, 12);
  screen.Slot(kCount, 7, 40, 10);
  screen.Slot(kSupplyOnly, 7, 66, 7);
  screen.Place(kRemarks, 8, 14, 60, 24);
}

inline void FillMiscScreen(CWinMeta& layer) {
  ScreenBuilder screen(layer);
  ReplaceString(&layer.pszFontName, "MS Sans Serif");
  layer.iFontSize = 10;
  screen.Column(0, "Title", kCellLabel, "Miscellaneous data of the contract").iFirstColumn = kJustifyCentre;
  screen.Column(1, "Inspector", kCellText);
  screen.Column(2, "Region", kCellList, "LISTS.TXT:worktype", 1, 4);
  screen.Column(3, "Visited", kCellDate);
  screen.Column(4, "Notes", kCellText);
  screen.Lines({"", "Inspector:   {                              }", "Work type:", "Last visit:  {          }", "Notes:"});
  screen.Place(0, 0, 1, 60);
  screen.Slot(1, 1, 13, 32);
  screen.Place(2, 2, 13, 10);
  screen.Slot(3, 3, 13, 12);
  screen.Place(4, 4, 13, 50, 24);
  layer.AddSubcontract(-1, -1);
}

// The contract file and its list file in the folder; the path of the contract file.
inline std::string WriteFormContract(const std::string& strFolder, bool bFromTarnhold = false) {
  CContract contract;
  FillRichContract(contract);
  contract.iWorkTypeFilterStartColumn = 26;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  contract.m_pWinMeta2 = std::make_unique<CWinMeta>();
  FillSubcontractScreen(*contract.m_pWinMeta);
  FillMiscScreen(*contract.m_pWinMeta2);
  for (const char* pszName : {"Acme Paving Co.", "Bolt Bridges Inc."}) {
    CSubcontract& row = *contract.m_pWinMeta->AddSubcontract(-1, -1);
    contract.m_pWinMeta->AssignNewNumber(&row);
    SetFlag(&row.m_wFlags, kSubUsesSubItems, 0);
    row.SetCellText(pszName, kVendorName);
    row.SetName(pszName);
    row.SetCellText("$12,500.00", kAmount);
    if (bFromTarnhold) {
      SetFlag(&row.m_wFlags, kSubFromTarnhold, 1);
      row.SetCellText("$10,000.00", kOrigAmount);
    }
  }
  if (bFromTarnhold) SetFlag(&contract.m_wFlags, kContractAmountFloor, 1);
  contract.m_pWinMeta->RecalcComplete(-1, false);
  RecalcContract(contract);
  std::ofstream(strFolder + "/LISTS.TXT") << kListFile;
  const std::string path = strFolder + "/C-200.con";
  return WriteCon(contract, path.c_str()) == kConOk ? path : std::string();
}

}  // namespace formcontract
