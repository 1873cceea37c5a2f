/*
 * Turns version numbers into text and the build's own version into a number; the text lives in a
 * shared scratch buffer, so copy it before anything else writes there.
 */
#include "contract/helpers/version_text.h"

#include <cstdio>

#include "contract/helpers/scratch_buffers.h"
#include "version.h"

char* GetVersionText(int version) {
  if (version != -1) {
    // 412 splits into 4, 12 / 10 = 1 and 'a' + 2, giving "4.1c QLMRX".
    std::snprintf(g_szScratch, sizeof g_szScratch, "%d.%d%c QLMRX", version / 100,
                  (version % 100) / 10, static_cast<char>('a' + version % 10));
  } else if (version::kBuildNumber != 0) {
    std::snprintf(g_szScratch, sizeof g_szScratch, "%d.%d%c-%d QLMRX", version::kMajor,
                  version::kMinor, version::kReleaseLetter, version::kBuildNumber);
  } else {
    std::snprintf(g_szScratch, sizeof g_szScratch, "%d.%d%c QLMRX", version::kMajor,
                  version::kMinor, version::kReleaseLetter);
  }
  return g_szScratch;
}

int GetProgramVersionNumber() {
  return version::kMajor * 100 + version::kMinor * 10 + (version::kReleaseLetter - 'a');
}
