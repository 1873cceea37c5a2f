// Shared interface of our implode and explode, which read and write the
// PKWARE DCL "implode" stream format (not the ZIP method of the same name).
#pragma once

#include <cstddef>
#include <cstdint>

// Literal modes, the first byte of a stream.
inline constexpr unsigned kCodecBinary = 0;
inline constexpr unsigned kCodecAscii = 1;

// Both codecs keep their whole state in the caller's work area of this many
// bytes (any alignment); a null work area makes them allocate one per call.
inline constexpr std::size_t kCodecWorkAreaSize = 35256;

enum CodecStatus : int {
  kCodecOk = 0,
  kCodecBadMode = 1,       // literal mode other than binary or ASCII
  kCodecBadDictSize = 2,   // dictionary other than 1024, 2048 or 4096 bytes
  kCodecBadData = 3,       // the stream is not a valid implode stream
  kCodecTruncated = 4,     // the input ended before the end code
  kCodecWriteFailed = 5,   // the write call-back refused the output
  kCodecNoMemory = 6,
};

// Hands out at most nMax input bytes; 0 means the input has ended.
using CodecReadFn = std::size_t (*)(void* pParam, std::uint8_t* pBuffer, std::size_t nMax);
// Takes nSize output bytes; false stops the codec with kCodecWriteFailed.
using CodecWriteFn = bool (*)(void* pParam, const std::uint8_t* pData, std::size_t nSize);
