/*
 * Runs the report driver over a small contract and compares the bytes that reach an in-memory
 * spooler, page breaks and padding included. A run goes from StartReport through calls of
 * PrintReportPage to EndReport; asking for a page past the end lays out the whole report and
 * leaves the page total in SpoolGetPageCount. The report context and the spooler are shared by the
 * whole program, so a test opens its spool before it starts a report, and a report left open has
 * to be ended before its contract goes away.
 */
#include "report/templates/report_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "contract/checks/check_value.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/templates/report_context.h"
#include "report/templates/report_walk.h"
#include "report/templates/template_error.h"
#include "report/templates/tests/report_fixture.h"

namespace tmpl {
namespace {

// Holds the sample contract with one short template for each section, so the line counts in the
// expected pages can be added up by hand.
class ReportDriverTest : public ::testing::Test {
 protected:
  ReportDriverTest() {
    FillSampleContract(m_contract);
    CWinMeta& layer = *m_contract.m_pWinMeta;
    // The rows are stored as Acme, Bolt, Crane. Leaving the one at index 1 without the flag is
    // what makes the back page report entry #2.
    SetFlag(&layer.m_Rows.GetAt(0)->m_wFlags, kSubComplete, 1);  // Acme
    SetFlag(&layer.m_Rows.GetAt(2)->m_wFlags, kSubComplete, 1);  // Crane; Bolt stays incomplete
    // Header and footer take one line each, so a page of n lines has n - 2 for the body. The whole
    // walk of the sample contract prints 15 body lines.
    const std::pair<const char*, const char*> sections[] = {
        {"Report Header", "{PAGE_NUMBER,FORMAT=%u}. {CONTRACT_ID,SIZE=0}\n"},
        {"Report Footer", "{DROP}-- end of page {PAGE_NUMBER,FORMAT=%u} --\n"},
        {"Report Sub List Start", "Subcontractors\n"},
        {"Report Sub Start", "{SubName}\n"},
        {"Report SubItem List Header", "  Items:\n"},
        {"Report SubItem", "  {SUBITEM_LINE_NUMBER} {SUBITEM_QUANTITY,SIZE=8}\n"},
        {"Report SubItem List Footer", "  ({SUB_CHILDSUBCOUNT} children)\n"},
        {"Report Sub No Items", "  no items\n"},
        {"Report Sub End", "  --\n"},
        {"Report Sub List End", "End of list\n"},
        {"Report Back", "BACK {CHECK}\n{BID_ERROR,REPEAT}\n"},
    };
    for (const auto& [pszName, pszText] : sections) m_contract.AddPlate(pszName, pszText);
  }
  // The destructor body runs before m_contract is destroyed, so EndReport can still reach the
  // sections whose compiled form it releases.
  ~ReportDriverTest() override { EndReport(); }

  // Prints every page of the report as the editor does: count the pages, then print each.
  std::string PrintReport(int nLines, std::int32_t nReport = kStandardReport) {
    SpoolToMemory spool(100, nLines);
    StartReport(&m_contract, nReport, nullptr);
    // Page 1000 lies past the end, so nothing is sent and the result is false, but the run goes
    // through the whole report and the page count is then final.
    EXPECT_FALSE(PrintReportPage(1000));
    m_nPages = SpoolGetPageCount();
    for (int nPage = 1; nPage <= m_nPages; ++nPage) EXPECT_TRUE(PrintReportPage(nPage)) << nPage;
    return spool.Text();
  }

