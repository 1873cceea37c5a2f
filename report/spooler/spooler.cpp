/*
 * Collects printed characters into a page and sends finished pages to a printer device or a file.
 * Opening sets up the one shared state, the first character of a page starts it, and a form feed,
 * a full page or closing flushes it. Flags decide whether pages are sent, merely measured, or
 * limited to one chosen page whose job and page calls the caller makes itself. Device failures do
 * not stop the output; they are collected and reported on closing.
 */
#include "report/spooler/spooler.h"

#include "platform/file_print_device.h"
#include "platform/print_device_registry.h"

#include <cstdarg>
#include <string>

namespace {

// There is one spooler at a time; each opening replaces this state.
SpoolState g_spool;
bool g_bTrace = false;

void Trace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

void Trace(const char* pszFormat, ...) {
  if (!g_bTrace) return;
  std::fputs("Spool Debug: ", stdout);
  va_list args;
  va_start(args, pszFormat);
  std::vprintf(pszFormat, args);
  va_end(args);
}

bool IsSet(uint16_t wBits) { return (g_spool.m_wFlags & wBits) != 0; }

bool IsPrinter() { return IsSet(kSpoolPrinter); }

// True when this page is one that is thrown away instead of sent.
bool IsPageSkipped() {
  return IsSet(kSpoolMeasure) || (IsSet(kSpoolOnePage) && g_spool.m_nPagesBegun != g_spool.m_nPageToPrint);
}

// The failure mark stays set until the next opening, so one failed call is enough to make
// SpoolClose return false.
void Check(bool bOk) {
  if (!bOk) g_spool.m_bOutputFailed = true;
}

int CreateDevice(const char* pszTarget) {
  Trace("In Get DC\n");
  std::string strPrinter;
  if (IsSet(kSpoolNamedPrinter)) {
    strPrinter = pszTarget ? pszTarget : "";
    Trace("Using named printer: %s\n", strPrinter.c_str());
  } else {
    Trace("Using default printer\n");
    strPrinter = GetDefaultPrinterName();
    if (strPrinter.empty()) return kSpoolNoDefaultPrinter;
    Trace("Printer name: %s\n", strPrinter.c_str());
  }
  g_spool.m_pOwnDevice = CreatePrintDevice(strPrinter);
  if (!g_spool.m_pOwnDevice) {
    Trace("Can't create DC.\n");
    return kSpoolNoDevice;
  }
  Trace("Got DC.\n");
  // The rest of the code uses m_pDevice alone; m_pOwnDevice exists to release a device that was
  // created here.
  g_spool.m_pDevice = g_spool.m_pOwnDevice.get();
  return kSpoolOk;
}

void CreateFont() {
  g_spool.m_nCharWidth = kSpoolCharWidth;
  g_spool.m_nLineHeight = kSpoolLineHeight;
  g_spool.m_font = PrintFont{"Courier New", kSpoolLineHeight, kSpoolCharWidth, 400, true};
  // The font that was selected before is kept so that SpoolClose can put it back.
  if (g_spool.m_pDevice) g_spool.m_fontReplaced = g_spool.m_pDevice->SelectFont(g_spool.m_font);
}

void StartPage() {
  // Skipped pages are counted too, since IsPageSkipped compares this count with the page to print.
  ++g_spool.m_nPagesBegun;
  ++g_spool.m_nPageNumber;
  g_spool.m_bPageOpen = true;
  g_spool.m_nColumn = 0;
  g_spool.m_nLine = 0;
  g_spool.m_page.Clear(g_spool.m_nColumns, g_spool.m_nLines);
  // Files need nothing here; with one page only the caller's print loop runs
  // the job and its pages.
  if (!IsPrinter() || IsSet(kSpoolOnePage | kSpoolMeasure) || !g_spool.m_pDevice) return;
  // The job begins with its first page, so a run that prints nothing begins no job.
  if (!g_spool.m_bJobOpen) {
    Check(g_spool.m_pDevice->BeginJob("Tessaly"));
    g_spool.m_bJobOpen = true;
  }
  Check(g_spool.m_pDevice->BeginPage());
}

}  // namespace

