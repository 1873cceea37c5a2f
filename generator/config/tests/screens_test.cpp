/*
 * Checks how the screen sections of a configuration file become the prime layer and the optional
 * second layer of a contract. A test hands its lines to Load, which writes them to one file and
 * runs the subcontract loader and then the data screen loader on the same loader and contract
 * objects. LoadError does the same but expects the load to end in a fatal error and gives its
 * text. The checks then read columns, template lines, default values and filters from the two
 * layers. Both objects keep their state between loads within a test, so a test that loads twice
 * has to allow for that.
 */
#include "generator/config/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/records/contract.h"
#include "generator/config/config_loader.h"
#include "generator/config/tests/config_test_util.h"

namespace {

// The shift binds tighter than the mask, so bits count from 0: flags 4 with bit 2 gives true.
bool Bit(std::uint16_t flags, int bit) { return (flags >> bit & 1u) != 0; }

// A main file with the screen sections of the test, loaded into a fresh contract.
class Screens : public ConfigFiles {
 protected:
  void Load(const std::vector<std::string>& lines) {
    m_loader.m_strMainFile = Write("MORLEND.CFG", lines);
    // One file serves as both the main file and the screen file, so a test can put its sections
    // under one roof.
    m_loader.m_strScreenCfg = m_loader.m_strMainFile;
    LoadSubcontractScreen(m_loader, m_contract);
    // Must follow the subcontract screen: blank positions on the data screen continue from the
    // last field read there.
    LoadDataScreen(m_loader, m_contract);
  }
  std::string LoadError(const std::vector<std::string>& lines) {
    return FatalMessage([&] { Load(lines); });
  }
  CWinMeta& Prime() { return *m_contract.m_pWinMeta; }
  const CFieldInfo& Column(int i) { return *Prime().m_Columns.GetAt(i); }
  // Index -1 counts from the end and gives the column added last.
  const CFieldInfo& Last() { return *Prime().m_Columns.GetAt(-1); }

