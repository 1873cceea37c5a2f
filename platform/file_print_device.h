// Print device on an open stdio stream, for reports printed to a file.
//
// Each line is written as its bytes and a line feed, except the last line of
// a full page (line nLines - 1), whose line end is the page's form feed; every
// page ends with a form feed. A page of blanks is therefore a lone form feed.
// Jobs and fonts leave no trace in the file. The stream is not owned.
#pragma once

#include "platform/print_device.h"

#include <cstdio>

class FilePrintDevice : public PrintDevice {
 public:
  explicit FilePrintDevice(FILE* pFile) : m_pFile(pFile) {}

  bool BeginJob(const char* pszDocName) override;
  bool BeginPage() override;
  bool PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) override;
  bool EndPage() override;
  bool EndJob() override;
  PrintFont SelectFont(const PrintFont& font) override;

 private:
  FILE* m_pFile;
  PrintFont m_font;
};
