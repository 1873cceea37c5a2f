/*
 * Drives the page spooler through its public functions and checks the exact bytes or device calls
 * that come out, along with the counters in its state. File tests send text to a MemoryStream;
 * printer tests read the log of a RecordingPrintDevice, either handed over directly or opened by
 * the spooler through the print device registry. Spooler and registry are shared by all tests, so
 * the fixture empties the registry around each one and leaves a freshly opened spooler behind.
 * State fields such as the page to print are set after opening, because opening zeroes them, and
 * the last page goes out on close.
 */
#include "report/spooler/spooler.h"

#include "platform/print_device_registry.h"
#include "testsupport/memory_stream.h"
#include "report/spooler/tests/recording_print_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SpoolerTest : public ::testing::Test {
 protected:
  // Devices that the spooler opens log here, so the log outlives them.
  CallLog m_log;

  void SetUp() override { ClearPrintDevices(); }
  // Runs while m_log still exists, which matters because a RecordingPrintDevice writes "Closed"
  // into its log from its destructor. Reopening the spooler here lets go of a device that a test
  // left open, as the trace test does.
  void TearDown() override {
    // A fresh spooler, so nothing points at this test's devices.
    SpoolOpen(kSpoolMeasure, nullptr);
    // Opening the spooler does not switch the trace off (the trace test relies on that), so it has
    // to be reset separately.
    SpoolSetTrace(false);
    ClearPrintDevices();
  }
};

std::string Repeat(const std::string& text, int nTimes) {
  std::string result;
  for (int i = 0; i < nTimes; ++i) result += text;
  return result;
}

// The factory keeps a reference to the log and builds a new recorder for each open. The log must
// therefore outlive both the registration and the device; the fixture's m_log does.
void RegisterRecorder(const std::string& strName, CallLog& log) {
  RegisterPrintDevice(strName, [&log] { return std::make_unique<RecordingPrintDevice>(log); });
}

struct FileCase {
  const char* pszName;
  int32_t nColumns;
  int32_t nLines;
  std::string input;
  std::string expected;
};

}  // namespace

