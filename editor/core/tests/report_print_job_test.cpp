// The standard report's print job over a recording print device, and the steps before printing.
#include "editor/core/print_commands.h"
#include "editor/core/report_print_job.h"

#include "contract/checks/error_list.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"
#include "editor/core/command_ids.h"
#include "editor/core/scripted_ui_services.h"
#include "report/spooler/spooler.h"
#include "report/templates/report_context.h"
#include "report/templates/report_driver.h"
#include "report/templates/template_error.h"
#include "testsupport/rich_contract.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace editor;

// Writes down every call it gets; a call can be made to fail or to raise a template error.
class RecordingDevice : public PrintDevice {
 public:
  // The attempt is written down even when it is to fail, so a test can tell a refused job from one
  // that was not tried.
  bool BeginJob(const char* pszDocName) override { return Record(std::string("job ") + pszDocName, m_bJobStarts); }
  bool BeginPage() override {
    // The exception comes before the recording, so a page that raises leaves no "page" event.
    if (m_bPageRaises) throw TemplateError("Error: a page failed");
    return Record("page", true);
  }
  bool PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) override {
    // The grid is stored alongside the event, one for each line sent, whether or not the line then
    // fails.
    m_grids.push_back(grid);
    return Record(std::to_string(iLine) + ":" + std::string(text), m_bLinesPrint);
  }
  bool EndPage() override { return Record("end page", true); }
  bool EndJob() override { return Record("end job", true); }
  // Returns the font that was selected before, which lets the caller put it back when the job is
  // done.
  PrintFont SelectFont(const PrintFont& font) override {
    m_events.push_back("font " + font.strFace);
    return std::exchange(m_font, font);
  }

  bool m_bJobStarts = true;
  bool m_bLinesPrint = true;
  bool m_bPageRaises = false;
  std::vector<std::string> m_events;
  std::vector<PrintGrid> m_grids;

 private:
  bool Record(std::string event, bool bResult) {
    m_events.push_back(std::move(event));
    return bResult;
  }
  PrintFont m_font{"Device Default", 100, 60, 400, false};
};

// The print dialog answers with the scripted request, or cancels.
class ScriptedHost : public PrintJobHost {
 public:
  // The count and the proposed request are noted before the answer overwrites the request. On
  // cancel the request is left as it came.
  bool ChoosePrint(int nPages, PrintRequest& request) override {
    m_offered.push_back(nPages);
    m_offeredRequest = request;
    // Runs between counting and printing, so a test can look at the state of that moment.
    if (m_onChoose) m_onChoose();
    if (!m_bConfirm) return false;
    request = m_request;
    return true;
  }
  PrintDevice* Device(const PrintRequest& request) override {
    m_deviceRequests.push_back(request);
    // A null pointer plays the part of a printer that cannot be opened.
    return m_bHasDevice ? &m_device : nullptr;
  }
  void DiscardOutput() override { ++m_nDiscards; }

  bool m_bConfirm = true;
  bool m_bHasDevice = true;
  PrintRequest m_request;
  std::function<void()> m_onChoose;
  RecordingDevice m_device;
  std::vector<int> m_offered;
  PrintRequest m_offeredRequest;
  std::vector<PrintRequest> m_deviceRequests;
  int m_nDiscards = 0;
};

// A front section of nPages pages, page n reading "page n".
std::string PagesText(int nPages) {
  std::string text;
  // A form feed stands between pages, with none before the first or after the last: two pages read
  // "page 1", line end, form feed, "page 2", line end. One too many would add a page to the count.
  for (int n = 1; n <= nPages; ++n) text += (n > 1 ? "\f" : "") + ("page " + std::to_string(n)) + "\n";
  return text;
}

class ReportPrintJobTest : public ::testing::Test {
 protected:
  void UsePages(int nPages) { m_contract.AddPlate("Report Front", PagesText(nPages).c_str()); }
  PrintResult Print() { return PrintStandardReport(m_contract, m_host, m_ui); }
  // The run is over: its compiled sections are released and the spooler no longer has a page.
  void ExpectRunEnded() {
    EXPECT_FALSE(GetReportContext()->m_bOpen);
    // Checks each section of the contract and not just the front, since others such as the header
    // are compiled as well.
    for (const auto& entry : m_contract.m_Plates) EXPECT_EQ(entry.value->GetCompiled(), nullptr) << entry.key;
    EXPECT_EQ(SpoolGetState()->m_pDevice, nullptr);
    EXPECT_FALSE(SpoolGetState()->m_bPageOpen);
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : m_ui.Messages()) texts.push_back(shown.text);
    return texts;
  }
  PrintRequest Request(int nFrom, int nTo, int nCopies = 1, bool bCollate = true) {
    PrintRequest request;
    request.nFromPage = nFrom;
    request.nToPage = nTo;
    request.nCopies = nCopies;
    request.bCollate = bCollate;
    return request;
  }

  CContract m_contract;
  ScriptedHost m_host;
  ScriptedUiServices m_ui;
};

