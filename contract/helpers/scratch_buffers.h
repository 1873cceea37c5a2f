// The shared static text buffers. A function that leaves its result in one of them documents it;
// the result stays valid until the next user of the same buffer. Single-threaded use only.
#pragma once

#include <cstddef>

inline constexpr std::size_t kScratchSize = 4096;
inline constexpr std::size_t kWorkBufferSize = 36000;

inline char g_szScratch[kScratchSize];
inline char g_szScratch2[kScratchSize];
// Work area shared by the filters, the error list and other large temporary texts.
inline char g_szWorkBuffer[kWorkBufferSize];
