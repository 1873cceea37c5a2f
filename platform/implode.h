// Compresses bytes into one implode stream with binary or ASCII literals and
// a dictionary of 1024, 2048 or 4096 bytes.
#pragma once

#include "platform/codec_types.h"

// Pulls the whole input through pfnRead (until it hands out 0 bytes) and
// pushes the stream, end code included, through pfnWrite. Matches are chosen
// by a longest-match search over hash chains, and only where they cost fewer
// bits than the literals they replace, so the stream never exceeds the
// literal-only size.
int Implode(CodecReadFn pfnRead, CodecWriteFn pfnWrite, void* pWorkArea, void* pParam,
            unsigned nMode, unsigned nDictSize);
