/*
 * Loads whole configurations into a ConfigLoader and a CContract and checks the options, lists,
 * columns, macros and plates that result. The Loader tests write a main file, and where needed the
 * screen, report and submit files it names, then call Load and look at both objects. They show
 * which file wins for each kind of key and which sections end up as plates. The option block and
 * the script engine live outside these objects, so the Options class and the fixture's destructor
 * release them between tests. The last test loads the sample configuration from the test data.
 */
#include "generator/config/config_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/records/contract.h"
#include "generator/config/screens.h"
#include "generator/config/tests/config_test_util.h"
#include "generator/readers/options.h"
#include "script/engine/script_engine.h"

namespace {

// The tests pass only Log and Var from this set on their command lines.
constexpr char kGeneratorOptions[] = "? *^Cfg% *^Encrypt *^ContID% *^Timestamp% *^Log% *^Var:";

// Bits are numbered from 0, and the shift binds tighter than the mask, so Bit(4, 2) is true.
bool Bit(std::uint16_t flags, int bit) { return (flags >> bit & 1u) != 0; }

// The option block of a run given the command line; freed at the end of the scope.
class Options {
 public:
  // The block has to be built before a line can be parsed into it. EXPECT is used because the
  // ASSERT macros return from the function, which a constructor does not allow.
  explicit Options(const char* line) {
    EXPECT_EQ(ArgBuildBlk(kGeneratorOptions), kArgNoError);
    EXPECT_EQ(ArgParseLine(line), kArgNoError);
  }
  // The block belongs to the process, so a copy would free it twice.
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  ~Options() { ArgFreeBlk(); }
};

// Each test gets a new loader, contract and folder from the fixture, and runs once with each line
// end.
class Loader : public ConfigFiles {
 protected:
  // Loads the configuration whose main file is MORLEND.CFG of the folder.
  void Load() { LoadConfiguration(m_loader, m_contract, m_folder.Prefix().c_str(), "morlend"); }
  std::string LoadError() { return FatalMessage([&] { Load(); }); }
  // A missing plate and a plate without text both read "(none)", so a null pointer never reaches
  // the std::string.
  std::string PlateText(const char* name) {
    const CPlate* plate = m_contract.FindPlate(name);
    return plate != nullptr && plate->pszText != nullptr ? plate->pszText : "(none)";
  }

  // The engine outlives the fixture's members. Without this call the macros of one test would
  // still be loaded in the next, and the check that the engine is not ready before loading could
  // fail.
  ~Loader() override { ScriptTerm(); }

