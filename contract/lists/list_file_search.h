// Where a list file named by a column's list source is read from.
#pragma once

#include <string>

// The folder of the open contract file (g_szContractPath) followed by the name, when that file
// exists; else the program's folder followed by the name, when it exists; else the bare name,
// relative to the current folder. Each place also accepts the one file whose name differs from
// the name asked for only in letter case.
std::string FindListFile(const char* pszFileName);