// Compares whole output streams, so page ends are pinned down too. With 3 lines per page,
// "a\nb\nc\nd" fills page 1, whose last line is followed directly by the form feed ("c\f"), while
// the short page 2 ends in "d\n\f". Tab stops are 0-based here: B stands at index 9 after A and 8
// blanks, and C at index 17.
TEST_F(SpoolerTest, FileOutputBytes) {
  const FileCase cases[] = {
      {"tab stops after 0..7 go to 9", 20, 5, "A\tB\tC\n", "A        B       C\n\f"},
      {"tab stop from 8 goes to 17", 20, 5, "12345678\tX", "12345678         X\n\f"},
      {"blank lines kept, trailing blanks and lines cut", 20, 10, "one   \n\n  two \t \n\n\n", "one\n\n  two\n\f"},
      {"full page has no line feed after its last line", 10, 3, "a\nb\nc\nd", "a\nb\nc\fd\n\f"},
      {"form feed on a closed page sends an empty page", 10, 3, "x\f\fy", "x\n\f\fy\n\f"},
      {"page of blanks is a lone form feed", 10, 3, "   \n  ", "\f"},
      {"characters past the line are dropped", 5, 3, "abcdefg\nhi", "abcde\nhi\n\f"},
      {"carriage return goes back to column 0", 10, 3, "abcde\rXY", "XYcde\n\f"},
      {"carriage return starts no page", 10, 3, "a\f\r", "a\n\f"},
      {"line wider than 255 columns", 300, 2, std::string(299, 'x') + "yz", std::string(299, 'x') + "y\n\f"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    MemoryStream stream;
    ASSERT_EQ(SpoolOpenEx(0, stream.File(), c.nColumns, c.nLines), kSpoolOk);
    SpoolPuts(c.input.c_str());
    EXPECT_TRUE(SpoolClose(true));
    EXPECT_EQ(stream.Text(), c.expected);
  }
}

TEST_F(SpoolerTest, DefaultPageIs80By60) {
  MemoryStream stream;
  ASSERT_EQ(SpoolOpen(0, stream.File()), kSpoolOk);
  EXPECT_EQ(SpoolGetState()->m_nColumns, 80);
  EXPECT_EQ(SpoolGetState()->m_nLines, 60);

  // 60 newlines: the 60th flushes the page; the next character begins page 2.
  EXPECT_EQ(SpoolPuts((std::string(81, 'w') + "\n" + Repeat("L\n", 59)).c_str()), 60);
  EXPECT_FALSE(SpoolGetState()->m_bPageOpen);
  EXPECT_EQ(SpoolGetPageCount(), 1);
  // Page 1 holds the w line and 59 L lines, 60 in all. The 81st w falls outside the 80 columns,
  // and the last L is followed by the form feed alone because the page is full.
  EXPECT_EQ(stream.Text(), std::string(80, 'w') + "\n" + Repeat("L\n", 58) + "L\f");

  SpoolPutc('M');
  EXPECT_EQ(SpoolGetPageCount(), 2);
  SpoolClose(true);
  EXPECT_EQ(stream.Text(), std::string(80, 'w') + "\n" + Repeat("L\n", 58) + "L\fM\n\f");
}

// Each step continues from the state the previous one left, so rows cannot be reordered or removed
// alone. After the newline that fills the 3-line page, m_nLine stays at 3 until another page
// begins. The form feed on the closed page then begins page 2 and sends it empty, which gives the
// second "\f" in the final text.
TEST_F(SpoolerTest, CountersAfterEachCall) {
  struct Step {
    const char* pszCall;
    int (*call)();
    int nResult;
    int32_t nPagesBegun, nPageNumber, nLine, nColumn;
    bool bPageOpen;
  };
  const Step steps[] = {
      {"CR on a closed page", [] { return SpoolPutc('\r'); }, 0, 0, 0, 0, 0, false},
      {"first characters", [] { return SpoolPuts("ab"); }, 0, 1, 1, 0, 2, true},
      {"tab", [] { return SpoolPuts("\t"); }, 0, 1, 1, 0, 9, true},
      {"last column and two newlines", [] { return SpoolPuts("c\n\n"); }, 2, 1, 1, 2, 0, true},
      {"newline that fills the page", [] { return SpoolPutc('\n'); }, 1, 1, 1, 3, 0, false},
      {"form feed on a closed page", [] { return SpoolPutc('\f'); }, 1, 2, 2, 0, 0, false},
      {"null text", [] { return SpoolPuts(nullptr); }, 0, 2, 2, 0, 0, false},
      {"empty text", [] { return SpoolPuts(""); }, 0, 2, 2, 0, 0, false},
      {"formatted text", [] { return SpoolPrintf("%d\n", 7); }, 1, 3, 3, 1, 0, true},
      {"reset", [] { return static_cast<int>(SpoolResetCounters() != SpoolGetState()); }, 0, 0, 0, 0, 0, false},
      {"after reset", [] { return SpoolPuts("x"); }, 0, 1, 1, 0, 1, true},
  };
  MemoryStream stream;
  ASSERT_EQ(SpoolOpenEx(0, stream.File(), 10, 3), kSpoolOk);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pszCall);
    EXPECT_EQ(step.call(), step.nResult);
    const SpoolState* pState = SpoolGetState();
    EXPECT_EQ(pState->m_nPagesBegun, step.nPagesBegun);
    EXPECT_EQ(SpoolGetPageCount(), step.nPagesBegun);
    EXPECT_EQ(pState->m_nPageNumber, step.nPageNumber);
    EXPECT_EQ(pState->m_nLine, step.nLine);
    EXPECT_EQ(pState->m_nColumn, step.nColumn);
    EXPECT_EQ(pState->m_bPageOpen, step.bPageOpen);
  }
  SpoolClose(true);
  // The page that was open at the reset is abandoned.
  EXPECT_EQ(stream.Text(), "ab       c\n\f\fx\n\f");
}