TEST_F(ReportPrintJobTest, TheChosenRangeIsPrintedInOneJobWithAPageEach) {
  UsePages(5);
  m_host.m_request = Request(2, 4);
  EXPECT_EQ(Print(), PrintResult::Printed);
  // The number of pages is known before the dialog opens, because the report has already been run
  // once to count them. The dialog is then offered the full range, 1 to 5.
  EXPECT_EQ(m_host.m_offered, std::vector<int>{5});
  EXPECT_EQ(m_host.m_offeredRequest.nFromPage, 1);
  EXPECT_EQ(m_host.m_offeredRequest.nToPage, 5);
  // The report font is selected once after the job starts, and the device's own font is put back
  // before the job ends. Pages 1 and 5 leave no trace, not even an empty page.
  const std::vector<std::string> expected = {
      "job Tessaly", "font Courier New",
      "page", "0:page 2", "end page",
      "page", "0:page 3", "end page",
      "page", "0:page 4", "end page",
      "font Device Default", "end job"};
  EXPECT_EQ(m_host.m_device.m_events, expected);
  // Stops the test if no line was printed, as reading the first grid would then be undefined.
  ASSERT_FALSE(m_host.m_device.m_grids.empty());
  const PrintGrid& grid = m_host.m_device.m_grids[0];
  EXPECT_EQ(grid.nColumns, 80);
  EXPECT_EQ(grid.nLines, 60);
  EXPECT_EQ(grid.nCharWidth, 134);
  EXPECT_EQ(grid.nLineHeight, 240);
  EXPECT_TRUE(m_ui.Messages().empty());
  ExpectRunEnded();
}

TEST_F(ReportPrintJobTest, CopiesComeWholeWhenCollatedAndPageByPageOtherwise) {
  UsePages(3);
  const struct {
    bool bCollate;
    std::vector<std::string> pages;
  } cases[] = {
      {true, {"0:page 1", "0:page 2", "0:page 1", "0:page 2"}},
      {false, {"0:page 1", "0:page 1", "0:page 2", "0:page 2"}},
  };
  for (const auto& test : cases) {
    // The same device serves both cases, so the events of the first must go before the second run.
    m_host.m_device.m_events.clear();
    // Asks for two copies of pages 1 and 2 out of three, so each case prints four pages.
    m_host.m_request = Request(1, 2, 2, test.bCollate);
    EXPECT_EQ(Print(), PrintResult::Printed);
    std::vector<std::string> lines;
    int nJobs = 0;
    for (const std::string& event : m_host.m_device.m_events) {
      // Searching backwards from position 0 tests whether the text starts with "0:". That is the
      // first line of a page, so each page adds one entry.
      if (event.rfind("0:", 0) == 0) lines.push_back(event);
      if (event == "job Tessaly") ++nJobs;
    }
    EXPECT_EQ(lines, test.pages) << test.bCollate;
    // Copies are repeated inside one job rather than sent as a job each.
    EXPECT_EQ(nJobs, 1);
  }
}

TEST_F(ReportPrintJobTest, AReportLongerThanAThousandPagesIsCountedAndPrintedToItsEnd) {
  UsePages(1205);
  m_host.m_request = Request(1203, 1300);  // beyond the last page: up to the last
  EXPECT_EQ(Print(), PrintResult::Printed);
  // The count must reach the true end; a limit of a thousand pages would offer too few and cut off
  // the range asked for.
  EXPECT_EQ(m_host.m_offered, std::vector<int>{1205});
  std::vector<std::string> lines;
  for (const std::string& event : m_host.m_device.m_events) {
    if (event.rfind("0:", 0) == 0) lines.push_back(event);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"0:page 1203", "0:page 1204", "0:page 1205"}));
}

TEST_F(ReportPrintJobTest, TheCountSendsNothingToAnyDevice) {
  UsePages(2);
  // The hook runs after the counting pass, so an event at this point would mean that counting had
  // reached the printer.
  m_host.m_onChoose = [this] { EXPECT_TRUE(m_host.m_device.m_events.empty()); };
  m_host.m_request = Request(1, 2);
  EXPECT_EQ(Print(), PrintResult::Printed);
}

