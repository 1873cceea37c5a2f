// The screen-layout form's logic on controls that only keep their state: what the controls show,
// what leaving them stores, and what follows a change.
#include "editor/core/screen_form.h"

#include "editor/core/entry_validation.h"
#include "editor/core/tests/form_test_support.h"

namespace {

using namespace formtest;

// Row 0 gets its cells before the form is built on it, so the controls first show these values.
// Tests that alter a column, a filter or the row list build a second ScreenForm and call AttachAll
// again, because the one made here was set up from the earlier definitions.
class ScreenFormTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Row().SetCellText("V002", kVendor);
    // The index is set beside the text and must agree with it: counted from 0, V002 is entry 1 of
    // V001 and V002.
    Cell(kVendor).m_i = 1;
    Row().SetCellText("Bolt Bridges", kVendorName);
    // kCellReadOnly is a bit position, so it is shifted into a mask here, while IsFlagSet takes
    // the position itself. The assignment replaces the whole flag word.
    Cell(kVendorName).m_wFlags = 1 << kCellReadOnly;
    Row().SetCellText("XX", kWorkType);  // a code the list does not have
    Row().SetCellText("Concrete", kWorkName);
    Cell(kWorkName).m_i = 1;
    Row().SetCellText("7", kCount);  // stored before the entry check formats it
    Row().SetCellText("", kSupplyOnly);
    m_form = std::make_unique<ScreenForm>(Context(), 0, kNodeSubcontractor);
    AttachAll(*m_form);
    // Cleared last, so that a later Modified() reports only what the test itself did and not the
    // setup.
    ClearModified();
  }
  // The result tells whether the focus may move on: false means that the entry was refused.
  bool Leave(int nColumn) { return m_form->OnCellKillFocus(nColumn); }

  std::unique_ptr<ScreenForm> m_form;
};

TEST_F(ScreenFormTest, ControlsShowTheRowsCells) {
  EXPECT_EQ(Control(kVendor).m_entries, (std::vector<std::string>{"V001", "V002"}));
  EXPECT_EQ(Control(kVendor).CurrentRow(), 1);
  EXPECT_EQ(Control(kVendorName).Text(), "Bolt Bridges");
  EXPECT_TRUE(Control(kVendorName).IsReadOnly());
  // "XX" matches no entry, so no row is chosen, yet the cell keeps its text.
  EXPECT_EQ(Control(kWorkType).CurrentRow(), -1);
  EXPECT_EQ(Control(kWorkName).Text(), "Concrete");
  EXPECT_EQ(Control(kSupplyOnly).m_entries, (std::vector<std::string>{"", "Yes", "No"}));
  EXPECT_EQ(Control(kSupplyOnly).CurrentRow(), 0);  // list index -1: the blank entry
  EXPECT_EQ(Control(kTitle).Text(), "Sub data");
  EXPECT_EQ(Control(kCount).Text(), "7");
  // A text cell keeps the values a linked choice gives it.
  ASSERT_EQ(m_form->Entries(kVendorName).size(), 2u);
  EXPECT_EQ(m_form->Entries(kVendorName)[0].text, "Acme Paving");
}