int SpoolOpenEx(uint16_t wFlags, SpoolTarget target, int32_t nColumns, int32_t nLines) {
  // Anything set in the state before opening is lost here, including a device still owned from an
  // earlier run.
  g_spool = SpoolState();
  g_spool.m_wFlags = wFlags;
  g_spool.m_nColumns = nColumns > 0 ? nColumns : kSpoolDefaultColumns;
  g_spool.m_nLines = nLines > 0 ? nLines : kSpoolDefaultLines;
  g_spool.m_pDevice = target.m_pDevice;
  g_spool.m_pFile = target.m_pFile;
  g_spool.m_page.Clear(g_spool.m_nColumns, g_spool.m_nLines);
  // Measuring needs no device, so it also works without a printer.
  if (IsSet(kSpoolMeasure)) return kSpoolOk;
  if (IsSet(kSpoolCreateDevice)) {
    const int nResult = CreateDevice(target.m_pszPrinter);
    if (nResult != kSpoolOk) return nResult;
  }
  if (IsSet(kSpoolCreateFont)) CreateFont();
  return kSpoolOk;
}

int SpoolOpen(uint16_t wFlags, SpoolTarget target) { return SpoolOpenEx(wFlags, target, 0, 0); }

bool SpoolClose(bool bFlush) {
  // The order matters: the last page must go out before the job ends, and the font must be
  // restored before the device is released.
  if (bFlush && g_spool.m_bPageOpen) SpoolFlushPage();
  const bool bMeasure = IsSet(kSpoolMeasure);
  if (IsPrinter() && !IsSet(kSpoolOnePage) && !bMeasure && g_spool.m_bJobOpen && g_spool.m_pDevice) {
    Check(g_spool.m_pDevice->EndJob());
    g_spool.m_bJobOpen = false;
  }
  if (IsSet(kSpoolCreateFont) && !bMeasure && g_spool.m_pDevice)
    g_spool.m_pDevice->SelectFont(g_spool.m_fontReplaced);
  if (IsSet(kSpoolCreateDevice) && !bMeasure && g_spool.m_pOwnDevice) {
    g_spool.m_pOwnDevice.reset();
    g_spool.m_pDevice = nullptr;
  }
  g_spool.m_page.Release();
  g_spool.m_bPageOpen = false;
  // The result covers each checked device call since opening, not just those made here.
  return !g_spool.m_bOutputFailed;
}

int SpoolPutc(char ch) {
  // A carriage return alone starts no page. A line end or a form feed does, so a form feed with no
  // page open produces a blank page.
  if (ch != '\r' && !g_spool.m_bPageOpen) StartPage();
  switch (ch) {
    case '\n':
      ++g_spool.m_nLine;
      g_spool.m_nColumn = 0;
      // The page goes out once its last line has ended; the next page starts with the next
      // character, so no empty page follows.
      if (g_spool.m_nLine >= g_spool.m_nLines) SpoolFlushPage();
      return 1;
    case '\r':
      g_spool.m_nColumn = 0;
      return 0;
    case '\t':
      // Stops are at 9, 17, 25, ...: one past each multiple of 8.
      g_spool.m_nColumn += 9 - g_spool.m_nColumn % 8;
      return 0;
    case '\f':
      SpoolFlushPage();
      return 1;
    default:
      // Text does not wrap: characters past the right edge are dropped while the column goes on
      // counting.
      g_spool.m_page.Put(g_spool.m_nLine, g_spool.m_nColumn, ch);
      ++g_spool.m_nColumn;
      return 0;
  }
}

int SpoolPuts(const char* pszText) {
  if (!pszText) return 0;
  int nLineEnds = 0;
  // While measuring, line ends are counted without touching the page or its counters.
  if (IsSet(kSpoolMeasure)) {
    for (const char* p = pszText; *p; ++p)
      if (*p == '\n' || *p == '\f') ++nLineEnds;
  } else {
    for (const char* p = pszText; *p; ++p) nLineEnds += SpoolPutc(*p);
  }
  return nLineEnds;
}

