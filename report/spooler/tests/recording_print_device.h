// Test helper: a print device that writes every call it gets into a log the
// test owns, so the log outlives devices that the spooler opens and closes.
#pragma once

#include "platform/print_device.h"

#include <string>
#include <utility>
#include <vector>

using CallLog = std::vector<std::string>;

class RecordingPrintDevice : public PrintDevice {
 public:
  explicit RecordingPrintDevice(CallLog& log, PrintFont font = {}) : m_log(log), m_font(std::move(font)) {}
  ~RecordingPrintDevice() override { m_log.push_back("Closed"); }

  bool BeginJob(const char* pszDocName) override { return Record("BeginJob " + std::string(pszDocName)); }
  bool BeginPage() override { return Record("BeginPage"); }
  bool PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) override {
    return Record("Line " + std::to_string(iLine) + " y=" + std::to_string(iLine * grid.nLineHeight) + " \"" +
                  std::string(text) + "\"");
  }
  bool EndPage() override { return Record("EndPage"); }
  bool EndJob() override { return Record("EndJob"); }
  PrintFont SelectFont(const PrintFont& font) override {
    Record("Font " + font.strFace + " " + std::to_string(font.nHeight) + "x" + std::to_string(font.nWidth) + " " +
           std::to_string(font.nWeight) + (font.bFixedPitch ? " fixed" : ""));
    return std::exchange(m_font, font);
  }

 private:
  bool Record(std::string call) {
    m_log.push_back(std::move(call));
    return true;
  }

  CallLog& m_log;
  PrintFont m_font;
};
