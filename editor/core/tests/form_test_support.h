// What the form tests share: controls that only keep their state, a host that records what the
// form asks of the window, and a contract whose prime layer has a cell of every type and pick lists.
#pragma once

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/lists/contract_path.h"
#include "contract/records/contract.h"
#include "editor/core/cell_control.h"
#include "editor/core/cell_types.h"
#include "editor/core/form_host.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/scripted_ui_services.h"
#include "editor/core/screen_form.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace formtest {

using namespace editor;

// An edit or a list: what a widget would show, and how often it took the focus.
class FakeControl : public CellControl {
 public:
  explicit FakeControl(int nType) : m_nType(nType) {}
  std::string Text() const override {
    if (m_nType == kCellList || m_nType == kCellBool) return m_nRow >= 0 ? m_entries[m_nRow] : "";
    return m_strText;
  }
  void SetText(const std::string& strText) override { m_strText = strText; }
  bool IsReadOnly() const override { return m_bReadOnly; }
  void SetReadOnly(bool bReadOnly) override { m_bReadOnly = bReadOnly; }
  void SetEnabled(bool bEnabled) override { m_bEnabled = bEnabled; }
  void SetEntries(const std::vector<std::string>& texts) override {
    m_entries = texts;
    SetCurrentRow(-1);
  }
  int CurrentRow() const override { return m_nRow; }
  void SetCurrentRow(int nRow) override {
    m_nRow = nRow;
    // An editable list's edit part shows the entry chosen, and empties when none is.
    if (m_nType == kCellEdList) m_strText = nRow >= 0 ? m_entries[nRow] : "";
  }
  void Focus() override { ++m_nFocused; }

  // The user's actions.
  void Type(const std::string& strText) {
    m_strText = strText;
    if (m_nType == kCellEdList) m_nRow = -1;
  }
  void Choose(const std::string& strEntry) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i] == strEntry) SetCurrentRow(static_cast<int>(i));
    }
  }

  int m_nType;
  std::string m_strText;
  bool m_bReadOnly = false;
  bool m_bEnabled = true;
  std::vector<std::string> m_entries;
  int m_nRow = -1;
  int m_nFocused = 0;
};

class RecordingHost : public FormHost {
 public:
  void RedrawTree() override { ++m_nTreeRedraws; }
  void PostMessage(const std::string& strText, const std::string& strCaption, MessageIcon) override {
    m_messages.push_back({strText, strCaption});
  }
  void RepaintForm() override {}
  void SetBanner(const std::string& strText) override { m_strBanner = strText; }
  // As the tree does: the row's flag, here without nodes.
  void SetUsesSubItems(int nRow, bool bUse) override {
    m_usesSubItems.push_back({nRow, bUse});
    if (m_pLayer != nullptr) SetFlag(&m_pLayer->m_Rows.GetAt(nRow)->m_wFlags, 1, bUse ? 1 : 0);
  }

  struct Message {
    std::string text;
    std::string caption;
  };
  CWinMeta* m_pLayer = nullptr;
  int m_nTreeRedraws = 0;
  std::vector<Message> m_messages;
  std::string m_strBanner = "(none)";
  std::vector<std::pair<int, bool>> m_usesSubItems;
};

// Prime-layer columns of the fixture.
inline constexpr int kVendor = 1;       // LIST of vendor codes
inline constexpr int kVendorName = 2;   // TEXT linked to the vendor list: the name column
inline constexpr int kRemarks = 9;      // TEXT
inline constexpr int kSubType = 10;     // LIST "sub type"
inline constexpr int kWorkType = 14;    // LIST "worktype"
inline constexpr int kWorkName = 15;    // EDLIST linked to the work types
inline constexpr int kApproval = 16;    // DATE
inline constexpr int kAmount = 17;      // MONEY, 12 wide
inline constexpr int kSupplyOnly = 23;  // BOOL
inline constexpr int kCount = 40;       // NUMBER, 10 wide, required
inline constexpr int kOrigAmount = 58;  // TEXT
inline constexpr int kTitle = 59;       // LABEL
inline constexpr int kLateText = 101;   // TEXT beyond the id range the framework's handler took
inline constexpr int kColumnCount = 103;

