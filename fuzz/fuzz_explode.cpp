// Explode must stop cleanly on any input; what it accepts must survive an
// implode and explode round trip.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "platform/explode.h"
#include "platform/implode.h"

namespace {

constexpr std::size_t kOutputLimit = 1 << 20;

struct Io {
  const std::uint8_t* pIn;
  std::size_t nLeft;
  std::size_t nLimit;
  std::vector<std::uint8_t> out;
};

std::size_t Read(void* pParam, std::uint8_t* pBuffer, std::size_t nMax) {
  auto& io = *static_cast<Io*>(pParam);
  const std::size_t n = nMax < io.nLeft ? nMax : io.nLeft;
  if (n != 0) std::memcpy(pBuffer, io.pIn, n);
  io.pIn += n;
  io.nLeft -= n;
  return n;
}

bool Write(void* pParam, const std::uint8_t* pData, std::size_t nSize) {
  auto& io = *static_cast<Io*>(pParam);
  if (io.out.size() + nSize > io.nLimit) return false;
  io.out.insert(io.out.end(), pData, pData + nSize);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  Io expanded{pData, nSize, kOutputLimit, {}};
  if (Explode(Read, Write, nullptr, &expanded) != kCodecOk) return 0;
  const unsigned mode = nSize > 0 ? pData[0] : 0;
  const unsigned dict = 1024u << (nSize > 1 ? pData[1] - 4 : 0);
  Io packed{expanded.out.data(), expanded.out.size(), 2 * kOutputLimit, {}};
  if (Implode(Read, Write, nullptr, &packed, mode, dict) != kCodecOk) std::abort();
  Io again{packed.out.data(), packed.out.size(), kOutputLimit, {}};
  if (Explode(Read, Write, nullptr, &again) != kCodecOk || again.out != expanded.out) std::abort();
  return 0;
}