// m_nPageNumber is the number a report prints and may be set back in mid-run; m_nPagesBegun is not
// touched by that. After the reset the second page is number 1, while the page count is 2.
TEST_F(SpoolerTest, PageNumberSetBackCountsOnFromOne) {
  MemoryStream stream;
  SpoolOpen(0, stream.File());
  SpoolPuts("front\f");
  SpoolGetState()->m_nPageNumber = 0;
  SpoolPuts("body");
  EXPECT_EQ(SpoolGetState()->m_nPageNumber, 1);
  EXPECT_EQ(SpoolGetPageCount(), 2);
}

// Text put while measuring begins no page, so every counter stays 0 and only the return values
// tell the size: two newlines and a form feed make 3, and the cut-free "x\f\n" makes 2.
TEST_F(SpoolerTest, MeasuringCountsButWritesNothing) {
  MemoryStream stream;
  ASSERT_EQ(SpoolOpen(kSpoolMeasure, stream.File()), kSpoolOk);
  EXPECT_EQ(SpoolPuts("a\nb\n\fc"), 3);
  EXPECT_EQ(SpoolPrintf("%s\f\n", "x"), 2);
  EXPECT_EQ(SpoolGetPageCount(), 0);
  EXPECT_EQ(SpoolGetState()->m_nLine, 0);
  EXPECT_EQ(SpoolGetState()->m_nColumn, 0);
  EXPECT_FALSE(SpoolGetState()->m_bPageOpen);
  EXPECT_TRUE(SpoolClose(true));
  EXPECT_EQ(stream.Text(), "");
}

TEST_F(SpoolerTest, MeasuringInsideAPageLeavesThePageAlone) {
  MemoryStream stream;
  SpoolOpenEx(0, stream.File(), 10, 5);
  SpoolPuts("top\n");
  EXPECT_FALSE(SpoolSetFlags(kSpoolMeasure, true));
  EXPECT_EQ(SpoolPuts("x\ny\n"), 2);
  EXPECT_EQ(SpoolGetState()->m_nLine, 1);
  // Both bits are cleared, but the result is true because one of them, kSpoolMeasure, was set;
  // kSpoolOnePage was not.
  EXPECT_TRUE(SpoolSetFlags(kSpoolMeasure | kSpoolOnePage, false));
  EXPECT_EQ(SpoolGetState()->m_wFlags, 0);
  SpoolPuts("end");
  SpoolClose(true);
  EXPECT_EQ(stream.Text(), "top\nend\n\f");
}

// Pages that are not sent still count: three begin, only the second reaches the file. Without that
// the spooler could not tell which page is number 2.
TEST_F(SpoolerTest, OnePageToAFileWritesOnlyThatPage) {
  MemoryStream stream;
  SpoolOpen(kSpoolOnePage, stream.File());
  SpoolGetState()->m_nPageToPrint = 2;
  SpoolPuts("p1\fp2\fp3");
  SpoolClose(true);
  EXPECT_EQ(SpoolGetPageCount(), 3);
  EXPECT_EQ(stream.Text(), "p2\n\f");
}

TEST_F(SpoolerTest, OnePageToAPrinterSendsOnlyItsLines) {
  CallLog log;
  RecordingPrintDevice device(log);
  // As the editor's print loop does: open without a device, set it per page.
  SpoolOpen(kSpoolPrinter | kSpoolOnePage, nullptr);
  SpoolPuts("counting\fpages\f");
  EXPECT_EQ(SpoolGetPageCount(), 2);

  SpoolState* pState = SpoolResetCounters();
  pState->m_pDevice = &device;
  pState->m_nPageToPrint = 2;
  pState->m_nLineHeight = 240;
  SpoolPuts("p1\np1b\fp2\n\tx\fp3");
  EXPECT_TRUE(SpoolClose(true));
  const CallLog expected = {"Line 0 y=0 \"p2\"", "Line 1 y=240 \"         x\""};
  EXPECT_EQ(log, expected);
}

