// Page spooler: collects report text into a page of fixed-pitch characters and
// sends each finished page, line by line, to a print device or to an open file.
// It can also only count text (measuring), or keep just one page of a whole run
// and discard the others (the editor prints page by page that way).
//
// One instance per process: the state lives at module level, is zeroed by
// SpoolOpenEx and is reached by callers through SpoolGetState.
//
// Devices (platform/print_device.h) stand where a printer device context
// stood: the spooler's page grid and its character width and line height, in
// twips, go with every line, and the fixed-pitch font it creates is a font
// description selected into the device. With kSpoolCreateDevice the device
// comes from the print device registry: the named printer (with
// kSpoolNamedPrinter) or the default printer.
#pragma once

#include "platform/print_device.h"
#include "report/spooler/spool_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Spooler flags.
inline constexpr uint16_t kSpoolPrinter = 0x01;       // target is a print device, else a file
inline constexpr uint16_t kSpoolOnePage = 0x02;       // send only page m_nPageToPrint
inline constexpr uint16_t kSpoolCreateDevice = 0x04;  // open a printer device, close it on SpoolClose
inline constexpr uint16_t kSpoolCreateFont = 0x08;    // select the spooler's own font into the device
inline constexpr uint16_t kSpoolMeasure = 0x10;       // count text only; nothing is stored or sent
inline constexpr uint16_t kSpoolNamedPrinter = 0x20;  // with kSpoolCreateDevice: target is a printer name

// Results of SpoolOpenEx.
inline constexpr int kSpoolOk = 0;
inline constexpr int kSpoolNoDefaultPrinter = 1;
inline constexpr int kSpoolNoDevice = 2;

inline constexpr int32_t kSpoolDefaultColumns = 80;
inline constexpr int32_t kSpoolDefaultLines = 60;
inline constexpr int32_t kSpoolCharWidth = 134;   // twips, of the spooler's own font
inline constexpr int32_t kSpoolLineHeight = 240;  // twips: six lines per inch

// What SpoolOpenEx prints to: a print device (kSpoolPrinter), a printer name
// (kSpoolCreateDevice | kSpoolNamedPrinter), an open file (no kSpoolPrinter),
// or nothing yet (the caller sets m_pDevice later). kSpoolCreateDevice is meant
// to go with kSpoolPrinter, since the device it opens is a printer.
struct SpoolTarget {
  SpoolTarget(std::nullptr_t) {}
  SpoolTarget(PrintDevice* pDevice) : m_pDevice(pDevice) {}
  SpoolTarget(FILE* pFile) : m_pFile(pFile) {}
  SpoolTarget(const char* pszPrinter) : m_pszPrinter(pszPrinter) {}

  PrintDevice* m_pDevice = nullptr;
  FILE* m_pFile = nullptr;
  const char* m_pszPrinter = nullptr;
};

// The lines of one finished page, without trailing blank lines and blanks, as they are sent.
using SpoolPageLines = std::vector<std::string>;

struct SpoolState {
  uint16_t m_wFlags = 0;
  int32_t m_nColumns = 0;     // characters per line
  int32_t m_nLines = 0;       // lines per page
  int32_t m_nPagesBegun = 0;  // in this run
  int32_t m_nColumn = 0;      // current, 0-based
  int32_t m_nLine = 0;        // current, 0-based
  bool m_bPageOpen = false;
  int32_t m_nPageToPrint = 0;  // with kSpoolOnePage; pages count from 1
  SpoolPage m_page;
  PrintDevice* m_pDevice = nullptr;  // target with kSpoolPrinter
  FILE* m_pFile = nullptr;           // target otherwise
  int32_t m_nCharWidth = 0;          // twips
  int32_t m_nLineHeight = 0;         // twips
  PrintFont m_font;                  // the spooler's own font (kSpoolCreateFont)
  PrintFont m_fontReplaced;          // the device's font before it
  // Counts pages like m_nPagesBegun, but the standard report sets it back to 0
  // after its front section.
  int32_t m_nPageNumber = 0;

  // When set, a copy of every page finished outside measuring, sent or not, by page number from 1.
  std::vector<SpoolPageLines>* m_pKeptPages = nullptr;

  std::unique_ptr<PrintDevice> m_pOwnDevice;  // opened with kSpoolCreateDevice
  bool m_bJobOpen = false;                    // BeginJob sent, EndJob not yet
  bool m_bOutputFailed = false;               // some device or file output failed
};

// Zeroes the state and opens the spooler; 0 columns or lines (or fewer) mean
// 80 and 60. Returns kSpoolOk, or with kSpoolCreateDevice (when not measuring)
// kSpoolNoDefaultPrinter or kSpoolNoDevice; the spooler must be closed then too.
int SpoolOpenEx(uint16_t wFlags, SpoolTarget target, int32_t nColumns, int32_t nLines);
int SpoolOpen(uint16_t wFlags, SpoolTarget target);
// Flushes an open page when bFlush, ends the print job, puts the device's font
// back and closes a device the spooler opened. False when any output of the
// spooler failed since it was opened (the output goes on regardless).
bool SpoolClose(bool bFlush);

// Each returns the number of newlines and form feeds put. A page begins with
// the first character other than a carriage return; a newline that fills the
// page and a form feed send it. Tabs move to columns 9, 17, 25, ... and store
// nothing; characters outside the page are dropped. While measuring, SpoolPuts
// and SpoolPrintf only count and change nothing.
int SpoolPutc(char ch);
int SpoolPuts(const char* pszText);
// The formatted text is cut to 255 characters. Formats come from our code only.
int SpoolPrintf(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Sends the open page without trailing blank lines and trailing blanks, unless
// measuring or it is not the one page to print; nothing when no page is open.
// A file gets the FilePrintDevice bytes; a printer gets one PrintLine a line
// and, unless kSpoolOnePage, EndPage.
void SpoolFlushPage();

// Sends a page kept from an earlier run as SpoolFlushPage would send it now: to the target, unless
// measuring; no page needs to be open, and none is opened.
void SpoolSendPage(const SpoolPageLines& lines);

// Sets (bOn) or clears wBits; true when any of them was set before.
bool SpoolSetFlags(uint16_t wBits, bool bOn);

SpoolState* SpoolGetState();
int32_t SpoolGetPageCount();

// Where the next text goes: with no page open, the first line of the page about
// to begin, so that a page number or a drop to the footer printed there is right.
inline int32_t SpoolNextTextPageNumber(const SpoolState& state) {
  return state.m_bPageOpen ? state.m_nPageNumber : state.m_nPageNumber + 1;
}
inline int32_t SpoolNextTextLine(const SpoolState& state) { return state.m_bPageOpen ? state.m_nLine : 0; }
// Starts a new run on the open spooler: pages begun, column, line, page open,
// page to print and page number become 0.
SpoolState* SpoolResetCounters();

// Traces the device steps of SpoolOpenEx on standard output ("Spool Debug: ").
void SpoolSetTrace(bool bOn);