TEST_F(ScreenFormTest, ShowingAndTabbingThroughEveryControlStoresNothing) {
  // The index is -1 while the control shows row 0, the blank entry. Storing the shown row on
  // leaving would turn -1 into 0, which the comparison after the loop would catch.
  const int nBeforeIndex = Cell(kSupplyOnly).m_i;
  for (int i = 0; i < Layer().GetColumnCount(); ++i) EXPECT_TRUE(Leave(i)) << "column " << i;
  EXPECT_FALSE(Modified());
  EXPECT_STREQ(Cell(kWorkType).m_psz, "XX");  // no choice shown, the code stays
  EXPECT_STREQ(Cell(kCount).m_psz, "7");      // the unchanged entry is not reformatted
  EXPECT_EQ(Cell(kSupplyOnly).m_i, nBeforeIndex);
  EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(ScreenFormTest, AnAcceptedEntryIsStoredInItsFormAndMarksTheDocument) {
  // The blanks, the dollar sign and the comma are dropped, which leaves 1234. It is stored with a
  // thousands comma and two decimals, and the control is given the same text.
  Control(kCount).Type(" $1,234 ");
  EXPECT_TRUE(Leave(kCount));
  EXPECT_STREQ(Cell(kCount).m_psz, "1,234.00");
  EXPECT_EQ(Control(kCount).Text(), "1,234.00");
  EXPECT_TRUE(Modified());
  // Leaving it again finds nothing new.
  ClearModified();
  // The control now holds the stored form, so the comparison with the cell finds no difference and
  // the document stays unmarked.
  EXPECT_TRUE(Leave(kCount));
  EXPECT_FALSE(Modified());
}

TEST_F(ScreenFormTest, ARefusedEntryIsNotStoredAndKeepsTheFocusWithItsMessageAfterwards) {
  Control(kCount).Type("12x");
  EXPECT_FALSE(Leave(kCount));
  EXPECT_STREQ(Cell(kCount).m_psz, "7");
  // The typed text stays in the control so that it can be corrected, while the cell keeps its old
  // value.
  EXPECT_EQ(Control(kCount).Text(), "12x");
  EXPECT_EQ(Control(kCount).m_nFocused, 1);
  EXPECT_EQ(m_ui.Beeps(), 1);
  EXPECT_TRUE(m_ui.Messages().empty());  // nothing shown during the focus change
  // The message goes to the host, which can show it once the focus change is over, and not to the
  // UI services checked above.
  ASSERT_EQ(m_host.m_messages.size(), 1u);
  EXPECT_EQ(m_host.m_messages[0].text, kNumberErrorText);
  EXPECT_FALSE(Modified());

  // Too many digits for the column: refused rather than stored as asterisks.
  Control(kCount).Type("12345678");
  EXPECT_FALSE(Leave(kCount));
  // The message of the first refusal is still in the list, so the last one is read.
  EXPECT_EQ(m_host.m_messages.back().text, kNumberTooWideText);
  EXPECT_STREQ(Cell(kCount).m_psz, "7");
}

TEST_F(ScreenFormTest, ColumnsPastTheOldIdRangeAreStored) {
  Control(kLateText).Type("late");
  EXPECT_TRUE(Leave(kLateText));
  EXPECT_STREQ(Cell(kLateText).m_psz, "late");
}

TEST_F(ScreenFormTest, AYesNoChoiceStoresItsIndexAndText) {
  // Choose only changes the control. The cell is written by the OnCellSelChange call that has to
  // follow.
  Control(kSupplyOnly).Choose("Yes");
  m_form->OnCellSelChange(kSupplyOnly);
  // The index counts the blank entry: blank is 0, Yes is 1 and No is 2.
  EXPECT_EQ(Cell(kSupplyOnly).m_i, 1);
  EXPECT_STREQ(Cell(kSupplyOnly).m_psz, "Yes");
  Control(kSupplyOnly).Choose("");
  m_form->OnCellSelChange(kSupplyOnly);
  EXPECT_EQ(Cell(kSupplyOnly).m_i, 0);
  EXPECT_STREQ(Cell(kSupplyOnly).m_psz, "");
  EXPECT_TRUE(Modified());
}

TEST_F(ScreenFormTest, AListChoiceIsPassedToEveryCellOfTheSameList) {
  Control(kVendor).Choose("V001");
  // Taken just before the selection event, so only the repaints caused by the event are counted.
  const int nRedraws = m_host.m_nTreeRedraws;
  m_form->OnCellSelChange(kVendor);
  EXPECT_STREQ(Cell(kVendor).m_psz, "V001");
  EXPECT_EQ(Cell(kVendor).m_i, 0);
  // V001 and Acme Paving belong to the same list entry. The name column is a text cell, so it
  // receives the entry's text and stays read-only.
  EXPECT_STREQ(Cell(kVendorName).m_psz, "Acme Paving");
  EXPECT_EQ(Control(kVendorName).Text(), "Acme Paving");
  EXPECT_TRUE(Control(kVendorName).IsReadOnly());
  EXPECT_TRUE(IsFlagSet(Cell(kVendorName).m_wFlags, kCellReadOnly));
  // The name column changed, and a choice always repaints the tree.
  EXPECT_GE(m_host.m_nTreeRedraws, nRedraws + 2);

  // Two lists in step, by the pick-list index.
  Control(kWorkType).Choose("STEE");
  m_form->OnCellSelChange(kWorkType);
  // STEE is the third work type, index 2. The name column is a list cell too, so it takes over the
  // index as well as its own text of that entry.
  EXPECT_EQ(Cell(kWorkType).m_i, 2);
  EXPECT_EQ(Control(kWorkName).CurrentRow(), 2);
  EXPECT_STREQ(Cell(kWorkName).m_psz, "Steel erection");
  EXPECT_EQ(Cell(kWorkName).m_i, 2);
}

TEST_F(ScreenFormTest, ClearingAnEditableListsChoiceEmptiesTheLinkedTexts) {
  // With both vendor columns moved to the work type list, four columns share one source, and a
  // choice in the work name has to reach a list cell and a text cell besides the work type.
  ReplaceString(&Layer().m_Columns.GetAt(kVendor)->pszListSource, "LISTS.TXT:worktype");
  Define(kVendorName, kCellText, "LISTS.TXT:worktype", 6, 30);
  m_form = std::make_unique<ScreenForm>(Context(), 0, kNodeSubcontractor);
  AttachAll(*m_form);
  Control(kWorkName).Choose("Asphalt paving");
  m_form->OnCellSelChange(kWorkName);
  EXPECT_STREQ(Cell(kVendorName).m_psz, "Asphalt paving");
  EXPECT_TRUE(Control(kVendorName).IsReadOnly());

  // This matches no entry. The editable list still accepts it as plain text with index -1, the
  // linked list cell loses its choice, and the linked text cell is emptied and unlocked because no
  // entry supplies its value now.
  Control(kWorkName).Type("Something else");
  EXPECT_TRUE(Leave(kWorkName));
  EXPECT_STREQ(Cell(kWorkName).m_psz, "Something else");
  EXPECT_EQ(Cell(kWorkName).m_i, -1);
  EXPECT_EQ(Cell(kVendor).m_i, -1);
  EXPECT_STREQ(Cell(kVendorName).m_psz, "");
  EXPECT_EQ(Control(kVendorName).Text(), "");
  EXPECT_FALSE(Control(kVendorName).IsReadOnly());
  EXPECT_FALSE(IsFlagSet(Cell(kVendorName).m_wFlags, kCellReadOnly));
}

TEST_F(ScreenFormTest, ATypedEntryIsMatchedToTheFirstEntryItBegins) {
  SetFlag(&Layer().m_Columns.GetAt(kWorkName)->m_wFlags, kColumnMatchTyped, 1);
  // The leading blank and the letter case are ignored, so "conc" begins "Concrete", entry 1. The
  // match counts as a choice and fills the work type with CONC.
  Control(kWorkName).Type(" conc");
  EXPECT_TRUE(Leave(kWorkName));
  EXPECT_EQ(Cell(kWorkName).m_i, 1);
  EXPECT_STREQ(Cell(kWorkName).m_psz, "Concrete");
  EXPECT_STREQ(Cell(kWorkType).m_psz, "CONC");
  // Emptied, it chooses nothing.
  Control(kWorkName).Type("");
  // An empty text is the beginning of every entry, so a bare prefix comparison would choose entry
  // 0. The expected index of -1 rules that out.
  EXPECT_TRUE(Leave(kWorkName));
  EXPECT_EQ(Cell(kWorkName).m_i, -1);
  EXPECT_STREQ(Cell(kWorkName).m_psz, "");
}

TEST_F(ScreenFormTest, AFilteredListStoresThePickListIndex) {
  CDataFilter& filter = *Layer().m_Filters.AddNew("LISTS.TXT:worktype");
  filter.iStartColumn = 1;
  filter.iEndColumn = 4;
  // Two patterns separated by a semicolon: an entry stays if either matches, which keeps CONC and
  // STEE and drops ASPH.
  filter.pszPatterns[0] = strdup("C*;S*");
  m_form = std::make_unique<ScreenForm>(Context(), 0, kNodeSubcontractor);
  AttachAll(*m_form);
  EXPECT_EQ(Control(kWorkType).m_entries, (std::vector<std::string>{"CONC", "STEE"}));
  Control(kWorkType).Choose("STEE");
  m_form->OnCellSelChange(kWorkType);
  // STEE is row 1 of the filtered control but entry 2 of the full pick list. Storing the row would
  // make the linked name "Concrete".
  EXPECT_EQ(Cell(kWorkType).m_i, 2);
  EXPECT_STREQ(Cell(kWorkName).m_psz, "Steel erection");
  // Shown again, the index finds its entry.
  m_form->ShowCell(kWorkType);
  EXPECT_EQ(Control(kWorkType).Text(), "STEE");
}

TEST_F(ScreenFormTest, ACompletenessChangeRepaintsTheTree) {
  Row().SetCellText("", kCount);
  // The cell was emptied without going through the form, so completeness is worked out here,
  // before the form is used.
  Layer().RecalcComplete(0, false);
  ASSERT_FALSE(Layer().IsRowComplete(0));
  // Brings the control, which still shows "7", in line with the emptied cell.
  m_form->ShowCell(kCount);
  const int nRedraws = m_host.m_nTreeRedraws;
  Control(kCount).Type("3");
  EXPECT_TRUE(Leave(kCount));
  EXPECT_TRUE(Layer().IsRowComplete(0));
  // Filling the required count completes the row and repaints once. Going from 3 to 4 leaves it
  // complete, so the second entry adds no repaint.
  EXPECT_EQ(m_host.m_nTreeRedraws, nRedraws + 1);
  Control(kCount).Type("4");
  EXPECT_TRUE(Leave(kCount));
  EXPECT_EQ(m_host.m_nTreeRedraws, nRedraws + 1);
}

TEST_F(ScreenFormTest, AShortRowShowsEmptyAndStoresNothing) {
  Layer().AddSubcontract(-1, 3);  // a damaged file's row of three cells
  m_form = std::make_unique<ScreenForm>(Context(), 1, kNodeSubcontractor);
  AttachAll(*m_form);
  EXPECT_EQ(Control(kCount).Text(), "");
  EXPECT_EQ(Control(kVendor).CurrentRow(), -1);
  EXPECT_EQ(Control(kSupplyOnly).CurrentRow(), 0);
  Control(kCount).Type("5");
  // Leaving succeeds although the row has no cell for this column. The entry is dropped, and the
  // row must not grow to make room for it.
  EXPECT_TRUE(Leave(kCount));
  Control(kSupplyOnly).Choose("No");
  m_form->OnCellSelChange(kSupplyOnly);
  EXPECT_EQ(Layer().m_Rows.GetAt(1)->m_Cells.GetSize(), 3);
  EXPECT_FALSE(Modified());
}

TEST_F(ScreenFormTest, ToolTipsGiveTheHelpTextAndInDebugModeTheColumn) {
  EXPECT_EQ(m_form->ToolTipText(kCount), "How many");
  // The debug setting is part of the context handed to the constructor, so a second form is built
  // from a changed copy.
  FormContext debug = Context();
  debug.bDebug = true;
  ScreenForm debugForm(debug, 0, kNodeSubcontractor);
  // The ID is 5000 plus the column number: column 40 gives 5040 and column 1 gives 5001. A column
  // without help text still gets the "Help:" label.
  EXPECT_EQ(debugForm.ToolTipText(kCount), "Name:C40 ID:5040 Help:How many");
  EXPECT_EQ(debugForm.ToolTipText(kVendor), "Name:C1 ID:5001 Help:");
}

TEST_F(ScreenFormTest, WithoutALayerTheFormDoesNothing) {
  MiscForm misc(Context(), 0, kNodeMiscData);
  EXPECT_EQ(misc.GetLayout(), nullptr);
  EXPECT_TRUE(misc.LayOut(FormMetrics{}, [](std::string_view) { return 0; }).cells.empty());
  EXPECT_EQ(misc.RefreshAllCells(), 0);
  // Without a layer there is nothing to check, so the focus is let go. A false here would hold it
  // on a control that has no cell.
  EXPECT_TRUE(misc.OnCellKillFocus(3));
  EXPECT_EQ(misc.NextTabColumn(0), -1);
}

TEST_F(ScreenFormTest, AListThatCannotBeLoadedIsReportedWhenAsked) {
  Define(kWorkType, kCellList, "MISSING.TXT:nolist", 1, 4);
  m_form = std::make_unique<ScreenForm>(Context(), 0, kNodeSubcontractor);
  AttachAll(*m_form);
  // Only the work type column names the missing file, so attaching all the controls gives exactly
  // one message.
  ASSERT_EQ(m_host.m_messages.size(), 1u);
  EXPECT_NE(m_host.m_messages[0].text.find("MISSING.TXT"), std::string::npos);
  EXPECT_TRUE(Control(kWorkType).m_entries.empty());
  FormContext quiet = Context();
  quiet.bWarnRef = false;
  ScreenForm quietForm(quiet, 0, kNodeSubcontractor);
  // The first form's message is removed before the quiet form is attached, or the final check
  // would find it.
  m_host.m_messages.clear();
  AttachAll(quietForm);
  EXPECT_TRUE(m_host.m_messages.empty());
}

}  // namespace
