// libstorm's implode and explode on memory, as a reference for our codec.
// They are called through the library's exported DCL entry points, whose
// published interface lets the caller choose the literal mode and dictionary.
#pragma once

#include <cstring>
#include <vector>

#include "testsupport/codec_test_util.h"

extern "C" {
unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param),
                     char* work_buf, void* param, unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param),
                     char* work_buf, void* param);
}

namespace storm_reference {

// Comfortably above either work buffer the library needs.
inline constexpr std::size_t kWorkSize = 1 << 16;

struct Io {
  const Bytes* pIn;
  std::size_t nPos;
  Bytes* pOut;
};

inline unsigned int Read(char* pBuffer, unsigned int* pSize, void* pParam) {
  auto& io = *static_cast<Io*>(pParam);
  const std::size_t n = std::min<std::size_t>(*pSize, io.pIn->size() - io.nPos);
  std::memcpy(pBuffer, io.pIn->data() + io.nPos, n);
  io.nPos += n;
  return static_cast<unsigned int>(n);
}

inline void Write(char* pBuffer, unsigned int* pSize, void* pParam) {
  auto& io = *static_cast<Io*>(pParam);
  io.pOut->insert(io.pOut->end(), pBuffer, pBuffer + *pSize);
}

// Appends the stream of input to out (the caller may reserve it); 0 on success.
inline unsigned int Implode(const Bytes& input, unsigned nMode, unsigned nDictSize, Bytes& out,
                            std::vector<char>& work) {
  work.resize(kWorkSize);
  Io io{&input, 0, &out};
  unsigned int type = nMode;
  unsigned int dict = nDictSize;
  return implode(Read, Write, work.data(), &io, &type, &dict);
}

// Appends the expansion of stream to out; 0 on success.
inline unsigned int Explode(const Bytes& stream, Bytes& out, std::vector<char>& work) {
  work.resize(kWorkSize);
  Io io{&stream, 0, &out};
  return explode(Read, Write, work.data(), &io);
}

}  // namespace storm_reference