  CContract m_contract;
  int m_nPages = 0;
};

constexpr char kBidError[] = "Subcontractor Error: Subcontractor Entry #2 is incomplete or contains item errors";

TEST_F(ReportDriverTest, StandardReportPagesCarryHeaderWalkAndFooter) {
  char szCheck[16];
  std::snprintf(szCheck, sizeof szCheck, "%08X", CalcCheckValue(m_contract));
  const std::string strPrinted = PrintReport(12);
  EXPECT_EQ(m_nPages, 3);
  EXPECT_EQ(strPrinted,
            // Crane's end does not fit above the footer and goes to the next page.
            "1. C123\n"
            "Subcontractors\n"
            "Acme\n"
            "  Items:\n"
            "  0010    1.000\n"
            "  0030   10.000\n"
            "  (1 children)\n"
            "  --\n"
            "Crane\n"
            "  Items:\n"
            "  (0 children)\n"
            "-- end of page 1 --\f"
            "2. C123\n"
            "  --\n"
            "Bolt\n"
            "  no items\n"
            "  --\n"
            "End of list\n"
            "\n\n\n\n\n"
            "-- end of page 2 --\f"
            "BACK " + std::string(szCheck) + "\n" + kBidError + "\n\f");
  // Printing leaves the template text as it was and keeps the compiled form on the plate until
  // EndReport drops it.
  EXPECT_STREQ(m_contract.FindPlate("Report Header")->pszText, "{PAGE_NUMBER,FORMAT=%u}. {CONTRACT_ID,SIZE=0}\n");
  EXPECT_NE(m_contract.FindPlate("Report Header")->GetCompiled(), nullptr);
  EndReport();
  EXPECT_EQ(m_contract.FindPlate("Report Header")->GetCompiled(), nullptr);
}

// Header, 15 body lines and footer use 17 of the 20 lines. The back would fit into the three that
// are left, but it still gets a page of its own.
TEST_F(ReportDriverTest, ABodyThatFitsOnOnePageIsFollowedByTheBackOnTheNext) {
  const std::string strPrinted = PrintReport(20);
  EXPECT_EQ(m_nPages, 2);
  EXPECT_EQ(strPrinted.substr(0, strPrinted.find('\f') + 1),
            "1. C123\nSubcontractors\nAcme\n  Items:\n  0010    1.000\n  0030   10.000\n  (1 children)\n  --\n"
            "Crane\n  Items:\n  (0 children)\n  --\nBolt\n  no items\n  --\nEnd of list\n\n\n\n"
            "-- end of page 1 --\f");
  EXPECT_EQ(strPrinted.substr(strPrinted.find('\f') + 1, 5), "BACK ");
}

TEST_F(ReportDriverTest, BodyPagesAreNumberedFromOneAfterAFrontPage) {
  m_contract.AddPlate("Report Front", "FRONT\n");
  const std::string strPrinted = PrintReport(20);
  // The front page, one body page and the back. The front page counts toward this total but not
  // toward PAGE_NUMBER, so the second sheet prints as page 1.
  EXPECT_EQ(m_nPages, 3);
  EXPECT_EQ(strPrinted.substr(0, 15), "FRONT\n\f1. C123\n");
  EXPECT_NE(strPrinted.find("-- end of page 1 --\f"), std::string::npos);
}

TEST_F(ReportDriverTest, SubItemsThatRunPastTheFooterContinueAfterTheNextHeader) {
  // Seven lines leave five for the body, which breaks Acme's list after 0020. The new item is
  // stored last but printed between 0010 and 0030, and the "Items:" heading is not repeated on
  // page 2.
  AddSubItem(*m_contract.m_pWinMeta->m_Rows.GetAt(0), "0020", 500);
  const std::string strPrinted = PrintReport(7);
  EXPECT_EQ(strPrinted.substr(0, strPrinted.find("-- end of page 2 --\f") + 20),
            "1. C123\nSubcontractors\nAcme\n  Items:\n  0010    1.000\n  0020  500.000\n-- end of page 1 --\f"
            "2. C123\n  0030   10.000\n  (1 children)\n  --\nCrane\n  Items:\n-- end of page 2 --\f");
}

TEST_F(ReportDriverTest, EachSubcontractorCanStartANewPage) {
  // With this value the list start, each of the three rows and the back get separate pages, which
  // makes five. The list end does not break the page and stays below Bolt.
  m_contract.wPrintFlags = 1;
  const std::string strPrinted = PrintReport(12);
  EXPECT_EQ(m_nPages, 5);
  EXPECT_EQ(strPrinted.substr(0, strPrinted.find("BACK")),
            // The list start is content, even were it empty: the first subcontractor goes on.
            "1. C123\nSubcontractors\n\n\n\n\n\n\n\n\n\n-- end of page 1 --\f"
            "2. C123\nAcme\n  Items:\n  0010    1.000\n  0030   10.000\n  (1 children)\n  --\n\n\n\n\n"
            "-- end of page 2 --\f"
            "3. C123\nCrane\n  Items:\n  (0 children)\n  --\n\n\n\n\n\n\n-- end of page 3 --\f"
            "4. C123\nBolt\n  no items\n  --\nEnd of list\n\n\n\n\n\n\n-- end of page 4 --\f");
}

TEST_F(ReportDriverTest, ASectionTallerThanAPageIsPrintedAloneAndThenTheFooter) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  AddPrimeColumns(*contract.m_pWinMeta);
  // Clearing the flag sends the walk to the "Report Sub No Items" section, which holds the tall
  // text.
  SetFlag(&AddSub(*contract.m_pWinMeta, 1, "Solo")->m_wFlags, kSubUsesSubItems, 0);
  contract.AddPlate("Report Header", "H{PAGE_NUMBER,FORMAT=%u}\n");
  contract.AddPlate("Report Footer", "{DROP}F\n");
  contract.AddPlate("Report Sub Start", "{SubName}\n");
  contract.AddPlate("Report Sub No Items", "n1\nn2\nn3\nn4\nn5\nn6\nn7\nn8\n");
  // Six lines leave four for the body, and the section has eight. It does not fit below "Solo", so
  // it starts on page 2 under the header and runs through the footer's place to n5. Page 3 goes on
  // with n6 without a header, is padded and ends with the footer. Page 4 shows that the layout
  // returns to normal.
  SpoolToMemory spool(20, 6);
  StartReport(&contract, kStandardReport, nullptr);
  // No counting run comes first here: the loop ends at the first page number for which nothing is
  // printed.
  for (int nPage = 1; PrintReportPage(nPage); ++nPage) {}
  EXPECT_EQ(SpoolGetPageCount(), 4);
  EXPECT_EQ(spool.Text(),
            "H1\nSolo\n\n\n\nF\f"
            "H2\nn1\nn2\nn3\nn4\nn5\f"
            "n6\nn7\nn8\n\n\nF\f"
            "H4\n\n\n\n\nF\f");
  // This contract is local and dies before the fixture's destructor runs, so the report has to be
  // ended here.
  EndReport();
}

TEST_F(ReportDriverTest, PagesPrintedFromTheCountingRunMatchRunsOfTheirOwn) {
  // After the count every page is sent from the counting run; a run started afresh for one page
  // must send the same bytes and leave the same page count, whatever the page length, with a
  // front page, a section taller than a page, or each subcontractor on a page of its own.
  AddSubItem(*m_contract.m_pWinMeta->m_Rows.GetAt(0), "0020", 500);
  m_contract.AddPlate("Report Front", "FRONT\n");
  m_contract.AddPlate("Report Sub No Items", "n1\nn2\nn3\nn4\nn5\nn6\nn7\nn8\n");
  // The first run's check fills the computed cells, which the check value covers: settle them.
  StartReport(&m_contract, kStandardReport, nullptr);
  EndReport();
  for (const std::uint16_t wPrintFlags : {0, 1}) {
    m_contract.wPrintFlags = wPrintFlags;
    // The range covers both cases of the eight-line section: 5 lines leave three for the body, so
    // it cannot fit on a page, while 10 lines or more leave at least eight.
    for (int nLines = 5; nLines <= 16; ++nLines) {
      SpoolToMemory kept(100, nLines);
      StartReport(&m_contract, kStandardReport, nullptr);
      PrintReportPage(1000);
      const int nPages = SpoolGetPageCount();
      // The output is copied out page by page because the second loop opens the one spooler on
      // other streams.
      std::vector<std::pair<std::string, int>> fromKept;
      // Goes one past the last page, so that a request beyond the end is compared as well.
      for (int nPage = 1; nPage <= nPages + 1; ++nPage) {
        // Text() flushes an open page first, so the size marks where the output of the next page
        // begins.
        const std::size_t nBefore = kept.Text().size();
        PrintReportPage(nPage);
        fromKept.emplace_back(kept.Text().substr(nBefore), SpoolGetPageCount());
      }
      EndReport();

      for (int nPage = 1; nPage <= nPages + 1; ++nPage) {
        SpoolToMemory alone(100, nLines);
        StartReport(&m_contract, kStandardReport, nullptr);
        PrintReportPage(nPage);
        const auto& [strKept, nKeptCount] = fromKept[static_cast<std::size_t>(nPage - 1)];
        ASSERT_EQ(strKept, alone.Text()) << "flags " << wPrintFlags << ", " << nLines << " lines, page " << nPage;
        ASSERT_EQ(nKeptCount, SpoolGetPageCount()) << "flags " << wPrintFlags << ", " << nLines << " lines, page " << nPage;
        EndReport();
      }
    }
  }
}

TEST_F(ReportDriverTest, KeptPagesAreLaidOutAgainForAnotherPageSize) {
  SpoolToMemory spool(100, 12);
  StartReport(&m_contract, kStandardReport, nullptr);
  PrintReportPage(1000);
  EXPECT_EQ(SpoolGetPageCount(), 3);
  // Changes the page length in the middle of a run. The pages laid out for 12 lines no longer
  // hold: at 20 lines the body fits on one page, the total drops from 3 to 2, and page 2 is now
  // the back instead of the rest of the body.
  SpoolGetState()->m_nLines = 20;
  EXPECT_FALSE(PrintReportPage(1000));
  EXPECT_EQ(SpoolGetPageCount(), 2);
  EXPECT_TRUE(PrintReportPage(2));
  EXPECT_EQ(spool.Text().substr(0, 5), "BACK ");
}

TEST_F(ReportDriverTest, PrintingOnePageSendsOnlyThatPage) {
  SpoolToMemory spool(100, 12);
  StartReport(&m_contract, kStandardReport, nullptr);
  // Page 2 is asked for first, without a counting run. The later request for page 4 fails but
  // completes the count, and neither call adds bytes of another page.
  EXPECT_TRUE(PrintReportPage(2));
  EXPECT_FALSE(PrintReportPage(4));
  EXPECT_EQ(SpoolGetPageCount(), 3);
  EXPECT_EQ(spool.Text(), "2. C123\n  --\nBolt\n  no items\n  --\nEnd of list\n\n\n\n\n\n-- end of page 2 --\f");
}

TEST_F(ReportDriverTest, OtherReportsPrintTheSectionTheirEntryNames) {
  // The report number passed to PrintReport is the index of this entry, and its pszPlateName
  // selects the section. Such a report prints without the header, footer and padding of the
  // standard one.
  COtherRpt* pReport = m_contract.m_OtherReports.AddNew(-1);
  pReport->pszPlateName = strdup("Summary");
  m_contract.AddPlate("Summary", "Summary of {CONTRACT_ID,SIZE=0}\n[{SubName}][{SUB_CHILDSUBCOUNT}]\n");
  EXPECT_EQ(PrintReport(12, 0), "Summary of C123\n[][1]\n\f");
  EXPECT_EQ(m_nPages, 1);

  // With the named section gone there is no page to print, so the request returns false instead of
  // raising an error.
  m_contract.RemovePlate("Summary");
  SpoolToMemory spool(100, 12);
  StartReport(&m_contract, 0, nullptr);
  EXPECT_FALSE(PrintReportPage(1));
  EXPECT_EQ(spool.Text(), "");
}

TEST_F(ReportDriverTest, TheWalkVisitsRowsDepthFirstWithTheirSubItems) {
  CWinMeta& layer = *m_contract.m_pWinMeta;
  AddSub(layer, 4, "Dyer", 2);  // below Bolt, which uses no sub-items
  layer.ResolveParents();
  // A context of its own is enough to step through the walk; neither StartReport nor the spooler
  // takes part.
  ReportContext context;
  context.m_pContract = &m_contract;
  context.m_pWinMeta = &layer;
  std::vector<std::string> walk;
  while (AdvanceReportState(&context)) {
    std::string strStep = ReportSectionName(context.m_nState);
    if (context.m_nState == kReportSubStart) strStep += " " + std::string(layer.m_Rows.GetAt(context.m_nSubIndex)->GetName());
    if (context.m_nState == kReportSubItem) strStep += " " + std::to_string(context.m_nSubItemIndex);
    walk.push_back(strStep);
  }
  // Crane is stored after Bolt but comes first, being a child of Acme. Crane may have sub-items
  // but holds none, so it gets the list header and footer with nothing between. Dyer's own flag is
  // not cleared, yet it gets "No Items" because its parent Bolt uses none.
  const std::vector<std::string> expected = {
      "Report Sub List Start",
      "Report Sub Start Acme", "Report SubItem List Header", "Report SubItem 0", "Report SubItem 1",
      "Report SubItem List Footer", "Report Sub End",
      "Report Sub Start Crane", "Report SubItem List Header", "Report SubItem List Footer", "Report Sub End",
      "Report Sub Start Bolt", "Report Sub No Items", "Report Sub End",
      "Report Sub Start Dyer", "Report Sub No Items", "Report Sub End",
      "Report Sub List End",
  };
  EXPECT_EQ(walk, expected);
  EXPECT_EQ(context.m_nState, kReportWalkEnded);
  EXPECT_FALSE(AdvanceReportState(&context));

  context.m_pWinMeta = nullptr;  // an other report: nothing to walk
  // The state has to be set back by hand, since a walk that has ended stays ended.
  context.m_nState = kReportStart;
  EXPECT_FALSE(AdvanceReportState(&context));
  EXPECT_EQ(context.m_nState, kReportWalkEnded);
}

TEST_F(ReportDriverTest, AContractWithoutRowsPrintsTheListSectionsAndAFooter) {
  m_contract.m_pWinMeta->m_Rows.DeleteAll();
  // An empty back section adds no page, so the output stops after the footer of page 1.
  m_contract.AddPlate("Report Back", "");
  EXPECT_EQ(PrintReport(6), "1. C123\nSubcontractors\nEnd of list\n\n\n-- end of page 1 --\f");
}

TEST_F(ReportDriverTest, StartingAReportEndsTheOneStillOpen) {
  SpoolToMemory spool(100, 12);
  StartReport(&m_contract, kStandardReport, nullptr);
  PrintReportPage(1);
  ASSERT_NE(m_contract.FindPlate("Report Sub Start")->GetCompiled(), nullptr);
  // Nothing is printed in the second run, so a compiled form that is null afterwards was released
  // by ending the first. The footer size is already known at this point, before a page is asked
  // for.
  StartReport(&m_contract, kStandardReport, nullptr);
  EXPECT_EQ(m_contract.FindPlate("Report Sub Start")->GetCompiled(), nullptr);
  EXPECT_EQ(GetReportContext()->m_nFooterSize, 1);
}

TEST_F(ReportDriverTest, TemplateErrorsLeaveTheSpoolerAndCountersAsTheyWere) {
  // SIZE without a value is found when the section is compiled, which happens during
  // PrintReportPage, after StartReport has succeeded.
  m_contract.AddPlate("Report SubItem", "{SUBITEM_QUANTITY,SIZE}\n");
  SpoolToMemory spool(100, 12);
  StartReport(&m_contract, kStandardReport, nullptr);
  try {
    PrintReportPage(1);
    ADD_FAILURE() << "no error";
  } catch (const TemplateError& error) {
    EXPECT_STREQ(error.what(), "Field Option SIZE requires value for field SUBITEM_QUANTITY in template [Report SubItem]");
  }
  // A measuring bit left set by the error would carry over to whatever uses the spooler next.
  EXPECT_EQ(SpoolGetState()->m_wFlags & kSpoolMeasure, 0);
  EXPECT_EQ(GetReportContext()->m_pCounters, nullptr);
  // The error ended the run: what it compiled is released.
  EXPECT_EQ(m_contract.FindPlate("Report Header")->GetCompiled(), nullptr);
  EXPECT_EQ(GetReportContext()->m_pPlates, nullptr);
}

// Runs the standard report from a template map that lives on this frame only, until its bad
// "Report SubItem" section raises an error that unwinds the frame.
[[gnu::noinline]] void PrintFromAMapOnThisFrame(CContract& contract) {
  // The map needs a frame of its own: it is destroyed while the error unwinds, before the caller
  // starts another run, so a pointer kept to it would then lead to dead storage.
  CDataMap<CPlate> plates;
  plates.AddNew("Report Header")->SetText("{PAGE_NUMBER}\n");
  plates.AddNew("Report SubItem")->SetText("{SUBITEM_QUANTITY,SIZE}\n");
  // The contract's own "Report SubItem" is well formed, so the error also shows that the sections
  // are taken from the map passed here.
  StartReport(&contract, kStandardReport, &plates);
  PrintReportPage(1);
}

TEST_F(ReportDriverTest, ARunEndedByAnErrorLeavesNothingForTheNextRunToRead) {
  SpoolToMemory spool(100, 12);
  EXPECT_THROW(PrintFromAMapOnThisFrame(m_contract), TemplateError);
  // The map is gone with its frame; a new run and its end must not reach for it.
  StartReport(&m_contract, kStandardReport, nullptr);
  EXPECT_TRUE(PrintReportPage(1));
  EndReport();
  EXPECT_EQ(m_contract.FindPlate("Report Header")->GetCompiled(), nullptr);
}

TEST_F(ReportDriverTest, MeasuringTheFooterCountsItsLines) {
  SpoolToMemory spool(100, 12);
  StartReport(&m_contract, kStandardReport, nullptr);
  m_contract.AddPlate("Tall", "{DROP}a\nb\n\f");
  // Two newlines, and the form feed with the line end that the last line gets.
  EXPECT_EQ(MeasureReportFooter("Tall"), 4);
  // The measured size is also stored in the context, where it replaces the 1 of the report's own
  // footer.
  EXPECT_EQ(GetReportContext()->m_nFooterSize, 4);
  EXPECT_EQ(SpoolGetState()->m_wFlags & kSpoolMeasure, 0);
  EXPECT_EQ(spool.Text(), "");
}

}  // namespace
}  // namespace tmpl
