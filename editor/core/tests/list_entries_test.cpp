// The entries of the forms' lists: cut from the pick list through the filter its source names,
// each with its pick-list index.
#include "editor/core/list_entries.h"

#include "editor/core/tests/form_test_support.h"

namespace {

using namespace formtest;

class ListEntriesTest : public FormFixture {
 protected:
  // Runs the fill for one column and keeps the text and index of its entries. The error text is
  // dropped here, so a failed load looks like an empty list.
  std::vector<std::pair<std::string, int>> Fill(int nColumn) {
    std::vector<std::pair<std::string, int>> entries;
    // Reading a data member of the returned object keeps the whole object alive for the loop. A
    // function returning a reference to the entries would not.
    for (const ListEntry& entry : FillListEntries(&m_contract, Layer(), *Layer().m_Columns.GetAt(nColumn)).entries) {
      entries.push_back({entry.text, entry.nPickIndex});
    }
    return entries;
  }
};

TEST_F(ListEntriesTest, EntriesAreCutForTheColumnAndKeepTheirIndex) {
  using Entries = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Fill(kVendor), (Entries{{"V001", 0}, {"V002", 1}}));
  // Trailing blanks of the cut go; the text column gets the values too.
  EXPECT_EQ(Fill(kVendorName), (Entries{{"Acme Paving", 0}, {"Bolt Bridges", 1}}));
  // An empty entry is a choice of its own and keeps index 0; dropping it would shift nothing but
  // would lose that choice.
  EXPECT_EQ(Fill(kSupplyOnly), (Entries{{"", 0}, {"Yes", 1}, {"No", 2}}));
  EXPECT_TRUE(Fill(kCount).empty());

  // The filter is found by the source text, so it acts on both columns that name this source. It
  // compares characters 1 to 4 of an entry with the patterns, ignoring case. The entry with index
  // 1 matches neither "asph" nor "stee", and the next keeps index 2 rather than moving up to 1.
  CDataFilter& filter = *Layer().m_Filters.AddNew("LISTS.TXT:worktype");
  filter.iStartColumn = 1;
  filter.iEndColumn = 4;
  filter.pszPatterns[0] = strdup("asph;stee");
  EXPECT_EQ(Fill(kWorkType), (Entries{{"ASPH", 0}, {"STEE", 2}}));
  EXPECT_EQ(Fill(kWorkName), (Entries{{"Asphalt paving", 0}, {"Steel erection", 2}}));
}

TEST_F(ListEntriesTest, AListThatCannotBeLoadedGivesItsError) {
  Define(kWorkType, kCellList, "NOWHERE.TXT:worktype", 1, 4);
  const ListFill fill = FillListEntries(&m_contract, Layer(), *Layer().m_Columns.GetAt(kWorkType));
  EXPECT_TRUE(fill.entries.empty());
  EXPECT_NE(fill.strError.find("NOWHERE.TXT"), std::string::npos) << fill.strError;
}

TEST(ListNames, AreTheTrimmedPartAfterTheFileName) {
  // Blanks go at the ends but stay inside the name. Without a file name before the colon, as in
  // ":vendor", the text is returned whole.
  EXPECT_EQ(ListNameOf(" LISTS.TXT:sub type "), "sub type");
  EXPECT_EQ(ListNameOf("vendor"), "vendor");
  EXPECT_EQ(ListNameOf(":vendor"), ":vendor");
  EXPECT_EQ(ListNameOf(nullptr), "");
}

TEST(ListEntryRows, AreFoundByPickListIndex) {
  // A filtered list has gaps: pick-list index 2 sits in row 1, and index 1 has no row. The index
  // -1 of a cell without an entry finds no row either.
  const std::vector<ListEntry> entries{{"A", 0}, {"C", 2}};
  EXPECT_EQ(FindEntryRow(entries, 2), 1);
  EXPECT_EQ(FindEntryRow(entries, 1), -1);
  EXPECT_EQ(FindEntryRow(entries, -1), -1);
}

}  // namespace
