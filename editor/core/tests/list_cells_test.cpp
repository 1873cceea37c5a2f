// Key columns looked up in their pick lists, and the name column.
#include "editor/core/list_cells.h"

#include "contract/helpers/string_helpers.h"
#include "contract/lists/contract_path.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// Appends a column, so its index is the number of columns before it. The strings are copied to the
// heap, and a null source leaves the column without a pick list.
CFieldInfo& AddColumn(CWinMeta& layer, const char* pszName, int iType, const char* pszSource, int iFirst, int iLast) {
  CFieldInfo& column = *layer.m_Columns.AddNew(-1);
  column.pszName = strdup(pszName);
  column.iType = iType;
  column.pszListSource = pszSource != nullptr ? strdup(pszSource) : nullptr;
  column.iFirstColumn = iFirst;
  column.iLastColumn = iLast;
  return column;
}

// Holds a contract with six columns and four rows. Three rows have a cell for each column, while
// the fourth stops after the vendor key.
class ListCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first eight characters of a line name its list, padded with blanks, and the entry
    // follows: "worktypeAS Asphalt" is the entry "AS Asphalt" of the list worktype. V0002 occurs
    // twice to show which of two equal keys is taken.
    m_folder.Write("VENDORS.TXT", ListText("vendor  V0002 First\n"
                                               "; a comment\n"
                                               "vendor  V0001 Acme Paving\n"
                                               "vendor  V0002 Second\n"
                                               "worktypeAS Asphalt\n"));
    // The sources below name a file without a folder, and this path places it in the temporary
    // folder. C-1.con itself is not written.
    SetContractPath((m_folder / "C-1.con").c_str());
    m_contract.m_pWinMeta = std::make_unique<CWinMeta>();
    CWinMeta& layer = *m_contract.m_pWinMeta;
    AddColumn(layer, "Number", 1, nullptr, 0, 0);
    // The first and last columns count from 1 within an entry. In "V0001 Acme Paving" 1 to 6 hold
    // the key and 7 to 30 the name, while 40 to 50 lie past the end and give an empty text.
    // WorkType has another list, and Plain has the vendor source but not a list type, so neither
    // may change.
    AddColumn(layer, "Vendor", 6, "VENDORS.TXT:vendor", 1, 6);
    AddColumn(layer, "SubName", 6, "vendors.txt:VENDOR", 7, 30);
    AddColumn(layer, "WorkType", 6, "VENDORS.TXT:worktype", 1, 2);
    AddColumn(layer, "Far", 7, "VENDORS.TXT:vendor", 40, 50);
    AddColumn(layer, "Plain", 1, "VENDORS.TXT:vendor", 8, 30);
    // The blanks around the first key test that the lookup trims it, and V9999 has no entry in the
    // list.
    for (const char* key : {" V0001 ", "V0002", "V9999"}) {
      CSubcontract& row = *layer.AddSubcontract(-1, -1);
      row.SetCellText(key, kVendorIdColumn);
      for (int nColumn = 2; nColumn < layer.GetColumnCount(); ++nColumn) row.SetCellText("typed", nColumn);
    }
    layer.AddSubcontract(-1, 2)->SetCellText("V0001", kVendorIdColumn);  // a row with only two cells
  }
  // The contract path is set outside the fixture and would otherwise still point at a deleted
  // folder when the next test runs.
  void TearDown() override { SetContractPath(nullptr); }
  static std::vector<std::uint8_t> ListText(const std::string& text) { return {text.begin(), text.end()}; }
  const CCellData& Cell(int nRow, int nColumn) { return *m_contract.GetWinMeta()->GetCell(nRow, nColumn); }

  TempFolder m_folder;
  CContract m_contract;
};

TEST_F(ListCellsTest, KeysGetTheirEntryAndColumnsSharingTheListShowItsParts) {
  EXPECT_EQ(FillListCells(m_contract, kVendorIdColumn), "");
  // The list is sorted: "V0001 Acme Paving", "V0002 First", "V0002 Second"; the later V0002 wins.
  struct Expected {
    int nRow;
    int nColumn;
    const char* pszText;
    int nIndex;
  };
  // Row 0 finds its entry by the trimmed key but keeps its typed blanks. Its Far cell becomes
  // empty yet still gets index 0, which tells an empty cut from a cell left alone with -1. In row
  // 2 the unknown key leaves the name as typed.
  const Expected cases[] = {
      {0, 1, " V0001 ", 0}, {0, 2, "Acme Paving", 0}, {0, 4, "", 0},  {0, 3, "typed", -1}, {0, 5, "typed", -1},
      {1, 1, "V0002", 2},   {1, 2, "Second", 2},      {2, 1, "V9999", -1}, {2, 2, "typed", -1}, {3, 1, "V0001", 0},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.nRow << " column " << c.nColumn);
    EXPECT_STREQ(Cell(c.nRow, c.nColumn).m_psz, c.pszText);
    EXPECT_EQ(Cell(c.nRow, c.nColumn).m_i, c.nIndex);
  }
}

TEST_F(ListCellsTest, AListThatCannotBeLoadedChangesNothingAndGivesItsError) {
  // The key column's source alone is changed. SubName still names the vendor list, and its cell
  // stays at -1 because the fill stops at the failed load.
  ReplaceString(&m_contract.GetWinMeta()->m_Columns.GetAt(kVendorIdColumn)->pszListSource, "MISSING.TXT:vendor");
  const std::string error = FillListCells(m_contract, kVendorIdColumn);
  EXPECT_NE(error.find("Cannot open the file '"), std::string::npos) << error;
  EXPECT_EQ(Cell(0, 2).m_i, -1);
  EXPECT_EQ(FillListCells(m_contract, 40), "") << "a column the layer lacks";
}

// The result 0 stands for "no such column" as well as for "no layer", so callers must not take it
// as the index of a name column. "Sub Name" with a blank does not count, and a later match
// replaces an earlier one: index 3 gives way to 5.
TEST(FindNameColumn, TheLastColumnNamedSubNameInAnyCase) {
  CContract contract;
  EXPECT_EQ(FindNameColumn(contract), 0) << "no layer";
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  for (const char* name : {"Number", "Vendor", "Other"}) AddColumn(*contract.m_pWinMeta, name, 1, nullptr, 0, 0);
  EXPECT_EQ(FindNameColumn(contract), 0);
  AddColumn(*contract.m_pWinMeta, "subname", 1, nullptr, 0, 0);
  AddColumn(*contract.m_pWinMeta, "Sub Name", 1, nullptr, 0, 0);
  EXPECT_EQ(FindNameColumn(contract), 3);
  AddColumn(*contract.m_pWinMeta, "SUBNAME", 1, nullptr, 0, 0);
  EXPECT_EQ(FindNameColumn(contract), 5);
}

}  // namespace
