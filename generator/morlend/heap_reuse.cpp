#include "generator/morlend/heap_reuse.h"

#include <cstdlib>  // defines __GLIBC__ under glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Far above what one contract frees, so that the top of the heap is never trimmed mid-run.
constexpr int kTrimThresholdBytes = 256 << 20;
// Setting the trim threshold fixes the mapping threshold at its start value as well; at glibc's
// ceiling, large blocks come from the kept heap too instead of being mapped and unmapped for
// every contract, as the threshold's own adjustment would have let them after the first.
constexpr int kMapThresholdBytes = 32 << 20;
// Small freed blocks go straight back to the free lists: a contract frees tens of thousands of
// them, and kept apart they would be merged all at once by the next large request instead.
constexpr int kFastBlockLimitBytes = 0;

}  // namespace

void KeepFreedHeapForNextContract() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
  mallopt(M_MXFAST, kFastBlockLimitBytes);
#endif
}