// Pins the order of calls: the font is selected on opening, before the job; each page has its own
// BeginPage and EndPage; and the device's former font goes back only after EndJob.
TEST_F(SpoolerTest, PrinterJobWithTheSpoolersFont) {
  CallLog log;
  RecordingPrintDevice device(log, PrintFont{"System", 200, 100, 700, false});
  ASSERT_EQ(SpoolOpen(kSpoolPrinter | kSpoolCreateFont, &device), kSpoolOk);
  EXPECT_EQ(SpoolGetState()->m_nCharWidth, 134);
  EXPECT_EQ(SpoolGetState()->m_nLineHeight, 240);
  SpoolPuts("a\n\tb\fc");
  EXPECT_TRUE(SpoolClose(true));
  const CallLog expected = {
      "Font Courier New 240x134 400 fixed",
      "BeginJob Tessaly",
      "BeginPage",
      "Line 0 y=0 \"a\"",
      "Line 1 y=240 \"         b\"",
      "EndPage",
      "BeginPage",
      "Line 0 y=0 \"c\"",
      "EndPage",
      "EndJob",
      "Font System 200x100 700",
  };
  EXPECT_EQ(log, expected);
}

// The job begins with the first page and not with opening. A lone carriage return begins no page,
// so the device gets no call at all.
TEST_F(SpoolerTest, PrinterWithoutPagesGetsNoJob) {
  CallLog log;
  RecordingPrintDevice device(log);
  SpoolOpen(kSpoolPrinter, &device);
  SpoolPutc('\r');
  SpoolClose(true);
  EXPECT_EQ(log, CallLog());
}

TEST_F(SpoolerTest, PrinterWithoutADeviceDoesNotFail) {
  SpoolOpen(kSpoolPrinter | kSpoolCreateFont, nullptr);
  EXPECT_EQ(SpoolPuts("a\fb"), 1);
  EXPECT_TRUE(SpoolClose(true));
}