// The list file: vendors carry their work-type codes from character 25 on.
inline constexpr char kListFile[] =
    "vendor  V001 Acme Paving        ASPHCONC\n"
    "vendor  V002 Bolt Bridges\n"
    "worktypeASPH Asphalt paving\n"
    "worktypeCONC Concrete\n"
    "worktypeSTEE Steel erection\n"
    "sub type00 Plain\n"
    "sub type10 Uses items\n"
    "sub type01 Sixty percent\n";
inline constexpr int kWorkTypeStart = 25;

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder.Write("LISTS.TXT", {kListFile, kListFile + std::strlen(kListFile)});
    SetContractPath((m_folder / "C-1.con").c_str());
    m_contract.m_pWinMeta = std::make_unique<CWinMeta>();
    m_contract.iWorkTypeFilterStartColumn = kWorkTypeStart;
    m_contract.fContractTotal = 250000;
    CWinMeta& layer = Layer();
    for (int i = 0; i < kColumnCount; ++i) {
      CFieldInfo& column = *layer.m_Columns.AddNew(-1);
      column.pszName = strdup(("C" + std::to_string(i)).c_str());
      column.iType = kCellText;
      column.iRequiredIf = kNeverRequired;
      column.iLeft = i + 1;
      column.iWidth = 20;
    }
    Define(kVendor, kCellList, "LISTS.TXT:vendor", 1, 4);
    Define(kVendorName, kCellText, "LISTS.TXT:vendor", 6, 23);
    Define(kSubType, kCellList, "LISTS.TXT:sub type", 1, 2);
    Define(kWorkType, kCellList, "LISTS.TXT:worktype", 1, 4);
    Define(kWorkName, kCellEdList, "LISTS.TXT:worktype", 6, 30);
    Define(kApproval, kCellDate, nullptr, 0, 0);
    Define(kAmount, kCellMoney, nullptr, 0, 0);
    layer.m_Columns.GetAt(kAmount)->iWidth = 12;
    Define(kSupplyOnly, kCellBool, nullptr, 0, 0);
    Define(kCount, kCellNumber, nullptr, 0, 0);
    layer.m_Columns.GetAt(kCount)->iWidth = 10;
    layer.m_Columns.GetAt(kCount)->iRequiredIf = kAlwaysRequired;
    Define(kTitle, kCellLabel, "Sub data", 0, 0);
    ReplaceString(&layer.m_Columns.GetAt(kCount)->pszHelp, "How many");
    CSubcontract& row = *layer.AddSubcontract(-1, -1);
    SetFlag(&row.m_wFlags, kSubUsesSubItems, 0);
    row.SetCellText("00000001", 0);
    m_host.m_pLayer = &layer;
  }
  void TearDown() override { SetContractPath(nullptr); }

  void Define(int nColumn, int nType, const char* pszSource, int nFirst, int nLast) {
    CFieldInfo& column = *Layer().m_Columns.GetAt(nColumn);
    column.iType = nType;
    ReplaceString(&column.pszListSource, pszSource);
    column.iFirstColumn = nFirst;
    column.iLastColumn = nLast;
  }

  // The prime layer, or the second layer once a test made it that.
  CWinMeta& Layer() { return m_contract.m_pWinMeta ? *m_contract.m_pWinMeta : *m_contract.m_pWinMeta2; }
  CSubcontract& Row() { return *Layer().m_Rows.GetAt(0); }
  CCellData& Cell(int nColumn) { return *Row().m_Cells.GetAt(nColumn); }
  bool Modified() const { return IsFlagSet(m_contract.m_wFlags, kContractModified); }
  void ClearModified() { SetFlag(&m_contract.m_wFlags, kContractModified, 0); }
  FormContext Context() { return {&m_contract, &m_ui, &m_host, kVendorName, true, false}; }

  // Gives every column of the layer a control, as the widgets do.
  void AttachAll(ScreenForm& form) {
    form.LayOut(FormMetrics{}, [](std::string_view) { return 0; });
    m_controls.clear();
    m_controls.resize(Layer().GetColumnCount());
    for (int i = 0; i < Layer().GetColumnCount(); ++i) {
      m_controls[i] = std::make_unique<FakeControl>(Layer().m_Columns.GetAt(i)->iType);
      form.AttachControl(i, m_controls[i].get());
    }
  }
  FakeControl& Control(int nColumn) { return *m_controls[nColumn]; }

  TempFolder m_folder;
  CContract m_contract;
  ScriptedUiServices m_ui;
  RecordingHost m_host;
  std::vector<std::unique_ptr<FakeControl>> m_controls;
};

}  // namespace formtest