  ConfigLoader m_loader;
  CContract m_contract;
};
INSTANTIATE_LINE_ENDS(Loader);

TEST_P(Loader, AbsentGeneralOptionsGiveTheDefaults) {
  Write("MORLEND.CFG", {"[General Options]", "SubBreak =", "DefPageHeight =", "TitleFormat ="});
  // A value other than the default shows that loading writes 80 itself rather than leaving the
  // field alone.
  m_contract.iPageWidth = 1;
  Load();
  EXPECT_EQ(m_contract.iPageWidth, 80);
  EXPECT_EQ(m_contract.iPageHeight, 60);
  // An empty TitleFormat gives null, the same as a key that is absent.
  EXPECT_EQ(m_contract.pszTitleFormat, nullptr);
  EXPECT_EQ(m_contract.pszSubmitURL1, nullptr);
  EXPECT_EQ(m_contract.wPrintFlags, 0);
  // Both are unsigned bytes, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(m_contract.byQuantityWidth + m_contract.byQuantityDecimals, 0);
  EXPECT_EQ(m_contract.iWorkTypeFilterStartColumn, -1);
  // Comparing the whole word also proves that no other flag is on by default.
  EXPECT_EQ(m_contract.m_wFlags, 1u << kContractShowItemsInTree | 1u << kContractAllowNestedSubs |
                                     1u << kContractOnlyAmountChanges | 1u << kContractAmountFloor);
  EXPECT_EQ(m_loader.m_ShortDescriptionFormat, (std::vector<int>{kDescIdescr, kDescPisupdes}));
  EXPECT_EQ(m_loader.m_LongDescriptionFormat,
            (std::vector<int>{kDescIdescrl, kDescIdescr2, kDescPisupdes, kDescPisupde2, kDescExtra}));
  // Without a ScreenCfg or SubmitCfg key, the main file takes the place of the other file.
  EXPECT_EQ(m_loader.m_strScreenCfg, m_loader.m_strMainFile);
  EXPECT_EQ(m_loader.m_strSubmitCfg, m_loader.m_strMainFile);
}

TEST_P(Loader, EmptyFlagValuesAreFalseAndKeysFallBackToTheirOtherFile) {
  // The empty ShowContractItemsInTree is a false value, not a missing one, and turns off a flag
  // that is on by default.
  Write("MORLEND.CFG", {"[General Options]", "ScreenCfg = screen.cfg", "SubmitCfg = submit.cfg",
                        "ShowContractItemsInTree =", "HidePartialItemSelection = T",
                        "WorkTypeFilterStartColumn =", "SubmitURL2 =", "QuantityFormat = 9.3"});
  // SubmitURL1 is "wrong" here because submit keys must not be taken from the screen file.
  Write("screen.cfg", {"[General Options]", "AllowNestedSubs = no", "DefPageHeight = 66",
                       "TreeItemFormat = %s", "LimitTotalSubItemCost = yes", "SubmitURL1 = wrong",
                       "UnitPriceFormat = 9.4", "LongDescriptionFormat = EXTRA, NEWLINE, TAB"});
  // DefPageWidth is a decoy in the same way: the page width stays 80 because the submit file is
  // not asked for it.
  Write("submit.cfg", {"[General Options]", "SubmitURL1 = https://example.test/submit",
                       "SubmitURL2 = later", "DefPageWidth = 99"});
  Load();
  EXPECT_STREQ(m_contract.pszSubmitURL1, "https://example.test/submit");
  // The empty value in the main file hides "later" and is kept as an empty string, not as null.
  EXPECT_STREQ(m_contract.pszSubmitURL2, "");
  EXPECT_EQ(m_contract.iPageHeight, 66);
  EXPECT_EQ(m_contract.iPageWidth, 80);
  EXPECT_STREQ(m_contract.pszTreeItemFormat, "%s");
  EXPECT_EQ(m_contract.byQuantityWidth, 9);
  EXPECT_EQ(m_contract.byQuantityDecimals, 3);
  EXPECT_EQ(m_contract.byUnitPriceWidth, 0);  // number formats come from the main file alone
  // An empty value reads as 0, while an absent key gives -1.
  EXPECT_EQ(m_contract.iWorkTypeFilterStartColumn, 0);
  // Of the four default flags two are left: the empty main value and the "no" in screen.cfg clear
  // the others. "T" and "yes" add the last two.
  EXPECT_EQ(m_contract.m_wFlags, 1u << kContractOnlyAmountChanges | 1u << kContractAmountFloor |
                                     1u << kContractHidePartialItems |
                                     1u << kContractLimitSubItemCost);
  EXPECT_EQ(m_loader.m_LongDescriptionFormat,
            (std::vector<int>{kDescExtra, kDescNewline, kDescTab}));
}

TEST_P(Loader, ConfigurationErrorsStopTheRun) {
  // The limit depends on the key: 9.3 is too big for ExtensionFormat, though another test loads it
  // for QuantityFormat. The last case expects a macro section holding just a comment to load
  // without an error.
  const struct {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{"[General Options]", "QuantityFormat = 12.3"}, "Mor.cfg: Format too big for Field: QuantityFormat"},
      {{"[General Options]", "ExtensionFormat = 9.3"}, "Mor.cfg: Format too big for Field: ExtensionFormat"},
      {{"[General Options]", "ShortDescriptionFormat = IDESCR, FOO"},
       "Unknown description field defined for ShortDescriptionFormat : FOO"},
      {{"[General Options]", "LongDescriptionFormat = bar"},
       "Unknown description field defined for LongDescriptionFormat : bar"},
      {{"[Macros]", "/* only a comment */", "", "[Macros2]", "int x;"}, "(no error)"},
  };
  for (const auto& c : cases) {
    // A fresh loader keeps the lists and file names of one case out of the next; the contract is
    // reused.
    m_loader = ConfigLoader();
    Write("MORLEND.CFG", c.lines);
    EXPECT_EQ(LoadError(), c.message) << c.lines.back();
  }
  // The brackets make the list source a section name, so the section must exist in the file.
  Write("MORLEND.CFG", {"[Subcontract Screen Layout]", "A, LIST, 1, 1, 1, 1, no, [Missing List]"});
  m_loader = ConfigLoader();
  EXPECT_EQ(LoadError(), "Could not find Section Missing List in file " + (m_folder / "MORLEND.CFG"));
  Write("MORLEND.CFG", {"[General Options]", "ReportCfg = reports.cfg"});
  Write("reports.cfg", {"[Macros]", "int x;"});
  m_loader = ConfigLoader();
  EXPECT_EQ(LoadError(), "(no error)");
  Write("MORLEND.CFG", {"[General Options]", "ScreenCfg = nowhere.cfg"});
  m_loader = ConfigLoader();
  // Both texts are cut at 60 characters, which leaves the list of places out of the comparison.
  EXPECT_EQ(LoadError().substr(0, 60),
            ("Cannot find configuration file " + (m_folder / "nowhere.cfg") + ".  \n").substr(0, 60));
}

