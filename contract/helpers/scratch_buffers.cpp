/*
 * Holds the shared text buffers, zero-filled at program start.
 */
#include "contract/helpers/scratch_buffers.h"

char g_szScratch[kScratchSize];
char g_szScratch2[kScratchSize];
char g_szWorkBuffer[kWorkBufferSize];