TEST_F(ReportPrintJobTest, LandscapeIsPrintedInPortraitAfterTheMessage) {
  UsePages(1);
  m_host.m_request = Request(1, 1);
  m_host.m_request.bLandscape = true;
  EXPECT_EQ(Print(), PrintResult::Printed);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, "This report cannot be printed in landscape mode");
  EXPECT_EQ(m_ui.Messages()[0].icon, MessageIcon::None);
  ASSERT_EQ(m_host.m_deviceRequests.size(), 1u);
  // The request is changed before the device is asked for, so the device is opened in portrait
  // from the start.
  EXPECT_FALSE(m_host.m_deviceRequests[0].bLandscape);
}

TEST_F(ReportPrintJobTest, ACancelledDialogEndsTheRunQuietly) {
  UsePages(2);
  m_host.m_bConfirm = false;
  // The counting run has already compiled the sections by the time the user cancels, so this way
  // out has to release them too.
  EXPECT_EQ(Print(), PrintResult::Cancelled);
  EXPECT_TRUE(m_host.m_device.m_events.empty());
  EXPECT_TRUE(m_ui.Messages().empty());
  ExpectRunEnded();
}

TEST_F(ReportPrintJobTest, ATemplateErrorIsShownAndEndsTheRun) {
  m_contract.AddPlate("Report Header", "{PAGE_NUMBER}\n");
  m_contract.AddPlate("Report Front", "{SUBITEM_QUANTITY,SIZE}\n");
  EXPECT_EQ(Print(), PrintResult::Failed);
  // The error arises while the pages are being counted. The dialog is therefore not reached, and
  // there is no output to discard.
  EXPECT_TRUE(m_host.m_offered.empty());
  EXPECT_TRUE(m_host.m_device.m_events.empty());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                "Field Option SIZE requires value for field SUBITEM_QUANTITY in template [Report Front]"});
  EXPECT_EQ(m_host.m_nDiscards, 0);
  ExpectRunEnded();
  EXPECT_NE(m_contract.FindPlate("Report Front"), nullptr);  // the document keeps its sections
}

TEST_F(ReportPrintJobTest, AnErrorWhilePagesPrintDiscardsWhatWasOutput) {
  UsePages(2);
  m_host.m_request = Request(1, 2);
  // Counting does not touch the device, so the exception comes only when the first page is begun,
  // with the job already open. This is what calls for the discard.
  m_host.m_device.m_bPageRaises = true;
  EXPECT_EQ(Print(), PrintResult::Failed);
  EXPECT_EQ(m_host.m_nDiscards, 1);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error: a page failed"});
  ExpectRunEnded();
}

TEST_F(ReportPrintJobTest, ADeviceThatDoesNotStartIsReportedAndNothingIsPrinted) {
  UsePages(2);
  m_host.m_request = Request(1, 2);
  // A missing device and a device that refuses the job end in the same message. The flag set below
  // has no effect in the first round, where there is no device to ask.
  for (const bool bHasDevice : {false, true}) {
    // A fresh object empties the messages of the round before, so each round must show exactly
    // one.
    m_ui = ScriptedUiServices();
    m_host.m_bHasDevice = bHasDevice;
    m_host.m_device.m_bJobStarts = false;
    m_host.m_device.m_events.clear();
    EXPECT_EQ(Print(), PrintResult::Failed);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kPrintStartFailedText});
    // A job that did not start is not ended either: the refused attempt stays the only event.
    EXPECT_EQ(m_host.m_device.m_events, bHasDevice ? std::vector<std::string>{"job Tessaly"} : std::vector<std::string>{});
    ExpectRunEnded();
  }
}

TEST_F(ReportPrintJobTest, AnOutputFailureIsReportedNotShownAsSuccess) {
  UsePages(2);
  m_host.m_request = Request(1, 2);
  m_host.m_device.m_bLinesPrint = false;
  EXPECT_EQ(Print(), PrintResult::Failed);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kPrintOutputFailedText});
  // A line that fails does not leave the job open. It is still ended, and the failure is told by
  // the result and the message.
  EXPECT_EQ(m_host.m_device.m_events.back(), "end job");
  ExpectRunEnded();
}

// The print commands on an opened contract.
class PrintCommandsTest : public ::testing::Test {
 protected:
  // One object fills both roles, the frame's and the document views', and ignores what it is told.
  // It is passed to the session twice for that reason.
  class NoFrame : public FrameSink, public DocumentViews {
   public:
    void ShowLoading(bool) override {}
    void ShowContractTotal(const std::string&) override {}
    void DocumentChanged() override {}
    void ClearViews() override {}
    void DestroyParkedPane() override {}
    void InitialUpdate() override {}
  };
  // Stands for a field being edited that accepts or refuses its text, and counts how often it was
  // asked.
  class Field : public PendingEdit {
   public:
    bool CommitPendingEdit() override {
      ++m_nCommits;
      return m_bAccepts;
    }
    bool m_bAccepts = true;
    int m_nCommits = 0;
  };