  ConfigLoader m_loader;
  CContract m_contract;
};
INSTANTIATE_LINE_ENDS(Screens);

TEST_P(Screens, WithoutScreenSectionsThePrimeLayerHasTheDefaultsAlone) {
  Load({"[General Options]", "DefPageWidth = 90"});
  // An assertion rather than an expectation, because the indexes below are valid only with the
  // full set of default columns.
  ASSERT_EQ(Prime().GetColumnCount(), kSubcontractFieldCount);
  EXPECT_STREQ(Column(0).pszName, "SUBCONTRACT_NUMBER");
  EXPECT_STREQ(Column(17).pszName, "SUBCONTRACT_AMOUNT");
  EXPECT_STREQ(Column(40).pszName, "SUBCONTRACT_STRING51");
  EXPECT_STREQ(Column(62).pszName, "SUBITEM_PCT");
  for (int i = 0; i < kSubcontractFieldCount; ++i) {
    EXPECT_EQ(Column(i).iType, kFieldText);
    EXPECT_EQ(Column(i).iRequiredIf, kNeverRequired);
    // Compared as a whole word, so a default column may carry no bit besides the absolute one.
    EXPECT_EQ(Column(i).m_wFlags, 1u << kColumnAbsolute);
    EXPECT_EQ(Column(i).iLeft + Column(i).iTop + Column(i).iWidth + Column(i).iHeight, 0);
  }
  EXPECT_STREQ(Prime().pszFontName, "MS Sans Serif");
  EXPECT_EQ(Prime().iFontSize, 10);
  EXPECT_EQ(Prime().bySubWidth, 3);
  EXPECT_EQ(Prime().bySubDecimals, 2);
  EXPECT_EQ(Prime().pszErrorMsg, nullptr);
  EXPECT_TRUE(Bit(Prime().m_wFlags, kLayerWarnTyped));
  EXPECT_TRUE(Prime().m_TemplateLines.IsEmpty());
  // Without a data screen section no second layer is made, and the contract's flag for it stays
  // clear.
  EXPECT_EQ(m_contract.m_pWinMeta2, nullptr);
  EXPECT_FALSE(Bit(m_contract.m_wFlags, kContractSecondLayer));
}

TEST_P(Screens, ReadTheSubcontractScreenKeys) {
  Load({"[Subcontract Screen]", "ErrorMsg = Check the row", "ScreenFontSize = 12",
        "ScreenFont = Courier", "SUBFormat = 5.2", "[Data Screen]", "ScreenFontSize = -4",
        "ScreenFont =", "[Data Screen Template]", "Misc"});
  EXPECT_STREQ(Prime().pszErrorMsg, "Check the row");
  EXPECT_EQ(Prime().iFontSize, 12);
  EXPECT_STREQ(Prime().pszFontName, "Courier");
  // "5.2" is split at its point; the same two decimals with a width of 6 are refused at the end of
  // this test.
  EXPECT_EQ(Prime().bySubWidth, 5);
  ASSERT_NE(m_contract.m_pWinMeta2, nullptr);
  // A negative size and an empty font name fall back to the defaults, not to the 12 and "Courier"
  // of the subcontract screen.
  EXPECT_EQ(m_contract.m_pWinMeta2->iFontSize, 10);
  EXPECT_STREQ(m_contract.m_pWinMeta2->pszFontName, "MS Sans Serif");
  EXPECT_EQ(LoadError({"[Subcontract Screen]", "SUBFormat = 6.2"}),
            "Mor.cfg: Format too big for Field: SUBFormat");
}

TEST_P(Screens, LayoutLinesReplaceColumnsInPlaceAndContinueFromThePreviousField) {
  Load({"[Subcontract Screen Layout]", "SUBCONTRACT_AMOUNT,MONEY,10,2,12,1",
        "Notes,TEXT,,,,", "subcontract_amount , NUMBER, 2*3, 4, 5, (2+1)/2, Notes, [Sub Type], 3, 7, yes, Help text",
        "Title, LABEL, 1, 1, 20, 1, CENTER, Sub data", "Title, LABEL, 30, 1, 20, 1"});
  ASSERT_EQ(Prime().GetColumnCount(), kSubcontractFieldCount + 3);
  // The amount was a default column at index 17. Both of its lines match it without regard to case
  // and overwrite it there, so the indexes of the other columns do not move.
  const CFieldInfo& amount = Column(17);
  // The name is taken over as the later line spells it.
  EXPECT_STREQ(amount.pszName, "subcontract_amount");
  EXPECT_EQ(amount.iType, kFieldNumber);
  // Positions are expressions: 2*3 gives 6 here, and (2+1)/2 gives 1.5, which is stored as a
  // height of 1.
  EXPECT_EQ(amount.iLeft, 6);
  EXPECT_EQ(amount.iTop, 4);
  EXPECT_EQ(amount.iWidth, 5);
  EXPECT_EQ(amount.iHeight, 1);
  EXPECT_EQ(amount.iRequiredIf, kSubcontractFieldCount);  // the Notes column
  // The brackets are dropped from the stored name.
  EXPECT_STREQ(amount.pszListSource, "Sub Type");
  EXPECT_EQ(amount.iFirstColumn, 3);
  EXPECT_EQ(amount.iLastColumn, 7);
  EXPECT_STREQ(amount.pszHelp, "Help text");
  EXPECT_EQ(amount.m_wFlags, 1u << kColumnListSection | 1u << kColumnOwnsList |
                                 1u << kColumnMatchTyped | 1u << kColumnAbsolute);
  const CFieldInfo& notes = Column(kSubcontractFieldCount);
  EXPECT_STREQ(notes.pszName, "Notes");
  // Blank values are worked out from the line before, when the amount still stood at 10 with width
  // 12. Its later move to 6 with width 5 does not shift Notes to 13.
  EXPECT_EQ(notes.iLeft, 24);  // 10 + 12 + 2
  EXPECT_EQ(notes.iTop, 2);
  EXPECT_EQ(notes.iWidth, 12);
  EXPECT_EQ(notes.iHeight, 1);
  // A line that ends before the required value makes its field always required, except for a
  // label, as the title shows.
  EXPECT_EQ(notes.iRequiredIf, kAlwaysRequired);
  EXPECT_EQ(notes.pszListSource, nullptr);
  const CFieldInfo& title = Column(kSubcontractFieldCount + 1);
  EXPECT_EQ(title.iType, kFieldLabel);
  EXPECT_EQ(title.iRequiredIf, kNeverRequired);
  // For a label the seventh value is the alignment, not the required condition; the second Title
  // leaves it out and gets 0.
  EXPECT_EQ(title.iFirstColumn, 2);  // CENTER
  EXPECT_STREQ(title.pszListSource, "Sub data");
  // Labels are not matched by name: both Title lines add a column, which with Notes makes the
  // three extra ones counted above.
  EXPECT_EQ(Last().iLeft, 30);
  EXPECT_EQ(Last().iFirstColumn, 0);
  // Only the bracketed name is recorded as a list section, not the label's "Sub data", and the
  // lookup below ignores case.
  EXPECT_EQ(m_loader.m_ListSections, std::vector<std::string>{"Sub Type"});
  EXPECT_FALSE(IsSectionUnused(m_loader, "sub type"));
}

TEST_P(Screens, RequiredWhenNamesAColumnOrIsTrueOrNot) {
  CWinMeta layer;
  // The names in the cases resolve to indexes of these default columns, so they have to be there
  // first.
  AddDefaultColumns(layer);
  const struct {
    const char* text;
    int required_if;
  } cases[] = {
      {nullptr, kAlwaysRequired},  {"", kNeverRequired},   {" yes ", kAlwaysRequired},
      {"No", kNeverRequired},      {"1", kAlwaysRequired}, {" subcontract_vendor_name\t", 2},
      {"SUBCONTRACT_NUMBER", 0},   {"SUBCONTRACT", kNeverRequired},
  };
  // Surrounding blanks and tabs are dropped and case is ignored, so the vendor name gives index 2.
  // "SUBCONTRACT" is only the start of several names and counts as no match. A missing value means
  // always required, an empty one never.
  for (const auto& c : cases)
    EXPECT_EQ(SetRequiredWhen(layer, c.text), c.required_if) << (c.text ? c.text : "(none)");
}

TEST_P(Screens, ThePreviousFieldCarriesOverToTheNextSection) {
  Load({"[Subcontract Screen Layout]", "A,TEXT,5,6,7,8", "[Data Screen Layout]", "B,DATE,,,,"});
  const CFieldInfo& b = *m_contract.m_pWinMeta2->m_Columns.GetAt(0);
  // 5 + 7 + 2: the blank left edge starts two units after the end of field A, although A belongs
  // to the other layer. Top, width and height are copied.
  EXPECT_EQ(b.iLeft, 14);
  EXPECT_EQ(b.iTop, 6);
  EXPECT_EQ(b.iWidth, 7);
  EXPECT_EQ(b.iHeight, 8);
}

TEST_P(Screens, PositionsBeyondAnIntStopAtItsRange) {
  Load({"[Data Screen Layout]", "A,TEXT,1e20,-1e20,3.9,-2.5"});
  const CFieldInfo& a = *m_contract.m_pWinMeta2->m_Columns.GetAt(0);
  EXPECT_EQ(a.iLeft, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
  // applied.
  EXPECT_EQ(a.iTop, -2147483647 - 1);
  // Fractions are cut towards zero, so 3.9 gives 3 and -2.5 gives -2.
  EXPECT_EQ(a.iWidth, 3);
  EXPECT_EQ(a.iHeight, -2);
}

TEST_P(Screens, TemplateLinesLeaveBlanksForTheirSlots) {
  Load({"[Subcontract Screen Template]", "Name: {SubName,30,TEXT}", "",
        "\\tA\\x41\\q\\\\ \\ b\\0{Kind, 4, list, yes, [Kinds], 2, 9, y} end",
        "Long text \\", "  continued", "[Next]"});
  // The empty line counts as a template line, the continued pair as one, and "[Next]" ends the
  // section.
  ASSERT_EQ(Prime().m_TemplateLines.GetSize(), 4);
  EXPECT_EQ(std::string(Prime().m_TemplateLines.GetAt(0)), "Name: " + std::string(30, ' '));
  EXPECT_STREQ(Prime().m_TemplateLines.GetAt(1), "");
  EXPECT_STREQ(Prime().m_TemplateLines.GetAt(2), "\tAAq\\ \\ b\\0     end");
  // The continuation backslash turns into a blank: one blank before it, itself and the two that
  // lead the next line make four.
  EXPECT_STREQ(Prime().m_TemplateLines.GetAt(3), "Long text    continued");
  ASSERT_EQ(Prime().GetColumnCount(), kSubcontractFieldCount + 2);
  const CFieldInfo& name = Column(kSubcontractFieldCount);
  EXPECT_STREQ(name.pszName, "SubName");
  EXPECT_EQ(name.iType, kFieldText);
  // The slot starts after the 6 characters of "Name: ", and its top is the index of its template
  // line.
  EXPECT_EQ(name.iLeft, 6);
  EXPECT_EQ(name.iTop, 0);
  EXPECT_EQ(name.iWidth, 30);
  EXPECT_EQ(name.iRequiredIf, kAlwaysRequired);
  // Fields placed by a template lack the absolute bit that layout lines set.
  EXPECT_EQ(name.m_wFlags, 0);
  const CFieldInfo& kind = Last();
  EXPECT_EQ(kind.iType, kFieldList);
  // Counted in the finished text, after the escapes: 11 characters stand before the slot.
  EXPECT_EQ(kind.iLeft, 11);
  EXPECT_EQ(kind.iTop, 2);
  EXPECT_EQ(kind.iRequiredIf, kAlwaysRequired);
  EXPECT_STREQ(kind.pszListSource, "Kinds");
  EXPECT_EQ(kind.iFirstColumn, 2);
  EXPECT_EQ(kind.iLastColumn, 9);
  EXPECT_EQ(kind.m_wFlags, 1u << kColumnListSection | 1u << kColumnOwnsList | 1u << kColumnMatchTyped);
}

TEST_P(Screens, AContinuedLineThatTheSectionCutsOffStillCounts) {
  Load({"[Subcontract Screen Template]", "first", "last \\", "[Data Screen Template]", "one \\"});
  ASSERT_EQ(Prime().m_TemplateLines.GetSize(), 2);
  // The section ends before a continuation comes, so the text gathered so far is kept, its
  // backslash again turned into a blank.
  EXPECT_STREQ(Prime().m_TemplateLines.GetAt(1), "last  ");
  ASSERT_NE(m_contract.m_pWinMeta2, nullptr);
  EXPECT_STREQ(m_contract.m_pWinMeta2->m_TemplateLines.GetAt(0), "one  ");
}

TEST_P(Screens, ListGroupsKeepOneOwner) {
  Load({"[Subcontract Screen Layout]", "A,LIST,1,1,1,1,no,Codes", "B,LIST,1,1,1,1,no,codes",
        "C,EDLIST,1,1,1,1,no,Other", "D,EDLIST,1,1,1,1,no,OTHER,0,0,true", "E,LIST,1,1,1,1,no,other,0,0,true"});
  // Counts from the first column after the defaults, so 0 is field A.
  auto owns = [&](int i) { return Bit(Column(kSubcontractFieldCount + i).m_wFlags, kColumnOwnsList); };
  // Group names ignore case. In "Codes" no line asks for matching and the first column owns the
  // list. In "Other" the owner is D, the first column whose line ends in true; E, also true but
  // later, does not take it over.
  EXPECT_TRUE(owns(0));
  EXPECT_FALSE(owns(1));
  EXPECT_FALSE(owns(2));
  EXPECT_TRUE(owns(3));
  EXPECT_FALSE(owns(4));
  // Only bit 2 moves: the match bit stays where the line set it.
  EXPECT_TRUE(Bit(Column(kSubcontractFieldCount + 4).m_wFlags, kColumnMatchTyped));
}

TEST_P(Screens, SubcontractScreenLinesGiveDefaultsAndFilters) {
  // Set before the load, because @V is replaced while the lines are read.
  m_loader.m_Vars = {"V=7"};
  Load({"[Subcontract Screen]", "DBField = SUBCONTRACT_LEVEL_NUMBER,@V", "dbfield=X,\"a b\"",
        "ReferenceDataFilter = Work, 3, 8, A*, \"B,C\", D, E, F, G",
        "ReferenceDataFilter = Short, 1, 2", "ReferenceDataFilter = work, 1, 2, Z*", "Other = 1"});
  // The key may be repeated and ignores case; each line adds one value, with its quotes kept.
  ASSERT_EQ(Prime().m_DefaultValues.GetSize(), 2);
  EXPECT_STREQ(Prime().m_DefaultValues.GetAt(0), "SUBCONTRACT_LEVEL_NUMBER,7");
  EXPECT_STREQ(Prime().m_DefaultValues.GetAt(1), "X,\"a b\"");
  // "Short" has no pattern and is not stored. Filter names do respect case, so "Work" and "work"
  // are two entries.
  EXPECT_EQ(Prime().m_Filters.GetCount(), 2);
  const CDataFilter* work = Prime().m_Filters.Find("Work");
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(work->iStartColumn, 3);
  EXPECT_EQ(work->iEndColumn, 8);
  EXPECT_STREQ(work->pszPatterns[0], "A*");
  // The quotes keep the comma inside one pattern, which is why F is pattern 4.
  EXPECT_STREQ(work->pszPatterns[1], "B,C");
  EXPECT_STREQ(work->pszPatterns[4], "F");
  EXPECT_EQ(Prime().m_Filters.Find("Short"), nullptr);
  EXPECT_STREQ(Prime().m_Filters.Find("work")->pszPatterns[0], "Z*");
}

TEST_P(Screens, TheDataScreenHasOneRowMarkingListCellsOfSharedLists) {
  Load({"[Data Screen Layout]", "Heading,LABEL,1,1,10,1"});
  ASSERT_NE(m_contract.m_pWinMeta2, nullptr);
  EXPECT_TRUE(Bit(m_contract.m_wFlags, kContractSecondLayer));
  EXPECT_EQ(m_contract.m_pWinMeta2->m_Rows.GetSize(), 1);

  // Drops the layer of the first load, so that the four cells expected below come from the second
  // load alone.
  m_contract.m_pWinMeta2.reset();
  Load({"[Data Screen Layout]", "A,LIST,1,1,1,1,no,L", "B,LIST,1,1,1,1,no,L", "C,TEXT,1,1,1,1",
        "D,EDLIST,1,1,1,1,no,L"});
  const CWinMeta& data = *m_contract.m_pWinMeta2;
  ASSERT_EQ(data.m_Rows.GetSize(), 1);
  ASSERT_EQ(data.m_Rows.GetAt(0)->m_Cells.GetSize(), 4);
  // Only B is marked: A is the first column with list L, C has no list, and D shares L but is an
  // EDLIST.
  const int expected_flags[] = {0, 1, 0, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(data.GetCell(0, i)->m_wFlags, expected_flags[i]) << i;
}

TEST_P(Screens, ConfigurationErrorsNameTheFieldAndTheLine) {
  const struct {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{"; screens", "[Subcontract Screen Layout]", "", "A,TEXT,1,1,1"},
       "Mor.cfg: Not enough values to describe field A (Line:4)"},
      {{"[Subcontract Screen Layout]", "A,TEXTS,1,1,1,1"}, "Mor.cfg: Unknown Field Type: TEXTS at line 2"},
      {{"[Subcontract Screen Template]", "x", "Name {X,5"}, "Mor.cfg: No Closing bracket found on line 3"},
      {{"[Subcontract Screen Template]", "{X,5}"},
       "Mor.cfg: Not enough fields specified for X at line 2 in file"},
      {{"[Subcontract Screen Template]", "", "{X,5,FOO}"}, "Mor.cfg: Unknown Datatype: FOO at line 3"},
      {{"[Data Screen Template]", "{Y,-1,TEXT}"},
       "Mor.cfg: Length of field Y does not fit its template line at line 2"},
      {{"[Data Screen Template]", "abc{Y,4093,TEXT}"},
       "Mor.cfg: Length of field Y does not fit its template line at line 2"},
      {{"[Data Screen Template]", "{Y,4094,TEXT}ab"}, "Mor.cfg: Template line too long at line 2"},
      {{"[Data Screen Template]", std::string(3000, 'a') + "\\", std::string(1100, 'b')},
       "Mor.cfg: Template line too long at line 3"},
  };
  for (const auto& c : cases) {
    ConfigLoader fresh;
    // Each case starts with a new loader, so nothing a failed load left in it reaches the next;
    // the contract is not replaced.
    m_loader = fresh;
    // The label is cut to 40 characters to keep the very long lines out of a failure message.
    EXPECT_EQ(LoadError(c.lines), c.message) << c.lines.back().substr(0, 40);
  }
  // A slot may fill the line to its last character.
  Load({"[Data Screen Template]", "abc{Y,4092,TEXT}"});
  // 3 + 4092 is exactly the longest line allowed.
  EXPECT_EQ(std::string(m_contract.m_pWinMeta2->m_TemplateLines.GetAt(0)).size(), 4095u);
}

}  // namespace