int SpoolPrintf(const char* pszFormat, ...) {
  char szText[256];
  va_list args;
  va_start(args, pszFormat);
  // Longer text is cut to 255 characters plus the terminator.
  const int nLength = std::vsnprintf(szText, sizeof szText, pszFormat, args);
  va_end(args);
  return nLength < 0 ? 0 : SpoolPuts(szText);
}

namespace {

// Sends a page's lines, line i from lineAt(i), to the target.
template <class LineAt>
void SendPage(int32_t nLines, LineAt lineAt) {
  FilePrintDevice fileDevice(g_spool.m_pFile);
  PrintDevice* pDevice = IsPrinter() ? g_spool.m_pDevice : g_spool.m_pFile ? &fileDevice : nullptr;
  if (!pDevice) return;
  const PrintGrid grid{g_spool.m_nColumns, g_spool.m_nLines, g_spool.m_nCharWidth, g_spool.m_nLineHeight};
  for (int32_t i = 0; i < nLines; ++i) Check(pDevice->PrintLine(grid, i, lineAt(i)));
  // With one page only the caller's print loop ends its printer pages itself.
  if (!IsPrinter() || !IsSet(kSpoolOnePage)) Check(pDevice->EndPage());
}

void KeepPage() {
  std::vector<SpoolPageLines>& kept = *g_spool.m_pKeptPages;
  // Pages count from 1, so page 3 is stored at index 2, and resizing adds empty entries for pages
  // before it that were not kept.
  const std::size_t nPage = static_cast<std::size_t>(g_spool.m_nPagesBegun);
  if (nPage == 0) return;
  if (kept.size() < nPage) kept.resize(nPage);
  SpoolPageLines& lines = kept[nPage - 1];
  // If the counters were reset, a page number can come up again; its new lines then replace the
  // old ones.
  lines.clear();
  const int32_t nUsed = g_spool.m_page.UsedLines();
  for (int32_t i = 0; i < nUsed; ++i) lines.emplace_back(g_spool.m_page.Line(i));
}

}  // namespace

void SpoolFlushPage() {
  // A closed page was sent already (or never began).
  if (!g_spool.m_bPageOpen) return;
  g_spool.m_bPageOpen = false;
  // Keeping comes before the skip test, so in one-page mode the pages that are not sent are kept
  // as well.
  if (!IsSet(kSpoolMeasure) && g_spool.m_pKeptPages != nullptr) KeepPage();
  if (IsPageSkipped()) return;
  SendPage(g_spool.m_page.UsedLines(), [](int32_t i) { return g_spool.m_page.Line(i); });
}

// Sends lines the caller holds, using the current grid and target. The page being filled and the
// counters are left alone, and the choice of a single page is not applied.
void SpoolSendPage(const SpoolPageLines& lines) {
  if (IsSet(kSpoolMeasure)) return;
  SendPage(static_cast<int32_t>(lines.size()), [&lines](int32_t i) { return std::string_view(lines[static_cast<std::size_t>(i)]); });
}

bool SpoolSetFlags(uint16_t wBits, bool bOn) {
  // With several bits given, the result is true if at least one of them was set.
  const bool bWasSet = IsSet(wBits);
  if (bOn)
    g_spool.m_wFlags |= wBits;
  else
    g_spool.m_wFlags &= static_cast<uint16_t>(~wBits);
  return bWasSet;
}

SpoolState* SpoolGetState() { return &g_spool; }

int32_t SpoolGetPageCount() { return g_spool.m_nPagesBegun; }

SpoolState* SpoolResetCounters() {
  g_spool.m_nPagesBegun = 0;
  g_spool.m_nColumn = 0;
  g_spool.m_nLine = 0;
  // An open page is marked closed without being sent, so its text is dropped; the next page clears
  // the buffer. Flags, device and job stay as they are.
  g_spool.m_bPageOpen = false;
  g_spool.m_nPageToPrint = 0;
  g_spool.m_nPageNumber = 0;
  return &g_spool;
}

void SpoolSetTrace(bool bOn) { g_bTrace = bOn; }
