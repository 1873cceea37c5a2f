// The usage text of "/?".
#pragma once

// Prints the usage text, with the version text and the build date, through LogPrint.
void PrintUsage();
