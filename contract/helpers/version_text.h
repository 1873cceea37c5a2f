// The programs' version text.
#pragma once

// For a version number v: "%d.%d%c QLMRX" with v / 100, (v % 100) / 10 and 'a' + v % 10 (410 gives
// "4.1a QLMRX"). For -1 the program's own version from the build (version.h): major.minor, the
// release letter and, when the build number is not 0, "-build" ("4.1a-7 QLMRX"). The text is left in
// g_szScratch, which is returned.
char* GetVersionText(int version);

// The program's own version as a number: major * 100 + minor * 10 + the release letter's place
// after 'a' (4.1a gives 410), the number that GetVersionText turns back into the version text.
int GetProgramVersionNumber();