// A failed open leaves a spooler that can still be used: text is counted as usual, and close
// returns true, since having no device is not counted as failed output. The offline case registers
// a factory that returns null, which gives the same result as a name that is not registered.
TEST_F(SpoolerTest, OpeningAPrinterFailsWithoutAUsableDevice) {
  struct Case {
    const char* pszName;
    void (*setup)();
    uint16_t wFlags;
    const char* pszPrinter;
    int nExpected;
  };
  const Case cases[] = {
      {"no default printer", [] {}, kSpoolPrinter | kSpoolCreateDevice, nullptr, kSpoolNoDefaultPrinter},
      {"default printer not registered", [] { SetDefaultPrinterName("Office"); },
       kSpoolPrinter | kSpoolCreateDevice, nullptr, kSpoolNoDevice},
      {"default printer offline",
       [] {
         RegisterPrintDevice("Office", [] { return std::unique_ptr<PrintDevice>(); });
         SetDefaultPrinterName("Office");
       },
       kSpoolPrinter | kSpoolCreateDevice, nullptr, kSpoolNoDevice},
      {"named printer not registered", [] { SetDefaultPrinterName("Office"); },
       kSpoolPrinter | kSpoolCreateDevice | kSpoolNamedPrinter, "Lab", kSpoolNoDevice},
      {"named printer without a name", [] {}, kSpoolPrinter | kSpoolCreateDevice | kSpoolNamedPrinter, nullptr,
       kSpoolNoDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Empties what the previous case registered, so that its printer cannot be found by this one.
    ClearPrintDevices();
    c.setup();
    EXPECT_EQ(SpoolOpen(c.wFlags | kSpoolCreateFont, c.pszPrinter), c.nExpected);
    EXPECT_EQ(SpoolGetState()->m_pDevice, nullptr);
    EXPECT_EQ(SpoolPuts("lost\f"), 1);
    EXPECT_TRUE(SpoolClose(true));
  }
}

// No default printer is set, so opening would give kSpoolNoDefaultPrinter if measuring did not
// skip the device altogether. The character width of 0 shows that the font step is skipped as
// well.
TEST_F(SpoolerTest, MeasuringOpensNoDevice) {
  EXPECT_EQ(SpoolOpen(kSpoolMeasure | kSpoolPrinter | kSpoolCreateDevice | kSpoolCreateFont, nullptr), kSpoolOk);
  EXPECT_EQ(SpoolGetState()->m_pDevice, nullptr);
  EXPECT_EQ(SpoolGetState()->m_nCharWidth, 0);
  EXPECT_TRUE(SpoolClose(true));
}

// The name "Ignored" is not registered and the open still succeeds, which shows that a name is
// used only with kSpoolNamedPrinter. "Closed" as the last entry proves that SpoolClose destroyed
// the device after EndJob.
TEST_F(SpoolerTest, OpensClosesAndUsesARegisteredPrinter) {
  struct Case {
    const char* pszName;
    uint16_t wFlags;
    const char* pszPrinter;
  };
  const Case cases[] = {
      {"default printer", kSpoolPrinter | kSpoolCreateDevice, "Ignored"},
      {"named printer", kSpoolPrinter | kSpoolCreateDevice | kSpoolNamedPrinter, "Lab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_log.clear();
    ClearPrintDevices();
    RegisterRecorder("Lab", m_log);
    SetDefaultPrinterName("Lab");
    ASSERT_EQ(SpoolOpen(c.wFlags, c.pszPrinter), kSpoolOk);
    SpoolPuts("hi");
    EXPECT_TRUE(SpoolClose(true));
    EXPECT_EQ(SpoolGetState()->m_pDevice, nullptr);
    const CallLog expected = {"BeginJob Tessaly", "BeginPage", "Line 0 y=0 \"hi\"", "EndPage", "EndJob", "Closed"};
    EXPECT_EQ(m_log, expected);
  }
}

// The first open runs with the trace off and must print nothing. With the trace on, the default
// printer is found, whereas "Lab" is not registered and ends in the failure line.
TEST_F(SpoolerTest, TraceShowsTheDeviceSteps) {
  RegisterRecorder("Office", m_log);
  SetDefaultPrinterName("Office");

  testing::internal::CaptureStdout();
  SpoolOpen(kSpoolPrinter | kSpoolCreateDevice, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  SpoolSetTrace(true);
  testing::internal::CaptureStdout();
  SpoolOpen(kSpoolPrinter | kSpoolCreateDevice, nullptr);
  SpoolOpen(kSpoolPrinter | kSpoolCreateDevice | kSpoolNamedPrinter, "Lab");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Spool Debug: In Get DC\n"
            "Spool Debug: Using default printer\n"
            "Spool Debug: Printer name: Office\n"
            "Spool Debug: Got DC.\n"
            "Spool Debug: In Get DC\n"
            "Spool Debug: Using named printer: Lab\n"
            "Spool Debug: Can't create DC.\n");
}

TEST_F(SpoolerTest, PrintfCutsTheTextAt255Characters) {
  MemoryStream stream;
  // 400 columns keep the line width from cutting the text first, so the 255 characters come from
  // SpoolPrintf alone.
  SpoolOpenEx(0, stream.File(), 400, 3);
  // The newline is beyond the cut, so no line end is counted.
  EXPECT_EQ(SpoolPrintf("%s\n", std::string(300, 'q').c_str()), 0);
  SpoolClose(true);
  EXPECT_EQ(stream.Text(), std::string(255, 'q') + "\n\f");
}

// /dev/full is a Linux device on which every write fails for lack of space. The second half shows
// that a new open forgets the earlier failure.
TEST_F(SpoolerTest, CloseReportsFailedOutput) {
  FILE* pFull = std::fopen("/dev/full", "w");
  ASSERT_NE(pFull, nullptr);
  // Without a buffer the error appears in the spooler's own writes; with one it could stay hidden
  // until fclose, after SpoolClose has given its result.
  std::setvbuf(pFull, nullptr, _IONBF, 0);
  SpoolOpen(0, pFull);
  SpoolPuts("x\fy");
  EXPECT_FALSE(SpoolClose(true));
  std::fclose(pFull);

  MemoryStream stream;
  SpoolOpen(0, stream.File());
  SpoolPuts("x");
  EXPECT_TRUE(SpoolClose(true));
}
