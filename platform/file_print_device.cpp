/*
 * Prints a job as plain text into an already open stream, parting lines with newlines and ending
 * each page with a form feed.
 */
#include "platform/file_print_device.h"

#include <utility>

bool FilePrintDevice::BeginJob(const char*) { return true; }

bool FilePrintDevice::BeginPage() { return true; }

bool FilePrintDevice::PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) {
  bool bOk = text.empty() || std::fwrite(text.data(), 1, text.size(), m_pFile) == text.size();
  if (iLine + 1 != grid.nLines) bOk = std::fputc('\n', m_pFile) != EOF && bOk;
  return bOk;
}

bool FilePrintDevice::EndPage() { return std::fputc('\f', m_pFile) != EOF; }

bool FilePrintDevice::EndJob() { return std::fflush(m_pFile) == 0; }

PrintFont FilePrintDevice::SelectFont(const PrintFont& font) { return std::exchange(m_font, font); }
