// Memory call-backs and helpers for the codec tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/explode.h"
#include "platform/implode.h"

using Bytes = std::vector<std::uint8_t>;

struct MemorySource {
  const Bytes* pData;
  std::size_t nPos = 0;
  std::size_t nChunk = SIZE_MAX;  // most bytes handed out per call
};

struct MemorySink {
  Bytes data;
  std::size_t nLimit = SIZE_MAX;  // refuse output past this many bytes
};

// The one parameter that both call-backs receive.
struct MemoryIo {
  MemorySource source;
  MemorySink sink;
};

inline std::size_t ReadMemory(void* pParam, std::uint8_t* pBuffer, std::size_t nMax) {
  auto& source = static_cast<MemoryIo*>(pParam)->source;
  const std::size_t n = std::min({nMax, source.nChunk, source.pData->size() - source.nPos});
  std::copy_n(source.pData->data() + source.nPos, n, pBuffer);
  source.nPos += n;
  return n;
}

inline bool WriteMemory(void* pParam, const std::uint8_t* pData, std::size_t nSize) {
  auto& sink = static_cast<MemoryIo*>(pParam)->sink;
  if (sink.data.size() + nSize > sink.nLimit) return false;
  sink.data.insert(sink.data.end(), pData, pData + nSize);
  return true;
}

struct CodecRun {
  int nStatus;
  Bytes output;
};

inline CodecRun RunImplode(const Bytes& input, unsigned nMode, unsigned nDictSize,
                           std::size_t nChunk = SIZE_MAX) {
  MemoryIo io{{&input, 0, nChunk}, {}};
  const int status = Implode(ReadMemory, WriteMemory, nullptr, &io, nMode, nDictSize);
  return {status, io.sink.data};
}

inline CodecRun RunExplode(const Bytes& input, std::size_t nChunk = SIZE_MAX,
                           std::size_t nOutputLimit = SIZE_MAX) {
  MemoryIo io{{&input, 0, nChunk}, {{}, nOutputLimit}};
  const int status = Explode(ReadMemory, WriteMemory, nullptr, &io);
  return {status, io.sink.data};
}

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Two header bytes, then the bits of the text in stream order ('0' and '1';
// anything else only spaces them out for reading), packed low bit first and
// padded with zero bits to a whole byte.
inline Bytes StreamFromBits(std::uint8_t nMode, std::uint8_t nDictCode, std::string_view bits) {
  Bytes out{nMode, nDictCode};
  unsigned count = 0;
  for (char bit : bits) {
    if (bit != '0' && bit != '1') continue;
    if (count % 8 == 0) out.push_back(0);
    if (bit == '1') out.back() = static_cast<std::uint8_t>(out.back() | (1u << (count % 8)));
    ++count;
  }
  return out;
}