TEST_P(Loader, MacrosOfTheReportFileCompileAndTheirHooksRun) {
  Options options("/Log=0");
  Write("MORLEND.CFG", {"[General Options]", "ReportCfg = reports.cfg"});
  Write("reports.cfg", {"[Macros]", "int calls = 0;", "int SkipCont(int c) { calls = calls + 1; return calls * 10; }",
                        "[Contract Header]", "text"});
  // Loading is what makes the engine ready, so it must not be ready yet.
  EXPECT_EQ(ScriptIsReady(), 0);
  Load();
  EXPECT_EQ(ScriptIsReady(), 1);
  // The global variable of the macros keeps its value between calls: calls becomes 1 and gives 10,
  // then becomes 2 and gives 20.
  EXPECT_EQ(ScriptCallContract("SkipCont", &m_contract), 10);
  EXPECT_EQ(ScriptCallContract("SkipCont", &m_contract), 20);
  // A hook that the macros do not define returns 0 instead of failing.
  EXPECT_EQ(ScriptCall("PreReadProp"), 0);
  EXPECT_EQ(PlateText("Contract Header"), "text\n");  // the macro source ends at the next header
}

TEST_P(Loader, AMacroCompileErrorEndsTheProgramWithExitCode1) {
  Write("MORLEND.CFG", {"[Macros]", "int f( { }"});
  testing::internal::CaptureStdout();
  // RunProgramMain is needed here because the exit code is part of what is checked.
  EXPECT_EQ(RunProgramMain([&] { Load(); return 0; }), 1);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("MORLEND.CFG(2): Error: "), std::string::npos) << printed;
}

TEST_P(Loader, AMissingMainFileNamesThePlaceLookedAt) {
  const std::string message = LoadError();
  // Only the first line is compared; the two blanks at its end belong to the message.
  EXPECT_EQ(message.substr(0, message.find('\n')),
            "Cannot find configuration file " + m_folder.Prefix() + "MORLEND.CFG.  ");
}

TEST_P(Loader, VariablesApplyToListLinesNotToKeyValuesOrHelp) {
  Options options("/Var:DIR=C:\\data /Var:X=ex");
  // The column name and the Data lines show replacement taking place, while TitleFormat and the
  // help text must keep their "@". The column becomes "Codesex", the name its help line uses.
  Write("MORLEND.CFG", {"[General Options]", "TitleFormat = @DIR title", "[Subcontract Screen Layout]",
                        "Codes@X, LIST, 1, 1, 1, 1, no, [Codes]", "[Codes]", "Data = @DIR\\codes",
                        "data=second ; comment", "Other = @X", "", "[Context Help]",
                        "Codesex = help @X"});
  Load();
  EXPECT_STREQ(m_contract.pszTitleFormat, "@DIR title");
  const CSAStringArray* codes = m_contract.GetStringArray("Codes", kSavedLists);
  ASSERT_NE(codes, nullptr);
  // Data is matched in any case, so both spellings add an entry, and the key Other adds none.
  ASSERT_EQ(codes->GetSize(), 2);
  EXPECT_STREQ(codes->GetAt(0), "C:\\data\\codes");
  // The comment after the semicolon and the blank before it are cut off.
  EXPECT_STREQ(codes->GetAt(1), "second");
  // Index -1 reaches the last column, the one added by the layout line. Its help was found under
  // the replaced name.
  EXPECT_STREQ(m_contract.m_pWinMeta->m_Columns.GetAt(-1)->pszHelp, "help @X");
}

