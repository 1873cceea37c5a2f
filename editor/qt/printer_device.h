// A print device on a QPrinter (a real printer or a PDF file): each spooled line is drawn in a
// fixed-pitch font at its line's position on the page.
#pragma once

#include "platform/print_device.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace editor {

class PrinterDevice : public PrintDevice {
 public:
  // The printer is not owned and must outlive the device.
  explicit PrinterDevice(QPrinter& printer) : m_printer(printer) {}

  bool BeginJob(const char* pszDocName) override;
  bool BeginPage() override;
  // Draws the Windows-1252 text with its top at the line's position.
  bool PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) override;
  bool EndPage() override { return true; }
  bool EndJob() override;
  // Draws with a fixed-pitch face of the font's height from now on.
  PrintFont SelectFont(const PrintFont& font) override;

 private:
  // Twips in the printer's device pixels.
  int ToDevice(int32_t nTwips) const;

  QPrinter& m_printer;
  QPainter m_painter;
  PrintFont m_font;
  QFont m_face;
  bool m_bFirstPage = true;
};

}  // namespace editor
