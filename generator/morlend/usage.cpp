/*
 * Keeps the command-line help as one printf-style format string, whose version and build date are
 * filled in only when it is printed.
 */
#include "generator/morlend/usage.h"

#include "contract/helpers/version_text.h"
#include "generator/readers/run_state.h"

namespace {

// The build date as month name, day and four-digit year, "Dec 19 2026".
constexpr char kBuildDate[] = __DATE__;

// A literal percent sign added to this text must be written as %%, since the whole text is a
// format.
constexpr char kUsageText[] =
    "MORLEND  Pelquist Contract and Vendor File Generator %s       %s\n"
    "\n"
    "USAGE:  MORLEND [options] [flatfile]\n"
    "                 -or-\n"
    "        MORLEND /Encrypt datafile\n"
    "\n"
    "WHERE:  flatfile ... If specified, is the contract export file from Korvanta\n"
    "                      Tarnhold.  If not specified, CONTRACT.CSV is assumed.\n"
    "        options  ... 0 or more of the following:\n"
    "           /Cfg=file .....  Specify configuration file (default is MORLEND.CFG).\n"
    "           /ContID=str ...  Only generate contract files for this contID.\n"
    "                             Wildcards ok.\n"
    "           /Timestamp=file  Specify timestamp file (default is ContTime.csv).\n"
    "           /Encrypt ......  If specified, the datafile on the command line is\n"
    "                             encrypted and compressed to datafile.BIN.  MORLEND\n"
    "                             does no other processing if this option is used.\n";

}  // namespace

// The arguments follow the order of the two %s in the first line. The date is when this file was
// compiled, so rebuilding only other files leaves it unchanged.
void PrintUsage() { LogPrint(kUsageText, GetVersionText(-1), kBuildDate); }
