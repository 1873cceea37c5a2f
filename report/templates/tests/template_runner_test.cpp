#include "report/templates/template_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/checks/error_list.h"
#include "contract/records/contract.h"
#include "report/templates/report_context.h"
#include "report/templates/template_error.h"
#include "report/templates/tests/report_fixture.h"

namespace tmpl {
namespace {

// Sections of the sample contract run in a context like the standard report's body: the prime
// layer is walked, row Acme (index 0) and its first sub-item are current.
class TemplateRunnerTest : public ::testing::Test {
 protected:
  TemplateRunnerTest() {
    FillSampleContract(m_contract);
    m_context.m_pContract = &m_contract;
    m_context.m_pWinMeta = m_contract.GetWinMeta();
    m_context.m_pPlates = &m_contract.m_Plates;
    m_context.m_pSpool = SpoolGetState();
  }
  ~TemplateRunnerTest() override {
    // Also after an error: what the sections worked with is gone with them.
    EXPECT_EQ(m_context.m_pCounters, nullptr);
    EXPECT_EQ(m_context.m_sections.m_nDepth, 0);
    FreeErrorList();
  }

  // Runs section "S" holding the text on an 80 x 20 page: what it printed, with the form feed
  // that ends its page.
  std::string Print(const char* pszText) {
    SpoolToMemory spool(80, 20);
    m_contract.AddPlate("S", pszText);
    m_nLineEnds = RunTemplateSection(&m_context, "S");
    return spool.Text();
  }

  void SetCounties(int nCounties) {
    m_contract.m_Counties.DeleteAll();
    for (int i = 1; i <= nCounties; ++i) {
      m_contract.m_Counties.AddNew(-1)->pszCountyName = strdup(("County" + std::to_string(i)).c_str());
    }
  }

  std::string ExpectTemplateError(const char* pszText) {
    try {
      Print(pszText);
    } catch (const TemplateError& error) {
      return error.what();
    }
    ADD_FAILURE() << "no error for " << pszText;
    return "";
  }