  void SetUp() override {
    // The contract is written to a file and opened from there, so the session holds a document
    // with a path, as after a real open.
    CContract contract;
    FillRichContract(contract);  // its third row is incomplete: the check has one message
    ASSERT_EQ(WriteCon(contract, m_strPath.c_str()), kConOk);
    ASSERT_EQ(m_session.OpenContract(m_strPath), OpenResult::Opened);
    m_session.SetPendingEdit(&m_field);
    // Added to the opened document and not to the local contract, which the session does not hold.
    // It makes the report one page long, matching the range end set below.
    m_session.Document().Contract()->AddPlate("Report Front", "front\n");
    m_host.m_request.nToPage = 1;
  }
  // The check's error list is not part of the fixture and would otherwise outlive the test.
  void TearDown() override { FreeErrorList(); }

  TempFolder m_folder;
  // Members are built in the order they are declared. The path needs the folder before it, and the
  // session and the commands take references to the objects above them, so moving a line here can
  // bind something not yet built.
  std::string m_strPath = m_folder / "C-100.con";
  ScriptedUiServices m_ui;
  NoFrame m_frame;
  RecentFiles m_recent;
  AppSettings m_settings;
  Field m_field;
  EditorSession m_session{m_ui, m_frame, m_frame, m_recent, m_settings};
  ScriptedHost m_host;
  int m_nPreviews = 0;
  PrintCommands m_commands{m_session, m_settings, m_ui, m_host, [this](CContract&) { ++m_nPreviews; }};
};

TEST_F(PrintCommandsTest, PrintCommitsSavesAndChecksBeforeItPrints) {
  m_session.Document().SetPathName("");  // unsaved: the save asks for a name
  const std::string strNamed = m_folder / "named.con";
  m_ui.QueueFile(strNamed);
  // The dialog opens after the preparing steps and before any page is printed, so checks made here
  // prove the order and not just that the steps took place. The commit count has only a lower
  // bound, because more than one step may commit the field.
  m_host.m_onChoose = [&] {
    EXPECT_GE(m_field.m_nCommits, 1);
    EXPECT_EQ(m_session.Document().PathName(), strNamed);
    EXPECT_EQ(m_ui.ErrorLists().size(), 1u);
  };
  EXPECT_TRUE(m_commands.HandlesCommand(kCmdFilePrint));
  EXPECT_TRUE(m_commands.OnCommand(kCmdFilePrint));
  EXPECT_EQ(m_host.m_offered, std::vector<int>{1});
  // One page of one line gives seven events: job, font, page, line, end page, font back, end job.
  EXPECT_EQ(m_host.m_device.m_events.size(), 7u);
  EXPECT_EQ(m_nPreviews, 0);
}

TEST_F(PrintCommandsTest, TheSettingsTurnTheStepsOffAndARefusedFieldStopsThePrint) {
  m_settings.bPrintSave = false;
  m_settings.bPrintCheck = false;
  // A save would take this answer and name the document. The path that stays empty below shows
  // that no save was made.
  m_ui.QueueFile(m_folder / "never.con");
  m_session.Document().SetPathName("");
  m_commands.OnFilePrint();
  EXPECT_EQ(m_host.m_offered.size(), 1u);
  EXPECT_TRUE(m_ui.ErrorLists().empty());
  EXPECT_EQ(m_session.Document().PathName(), "");

  // The commit has no setting to turn it off. A refused field stops the command before the dialog,
  // so the number of dialogs stays at one.
  m_field.m_bAccepts = false;
  m_commands.OnFilePrint();
  EXPECT_EQ(m_host.m_offered.size(), 1u);
}

TEST_F(PrintCommandsTest, PreviewNeitherSavesNorChecks) {
  // Without a path a save would have to ask for a name, so the path still being empty afterwards
  // shows that preview skipped it.
  m_session.Document().SetPathName("");
  EXPECT_TRUE(m_commands.OnCommand(kCmdFilePrintPreview));
  EXPECT_EQ(m_nPreviews, 1);
  EXPECT_TRUE(m_ui.ErrorLists().empty());
  EXPECT_EQ(m_session.Document().PathName(), "");
  // Preview goes through the callback given to the commands and does not open the print dialog.
  EXPECT_TRUE(m_host.m_offered.empty());
}

}  // namespace