TEST_P(Loader, TemplateSectionsComeFromEachFileOnceAndTheFirstDefinitionStays) {
  // ReportCfg names the main file again. Reading that file twice would print a warning for each of
  // its template sections.
  Write("MORLEND.CFG", {"[General Options]", "SubmitCfg = submit.cfg", "ScreenCfg = screen.cfg",
                        "ReportCfg = MORLEND.CFG", "[Printer]", "p", "[Data Screen]", "main data",
                        "[Both]", "from main", "[Macros]", "", "[Other Reports]", "x"});
  Write("screen.cfg", {"[Both]", "from screen", "[Context Help]", "[Screen Only]", "s"});
  Write("submit.cfg", {"[Subcontract Screen]", "DBField = A,1", "[Submit]", "u"});
  // A plate from before the load must be gone afterwards, which the loop at the end checks through
  // "Old".
  m_contract.AddPlate("Old", "gone");
  testing::internal::CaptureStdout();
  Load();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: Section 'Both' redefinition\n");
  // The first definition stays, so the screen file must have been read before the main file.
  EXPECT_EQ(PlateText("Both"), "from screen\n");
  EXPECT_EQ(PlateText("Data Screen"), "main data\n");
  EXPECT_EQ(PlateText("Screen Only"), "s\n");
  EXPECT_EQ(PlateText("Submit"), "u\n");
  // The four are Both, Data Screen, Screen Only and Submit; the other sections have their own use
  // or are skipped.
  EXPECT_EQ(m_contract.m_Plates.GetCount(), 4);
  for (const char* used : {"General Options", "Printer", "Macros", "Other Reports", "Context Help",
                           "Subcontract Screen", "Old"})
    EXPECT_EQ(m_contract.FindPlate(used), nullptr) << used;
}

TEST_P(Loader, TemplateSectionBodiesKeepUpTo36000Characters) {
  // The stored text has one character for each line end in both runs, so the sizes checked below
  // hold for "\r\n" files too.
  const std::string line(499, 'x');  // 500 characters with its line end
  std::vector<std::string> lines = {"[Full]"};
  lines.insert(lines.end(), 72, line);  // 36,000 characters: kept whole
  lines.push_back("[Over]");
  lines.insert(lines.end(), 71, line);
  lines.push_back(line + "y");  // 36,001 characters: the last line is left out
  Write("MORLEND.CFG", lines);
  testing::internal::CaptureStdout();
  Load();
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(PlateText("Full").size(), 36000u);
  // The line that does not fit is dropped whole, not cut: 71 lines of 500 characters remain.
  EXPECT_EQ(PlateText("Over").size(), 35500u);
  EXPECT_EQ(output.find("'Full'"), std::string::npos) << output;
  EXPECT_NE(output.find("Warning: Section 'Over'"), std::string::npos) << output;
}

