// Printing the contract's standard report page by page: the pages are counted by one run of the
// report, the user chooses a range, and each chosen page is sent by running the report for that
// page with the spooler keeping only it. The job owns the print job and its pages: it begins the
// job once, a page before each page it prints, and ends the job once. The toolkit's print dialog
// and device are reached through a PrintJobHost; print preview runs the same job on its own host.
#pragma once

#include "editor/core/ui_services.h"
#include "platform/print_device.h"

class CContract;

namespace editor {

inline constexpr char kLandscapeText[] = "This report cannot be printed in landscape mode";
inline constexpr char kPrintStartFailedText[] = "The printer could not be started; nothing was printed.";
inline constexpr char kPrintOutputFailedText[] =
    "The printout is not complete: the printer or the file reported an error.";
// The job's name on the printer.
inline constexpr char kPrintDocName[] = "Tessaly";

// What the user chose in the print dialog. Pages count from 1.
struct PrintRequest {
  int nFromPage = 1;
  int nToPage = 0;
  int nCopies = 1;
  bool bCollate = true;  // each copy whole, rather than each page its copies
  bool bLandscape = false;
};

// The toolkit's part of a print job.
class PrintJobHost {
 public:
  virtual ~PrintJobHost() = default;
  // The print dialog offering pages 1 to nPages; the request comes filled with all of them. False
  // when the user cancelled.
  virtual bool ChoosePrint(int nPages, PrintRequest& request) = 0;
  // The device that prints the request in portrait; null when there is none.
  virtual PrintDevice* Device(const PrintRequest& request) = 0;
  // Throws away what the device output of a job that will not be finished (a partial PDF).
  virtual void DiscardOutput() = 0;
};

enum class PrintResult { Printed, Cancelled, Failed };

// The printing font: a fixed-pitch face one line high and one character cell wide.
PrintFont ReportPrintFont();

// Prints the contract's standard report through the host. A cancelled dialog, a template error or
// a device that does not start ends the report run and closes the spooler (discarding what was
// output); every failure is shown through the UI services and the contract is left as it was.
PrintResult PrintStandardReport(CContract& contract, PrintJobHost& host, UiServices& ui);

}  // namespace editor