  CContract m_contract;
  ReportContext m_context;
  int m_nLineEnds = 0;
};

TEST_F(TemplateRunnerTest, RepeatedLinesPrintOneItemPerPass) {
  m_contract.pszLongDescription = strdup("one two\nthree four five");
  const struct {
    const char* pszText;
    const char* pszPrinted;
    int nLineEnds;
  } cases[] = {
      {"{COUNTY_NAME,REPEAT}\n", "Adams\nBrown\nClark\n\f", 3},
      {"{COUNTY_NAME,REPEAT,MAXLINES=2}\n", "Adams\nBrown\n\f", 2},
      // The fourth pass finds no county: it prints an empty line and ends the repetition.
      {"{COUNTY_NAME,REPEAT,MINLINES=5}\nend\n", "Adams\nBrown\nClark\n\nend\n\f", 5},
      // MINLINES n makes n + 1 passes.
      {"{\"ab\",MINLINES=2}\n", "ab\nab\nab\n\f", 3},
      // -1 leaves the last item for a later line.
      {"{COUNTY_NAME,REPEAT,MAXLINES=-1}\n[{COUNTY_NAME}]\n", "Adams\nBrown\n[Clark]\n\f", 3},
      // Uses of one field share its position; without REPEAT it moves on once per use.
      {"{COUNTY_NAME} {COUNTY_NAME}\n{COUNTY_NAME}\n", "Adams Brown\nClark\n\f", 2},
      // A word-wrapped text: a piece per pass, each padded to the width.
      {"{CONTRACT_DESCRIPTION,SIZE=12,REPEAT}|\n", "one two     |\nthree four  |\nfive        |\n\f", 3},
      // A single value prints at its first use in a run, blanks of its width after that.
      {"[{CONTRACT_ID}][{CONTRACT_ID}][{CONTRACT_ID,INDEX=1}]\n",
       "[C123           ][               ][C123           ]\n\f", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Print(c.pszText), c.pszPrinted) << c.pszText;
    EXPECT_EQ(m_nLineEnds, c.nLineEnds) << c.pszText;
  }
}

TEST_F(TemplateRunnerTest, EveryRunOfASectionStartsWithFreshCounters) {
  SpoolToMemory spool(80, 20);
  m_contract.AddPlate("S", "{COUNTY_NAME}\n");
  RunTemplateSection(&m_context, "S");
  RunTemplateSection(&m_context, "S");
  EXPECT_EQ(spool.Text(), "Adams\nAdams\n\f");
}

TEST_F(TemplateRunnerTest, AnIncludedSectionPrintsInPlaceAndLeavesTheCallersCountersAlone) {
  m_contract.AddPlate("Inner", "<{COUNTY_NAME}>\\");  // joined: no line end of its own
  EXPECT_EQ(Print("{COUNTY_NAME}{[Inner]}{COUNTY_NAME}\n"), "Adams<Adams>Brown\n\f");
  // A missing section prints nothing and is no error.
  EXPECT_EQ(Print("a{[Nowhere]}b\n"), "ab\n\f");
  // The include's lines do not disturb the pass count of the line that includes it.
  EXPECT_EQ(Print("{[Inner]}{\"x\",MINLINES=2}\n"), "<Adams>x\n<Adams>x\n<Adams>x\n\f");
}

TEST_F(TemplateRunnerTest, ConditionsChooseTheBranchAndDoNotMoveLists) {
  const struct {
    const char* pszText;
    const char* pszPrinted;
  } cases[] = {
      // The condition tests the county that the branch then prints.
      {"{COUNTY_NAME ? COUNTY_NAME : \"none\"}{COUNTY_NAME}\n", "AdamsBrown\n\f"},
      {"{#1 > #2}\n", "FALSE\n\f"},
      // Two texts compare as texts: '1' sorts before '9'.
      {"{\"10\" > \"9\"}\n", "FALSE\n\f"},
      {"{#10 > \"9\"}\n", "TRUE\n\f"},
      {"{\"abc\" >= \"ABC\"}{\"abc\" < \"abd\"}\n", "TRUETRUE\n\f"},
      {"{#0 ? \"yes\" : \"no\"}{#\"2-1\" ? \"yes\" : \"no\"}\n", "noyes\n\f"},
      // Missing values give blanks of their width, which count as a text.
      {"{SUBITEM_REMARKS ? \"Y\" : \"N\"}{SUBITEM_SHORT_DESC ? \"Y\" : \"N\"}\n", "YN\n\f"},
      {"{CONTRACT_ID && \"\" ? \"Y\" : \"N\"}{CONTRACT_ID || \"\" ? \"Y\" : \"N\"}\n", "NY\n\f"},
      {"{CONTRACT_ID == \"C1*\" && (#1 = #2 || #3 != #4)}\n", "TRUE\n\f"},
  };
  m_context.m_nSubItemIndex = 5;  // no such sub-item
  for (const auto& c : cases) EXPECT_EQ(Print(c.pszText), c.pszPrinted) << c.pszText;
}

TEST_F(TemplateRunnerTest, EqualityMatchesAWildcardListWithoutRegardToCase) {
  const struct {
    const char* pszName;
    bool bMatches;
  } cases[] = {{"abcdef", true}, {"XYZ", true}, {"xaz", true}, {"ABC", true},
               {"XZ", false},    {"AB", false}, {"", false},   {"xyzz", false}};
  for (const auto& c : cases) {
    std::free(m_contract.pszPrimeName);
    m_contract.pszPrimeName = strdup(c.pszName);
    EXPECT_EQ(Print("{PRIME_NAME == \"ABC*;X?Z\"}{PRIME_NAME != \"ABC*;X?Z\"}\n"),
              c.bMatches ? "TRUEFALSE\n\f" : "FALSETRUE\n\f")
        << c.pszName;
  }
}

TEST_F(TemplateRunnerTest, FieldsFindTheirValuesInTheCurrentRecords) {
  m_contract.dwCheckValue = 0xABC;
  m_contract.m_pWinMeta2 = std::make_unique<CWinMeta>();
  m_contract.m_pWinMeta2->m_Columns.AddNew(-1)->pszName = strdup("MiscNote");
  m_contract.m_pWinMeta2->AddSubcontract(-1, -1)->SetCellText("hello", 0);
  CWinMeta& layer = *m_contract.m_pWinMeta;
  layer.m_Rows.GetAt(1)->SetCellText("$ 1,000.50", kAmountColumn);  // Bolt
  layer.m_Rows.GetAt(2)->SetCellText("250", kAmountColumn);         // Crane, below Acme
  AddSub(layer, 4, "Dyer", 1, "\t$2,000");
  layer.ResolveParents();
  ResetErrorList(true);
  AddError(kSeverityError, 0, 20, "first");
  AddError(kSeverityWarning, 1, 20, "second");
  const struct {
    const char* pszPiece;
    int nRow;
    int nSubItem;
    const char* pszPrinted;
  } cases[] = {
      {"{CONTRACT_ID,SIZE=0}|{CHECK}", 0, 0, "C123|00000ABC"},
      {"{COUNTY_NAME},{COUNTY_NAME,INDEX=3},{COUNTY_NAME}", 0, 0, "Adams,Clark,"},
      {"{BID_ERROR}/{BID_ERROR}/{BID_ERROR}.", 0, 0, "first/second/."},
      {"{SubName}:{SubAmt}|{SUB_USESSUBITEMS}", 1, 0, "Bolt:$ 1,000.50|"},
      {"{MiscNote}", 0, 0, "hello"},
      // The current sub-item follows contract order, not the order the row stores them in.
      {"{SUBITEM_LINE_NUMBER}|{SUBITEM_QUANTITY}|{SUBITEM_NUMBER,SIZE=0}|{SUBITEM_UNIT}|{SUBITEM_SHORT_DESC}", 0, 0,
       "0010|          1.000|201-1|LS  |Clearing"},
      {"{SUBITEM_LINE_NUMBER}|{SUBITEM_QUANTITY,SIZE=0}", 0, 1, "0030|10.000"},
      {"[{SUBITEM_LINE_NUMBER}][{SUBITEM_QUANTITY,SIZE=3}]", 0, 2, "[    ][   ]"},
      // Items and sections of the current sub-item, counted from 1 in contract order.
      {"{ITEM_LINE_NUMBER}/{ITEM_INDEX}/{ITEM_COUNT} {SECTION_NUMBER}/{SECTION_INDEX}/{SECTION_COUNT}", 0, 0,
       "0010/1/3 0001/1/2"},
      {"{ITEM_NUMBER,SIZE=0}/{ITEM_INDEX} {SECTION_DESCRIPTION}/{SECTION_INDEX}", 0, 1, "301-1/3 BRIDGES/2"},
      {"[{ITEM_INDEX}][{ITEM_COUNT}]", 0, 2, "[][3]"},
      // Acme has the child rows Crane and Dyer.
      {"{SUB_ISCHILDSUB}|{SUB_CHILDSUBCOUNT}|{SUB_AMMTSUBBED}", 0, 0, "|2|    2,250.00"},
      {"{SUB_ISCHILDSUB}|{SUB_CHILDSUBCOUNT}|{SUB_AMMTSUBBED,SIZE=0}", 2, 0, "1|0|0.00"},
      {"[{SubName}][{SUB_CHILDSUBCOUNT}][{SUB_AMMTSUBBED,SIZE=1}]", 9, 0, "[][][ ]"},
  };
  for (const auto& c : cases) {
    m_context.m_nSubIndex = c.nRow;
    m_context.m_nSubItemIndex = c.nSubItem;
    EXPECT_EQ(Print((std::string(c.pszPiece) + "\n").c_str()), std::string(c.pszPrinted) + "\n\f") << c.pszPiece;
  }
}

TEST_F(TemplateRunnerTest, TheCurrentSubItemIsFoundAgainForEveryRunOfASection) {
  EXPECT_EQ(Print("{SUBITEM_LINE_NUMBER}{SUBITEM_QUANTITY,SIZE=7}\n"), "0010  1.000\n\f");
  m_contract.m_pWinMeta->m_Rows.GetAt(0)->RemoveSubItem("0010");
  EXPECT_EQ(Print("{SUBITEM_LINE_NUMBER}{SUBITEM_QUANTITY,SIZE=7}\n"), "0030 10.000\n\f");
}

TEST_F(TemplateRunnerTest, OtherReportsHaveNoCurrentLayerButTheChildValuesTakeTheFirstRow) {
  m_context.m_pWinMeta = nullptr;
  EXPECT_EQ(Print("[{SubName}][{SUB_USESSUBITEMS}][{SUBITEM_QUANTITY}][{SUBITEM_LINE_NUMBER}][{SUB_CHILDSUBCOUNT}]\n"),
            "[][][               ][    ][1]\n\f");
  m_contract.m_pWinMeta.reset();
  EXPECT_EQ(Print("[{SUB_ISCHILDSUB}][{SUB_CHILDSUBCOUNT}][{SUB_AMMTSUBBED,SIZE=0}]\n"), "[][0][0.00]\n\f");
}

TEST_F(TemplateRunnerTest, PageNumberAndDropOnAClosedPageCountFromThePageAboutToBegin) {
  SpoolToMemory spool(20, 6);
  m_context.m_nFooterSize = 2;
  m_contract.AddPlate("Full", "1\n2\n3\n4\n5\n6\n");  // fills the page, which is then sent
  m_contract.AddPlate("Drop", "{DROP}footer\nx\n");
  m_contract.AddPlate("Page", "{PAGE_NUMBER}\n");
  RunTemplateSection(&m_context, "Full");
  ASSERT_FALSE(SpoolGetState()->m_bPageOpen);
  RunTemplateSection(&m_context, "Drop");
  ASSERT_FALSE(SpoolGetState()->m_bPageOpen);
  RunTemplateSection(&m_context, "Page");
  EXPECT_EQ(spool.Text(), "1\n2\n3\n4\n5\n6\f\n\n\n\nfooter\nx\f  3\n\f");
}

TEST_F(TemplateRunnerTest, DropFillsThePageDownToTheFooter) {
  SpoolToMemory spool(20, 6);
  m_context.m_nFooterSize = 1;
  m_contract.AddPlate("S", "top\n{DROP}bottom\n");
  EXPECT_EQ(RunTemplateSection(&m_context, "S"), 6);
  EXPECT_EQ(spool.Text(), "top\n\n\n\n\nbottom\f");
  // While measuring a drop counts nothing.
  SpoolSetFlags(kSpoolMeasure, true);
  EXPECT_EQ(RunTemplateSection(&m_context, "S"), 2);
  SpoolSetFlags(kSpoolMeasure, false);
}

TEST_F(TemplateRunnerTest, LongListsPrintInFull) {
  SetCounties(700);
  Print("{COUNTY_NAME,REPEAT}\n");
  EXPECT_EQ(m_nLineEnds, 700);
  ResetErrorList(true);
  for (int i = 1; i <= 600; ++i) AddError(kSeverityError, i, 20, "message %d", i);
  const std::string strPrinted = Print("{BID_ERROR,REPEAT}\n");
  EXPECT_EQ(m_nLineEnds, 600);
  // 30 full pages: the last message ends the last one.
  const std::string strEnd = "message 599\nmessage 600\f";
  EXPECT_EQ(strPrinted.substr(strPrinted.size() - strEnd.size()), strEnd);
}

TEST_F(TemplateRunnerTest, ALineThatStopsMovingOnEndsAsStuck) {
  const char* const texts[] = {
      "{\"x\",MINLINES=600}\n",
      // The same county over and over: it asks for more and never moves on.
      "{COUNTY_NAME,INDEX=1,REPEAT}\n",
      // One field moves on at every use but has nothing more to print.
      "{CONTRACT_ID}{COUNTY_NAME,INDEX=1,REPEAT}\n",
  };
  for (const char* pszText : texts) {
    EXPECT_EQ(ExpectTemplateError(pszText), "Error: Stuck in an endless loop in template: S") << pszText;
  }
  // 499 passes end normally.
  Print("{\"x\",MINLINES=498}\n");
  EXPECT_EQ(m_nLineEnds, 499);
}

TEST_F(TemplateRunnerTest, SectionsThatIncludeThemselvesStopAtTheDepthLimit) {
  m_contract.AddPlate("Ping", "{[Pong]}\n");
  m_contract.AddPlate("Pong", "{[Ping]}\n");
  EXPECT_EQ(ExpectTemplateError("a{[S]}\n"), "Sections included more than 32 deep in template [S]");
  EXPECT_EQ(ExpectTemplateError("{[Ping]}\n"), "Sections included more than 32 deep in template [Pong]");
  // The limit leaves room for a chain of that depth.
  for (int i = 1; i < kMaxIncludeDepth; ++i) {
    m_contract.AddPlate(("L" + std::to_string(i)).c_str(), ("{[L" + std::to_string(i + 1) + "]}\\").c_str());
  }
  m_contract.AddPlate(("L" + std::to_string(kMaxIncludeDepth)).c_str(), "deep\n");
  SpoolToMemory spool(80, 20);
  RunTemplateSection(&m_context, "L1");
  EXPECT_EQ(spool.Text(), "deep\n\f");
}

TEST_F(TemplateRunnerTest, CompileErrorsAreRaisedWithTheirMessage) {
  EXPECT_EQ(ExpectTemplateError("{CONTRACT_ID < LETTING_ID < CALL_ORDER}\n"), "Found end of line where } was expected in template [S]");
}

TEST_F(TemplateRunnerTest, PrintingLeavesTheContractAsItWas) {
  CSubcontract* pAcme = m_contract.m_pWinMeta->m_Rows.GetAt(0);
  pAcme->SetCellText("1,234", kAmountColumn);
  EXPECT_EQ(Print("{SubAmt,ADJUST=@Val*2}|{SubAmt,REPLACE=1x,REMOVE=2}\n"), "2468.00|x,34\n\f");
  EXPECT_STREQ(pAcme->GetAmount(), "1,234");
}

TEST_F(TemplateRunnerTest, ASectionWhoseTextChangesNeverPrintsItsOldForm) {
  SpoolToMemory spool(80, 20);
  CPlate* pPlate = m_contract.AddPlate("S", "{COUNTY_NAME}\n");
  RunTemplateSection(&m_context, "S");
  ASSERT_NE(pPlate->GetCompiled(), nullptr);
  pPlate->SetText("1 {COUNTY_NAME}\n");
  RunTemplateSection(&m_context, "S");
  // Text replaced behind the section's back, at the same length.
  std::free(pPlate->pszText);
  pPlate->pszText = strdup("2 {COUNTY_NAME}\n");
  RunTemplateSection(&m_context, "S");
  EXPECT_EQ(spool.Text(), "Adams\n1 Adams\n2 Adams\n\f");
}

TEST_F(TemplateRunnerTest, ALongSectionRunsLineByLineWithOneSetOfCounters) {
  std::string strText = "{COUNTY_NAME}\n{COUNTY_NAME}\n";
  std::string strExpected = "Adams\nBrown\n";
  for (int i = 0; i < 16; ++i) {
    strText += std::string(69, '-') + "\n";
    strExpected += std::string(69, '-') + "\n";
  }
  strText += "{COUNTY_NAME}";  // the last line gets a line end too
  strExpected += "Clark\n\f";
  ASSERT_GE(strText.size(), kLongSectionText);
  EXPECT_EQ(Print(strText.c_str()), strExpected);
  EXPECT_EQ(m_contract.FindPlate("S")->GetCompiled(), nullptr);
}

TEST_F(TemplateRunnerTest, SectionsAreLookedUpInTheTemplateMapFirst) {
  CDataMap<CPlate> plates;
  plates.AddNew("S")->SetText("map\n");
  m_contract.AddPlate("S", "contract\n");
  m_contract.AddPlate("Only", "stored\n");
  m_context.m_pPlates = &plates;
  SpoolToMemory spool(80, 20);
  RunTemplateSection(&m_context, "S");
  RunTemplateSection(&m_context, "Only");
  EXPECT_EQ(RunTemplateSection(&m_context, "s"), 0);  // names keep their case
  EXPECT_EQ(RunTemplateSection(&m_context, nullptr), 0);
  EXPECT_EQ(RunTemplateSection(nullptr, "S"), 0);
  EXPECT_EQ(spool.Text(), "map\nstored\n\f");
}

}  // namespace
}  // namespace tmpl