// The files are read as they are stored, so this test has no line end parameter and does not use
// the fixture.
TEST(SampleConfiguration, Loads) {
  ConfigLoader m_loader;
  CContract m_contract;
  testing::internal::CaptureStdout();
  LoadConfiguration(m_loader, m_contract, TESTDATA_DIR "/config/", "morlend");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Warning: Section 'Contract Header' redefinition\n");
  EXPECT_EQ(m_contract.byQuantityWidth, 9);
  EXPECT_EQ(m_contract.byQuantityDecimals, 3);
  EXPECT_EQ(m_contract.byUnitPriceDecimals, 4);
  EXPECT_EQ(m_contract.byExtensionDecimals, 2);
  EXPECT_EQ(m_contract.wPrintFlags, 1);
  EXPECT_EQ(m_contract.iPageWidth, 132);
  EXPECT_EQ(m_contract.iPageHeight, 60);
  EXPECT_STREQ(m_contract.pszTitleFormat, "%s - %s");
  EXPECT_EQ(m_loader.m_ShortDescriptionFormat, (std::vector<int>{kDescIdescr, kDescDash, kDescPisupdes}));
  EXPECT_FALSE(Bit(m_contract.m_wFlags, kContractAllowNestedSubs));
  // This flag is set when the data screen gives a second layer; its three columns are checked
  // below.
  EXPECT_TRUE(Bit(m_contract.m_wFlags, kContractSecondLayer));
  EXPECT_EQ(m_contract.iWorkTypeFilterStartColumn, 4);

  const CWinMeta& prime = *m_contract.m_pWinMeta;
  EXPECT_STREQ(prime.pszErrorMsg, "Every subcontractor needs a vendor and a type.");
  EXPECT_EQ(prime.bySubWidth, 5);
  // 63 default columns and 4 more make 67, so the last one has index 66.
  ASSERT_EQ(prime.GetColumnCount(), kSubcontractFieldCount + 4);
  // The blank line before the next section is an empty screen line.
  ASSERT_EQ(prime.m_TemplateLines.GetSize(), 4);
  EXPECT_STREQ(prime.m_TemplateLines.GetAt(3), "");
  const CFieldInfo& work = *prime.m_Columns.GetAt(kSubcontractFieldCount + 3);
  EXPECT_STREQ(work.pszName, "WorkType");
  // The value is a column number, 65, and not the 10000 or 20000 that stand for always and never.
  EXPECT_EQ(work.iRequiredIf, kSubcontractFieldCount + 2);
  EXPECT_EQ(work.iLeft, 10);
  EXPECT_EQ(work.iTop, 2);
  // Index 16 lies within the 63 defaults: the layout has changed a default column in its place
  // instead of adding one.
  const CFieldInfo& date = *prime.m_Columns.GetAt(16);
  EXPECT_EQ(date.iType, kFieldDate);
  EXPECT_EQ(date.iLeft, 24);
  EXPECT_EQ(date.iTop, 4);
  EXPECT_EQ(date.iHeight, 1);
  EXPECT_STREQ(prime.m_Columns.GetAt(2)->pszHelp, "The subcontractor's name as registered.");
  // The same help text is expected on default column 2 and on added column 64, so it must reach
  // more than one column.
  EXPECT_STREQ(prime.m_Columns.GetAt(kSubcontractFieldCount + 1)->pszHelp,
               "The subcontractor's name as registered.");
  EXPECT_STREQ(prime.m_DefaultValues.GetAt(0), "SUBCONTRACT_SUBCONT_TYPE_CODE,P");
  EXPECT_NE(prime.m_Filters.Find("PavingOnly"), nullptr);

  EXPECT_EQ(m_loader.m_ListSections, (std::vector<std::string>{"Work Types", "Subcontract Types"}));
  const CSAStringArray* work_types = m_contract.GetStringArray("Work Types", kSavedLists);
  ASSERT_NE(work_types, nullptr);
  EXPECT_STREQ(work_types->GetAt(1), "02 Bridges");
  EXPECT_EQ(m_contract.m_pWinMeta2->iFontSize, 9);
  EXPECT_EQ(m_contract.m_pWinMeta2->GetColumnCount(), 3);
  EXPECT_NE(m_contract.FindPlate("Subcontractor Summary"), nullptr);
  EXPECT_STREQ(m_contract.FindPlate("Contract Header")->pszText, "Contract {CONTRACT_ID}\n");
  EXPECT_NE(m_contract.FindPlate("Data Screen"), nullptr);
  // The three plates are the ones looked up just above; Contract Header counts once although the
  // sample defines it twice.
  EXPECT_EQ(m_contract.m_Plates.GetCount(), 3);
}

}  // namespace
