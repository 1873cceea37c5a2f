// A print device on a QPrinter (a real printer through the system's print service, or a PDF
// file): each spooled line is drawn in a fixed-pitch face whose cell is exactly the grid's cell, so
// a page looks the same on every machine and every printer.
#pragma once

#include "platform/print_device.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>

#include <memory>
#include <string>

class QPdfWriter;
class QPrinter;
class ReplacementFile;

namespace editor {

// The face every page is printed in: metric-compatible with the classic fixed-pitch printer font.
inline constexpr char kPrintFace[] = "Liberation Mono";

class PrinterDevice : public PrintDevice {
 public:
  // The printer is not owned and must outlive the device.
  explicit PrinterDevice(QPrinter& printer);
  // A device that owns its printer.
  explicit PrinterDevice(std::unique_ptr<QPrinter> printer);
  ~PrinterDevice() override;

  // A PDF file takes the place of the old one only when EndJob has written all of it.
  bool BeginJob(const char* pszDocName) override;
  // The first page is the one the job opened; every later one is a new page.
  bool BeginPage() override;
  // Draws the Windows-1252 text with the top of its cell at the line's position, character i at
  // i cells from the left edge.
  bool PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) override;
  bool EndPage() override { return m_painter.isActive(); }
  // False when any of the output failed (a PDF that could not be written completely).
  bool EndJob() override;
  // From now on draws in kPrintFace, its cell the font's height high (the grid's cell width places
  // the characters).
  PrintFont SelectFont(const PrintFont& font) override;

  // Ends the job and throws its output away: a PDF file stays as it was, a printer's job is aborted.
  void AbortJob();

 private:
  double ToDevice(int32_t nTwips) const;

  std::unique_ptr<QPrinter> m_pOwnedPrinter;
  QPrinter& m_printer;
  // While a PDF job runs: the file it will replace, the PDF made so far and what makes it.
  std::unique_ptr<ReplacementFile> m_pPdfFile;
  QBuffer m_pdfBytes;
  std::unique_ptr<QPdfWriter> m_pPdfWriter;
  QPainter m_painter;
  PrintFont m_font;
  QFont m_face;
  double m_dAscent = 0;  // of m_face, in device pixels
  bool m_bFirstPage = true;
};

// Registers the system's printer of that name in the print device registry, as the default printer.
void RegisterSystemPrinter(const std::string& strPrinterName);

}  // namespace editor
