// Print device that accepts everything and prints nothing: for runs that only
// count pages, and a stand-in where no printer is wanted.
#pragma once

#include "platform/print_device.h"

class NullPrintDevice : public PrintDevice {
 public:
  bool BeginJob(const char*) override { return true; }
  bool BeginPage() override { return true; }
  bool PrintLine(const PrintGrid&, int32_t, std::string_view) override { return true; }
  bool EndPage() override { return true; }
  bool EndJob() override { return true; }
  PrintFont SelectFont(const PrintFont& font) override;

 private:
  PrintFont m_font;
};
