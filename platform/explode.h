// Expands one implode stream (binary or ASCII literals, any dictionary size;
// both are read from the stream's two header bytes).
#pragma once

#include "platform/codec_types.h"

// Pulls input through pfnRead until the end code and pushes the expanded bytes
// through pfnWrite. Truncated or invalid input ends with an error status (the
// bytes expanded before the fault may have been written in part); nothing is
// ever copied from before the start of the output.
int Explode(CodecReadFn pfnRead, CodecWriteFn pfnWrite, void* pWorkArea, void* pParam);
