// Explode must stop cleanly on any input; what it accepts must survive an
// implode and explode round trip.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "platform/explode.h"
#include "platform/implode.h"
#include "testsupport/codec_test_util.h"

namespace {

constexpr std::size_t kOutputLimit = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const CodecRun expanded = RunExplode(Bytes(pData, pData + nSize), SIZE_MAX, kOutputLimit);
  if (expanded.nStatus != kCodecOk) return 0;
  const unsigned mode = nSize > 0 ? pData[0] : 0;
  const unsigned dict = 1024u << (nSize > 1 ? pData[1] - 4 : 0);
  const CodecRun packed = RunImplode(expanded.output, mode, dict);
  if (packed.nStatus != kCodecOk) std::abort();
  const CodecRun again = RunExplode(packed.output);
  if (again.nStatus != kCodecOk || again.output != expanded.output) std::abort();
  return 0;
}
