// Our implode and explode against two independent decoders and an encoder.
#include <gtest/gtest.h>

#include <StormLib.h>
extern "C" {
#include <libdynamite.h>
}

#include <random>
#include <string>

#include "testsupport/codec_test_util.h"

namespace {

Bytes TestInput(int nKind) {
  std::mt19937 generator(static_cast<unsigned>(nKind) + 11);
  Bytes out;
  switch (nKind) {
    case 0:  // pick-list text
      for (int i = 0; i < 4000; ++i) {
        const std::string line = "vendor  " + std::to_string(generator() % 100000) +
                                 " Paving and Grading Co. " + std::to_string(i % 37) + "\n";
        out.insert(out.end(), line.begin(), line.end());
      }
      break;
    case 1:  // random bytes
      out.resize(50000);
      for (auto& b : out) b = static_cast<std::uint8_t>(generator());
      break;
    case 2:  // long runs and short repeats of few symbols
      for (int i = 0; i < 60000; ++i) out.push_back(static_cast<std::uint8_t>("ab\0\xff"[generator() % 4]));
      out.insert(out.end(), 3000, 'q');
      break;
    default:  // tiny
      out = ToBytes("AIAIAIAIAIAIA");
      break;
  }
  return out;
}

constexpr int kInputKinds = 4;

struct DynamiteIo {
  const Bytes* pIn;
  std::size_t nPos;
  Bytes out;
};

size_t DynamiteRead(void* pBuffer, size_t nSize, void* pCookie) {
  auto& io = *static_cast<DynamiteIo*>(pCookie);
  const std::size_t n = std::min(nSize, io.pIn->size() - io.nPos);
  std::copy_n(io.pIn->data() + io.nPos, n, static_cast<std::uint8_t*>(pBuffer));
  io.nPos += n;
  return n;
}

size_t DynamiteWrite(void* pBuffer, size_t nSize, void* pCookie) {
  auto& io = *static_cast<DynamiteIo*>(pCookie);
  const auto* p = static_cast<const std::uint8_t*>(pBuffer);
  io.out.insert(io.out.end(), p, p + nSize);
  return nSize;
}

TEST(CrossCheck, DynamiteExplodesOurBinaryStreams) {
  for (int kind = 0; kind < kInputKinds; ++kind) {
    for (unsigned dict : {1024u, 2048u, 4096u}) {
      const Bytes input = TestInput(kind);
      const CodecRun packed = RunImplode(input, kCodecBinary, dict);
      ASSERT_EQ(packed.nStatus, kCodecOk);
      DynamiteIo io{&packed.output, 0, {}};
      EXPECT_EQ(dynamite_explode(DynamiteRead, DynamiteWrite, &io), DYNAMITE_SUCCESS);
      EXPECT_TRUE(io.out == input) << "kind " << kind << " dict " << dict;
    }
  }
}

Bytes StormExplode(const Bytes& packed, std::size_t nExpected) {
  // It fails when its output buffer is smaller than its input (seen with
  // incompressible data), so leave room.
  Bytes out(std::max(nExpected, packed.size()) + 16);
  int size = static_cast<int>(out.size());
  Bytes in = packed;
  if (!SCompExplode(out.data(), &size, in.data(), static_cast<int>(in.size()))) return {};
  out.resize(static_cast<std::size_t>(size));
  return out;
}

TEST(CrossCheck, StormExplodesOurStreamsInBothModes) {
  for (int kind = 0; kind < kInputKinds; ++kind) {
    for (unsigned mode : {kCodecBinary, kCodecAscii}) {
      for (unsigned dict : {1024u, 2048u, 4096u}) {
        const Bytes input = TestInput(kind);
        const CodecRun packed = RunImplode(input, mode, dict);
        ASSERT_EQ(packed.nStatus, kCodecOk);
        ASSERT_NE(packed.output.size(), input.size());  // equal sizes would mean stored data
        EXPECT_TRUE(StormExplode(packed.output, input.size()) == input)
            << "kind " << kind << " mode " << mode << " dict " << dict;
      }
    }
  }
}

TEST(CrossCheck, WeExplodeStormsStreams) {
  for (int kind = 0; kind < kInputKinds; ++kind) {
    Bytes input = TestInput(kind);
    Bytes packed(input.size() * 2 + 64);
    int size = static_cast<int>(packed.size());
    ASSERT_TRUE(SCompImplode(packed.data(), &size, input.data(), static_cast<int>(input.size())));
    packed.resize(static_cast<std::size_t>(size));
    const CodecRun unpacked = RunExplode(packed);
    EXPECT_EQ(unpacked.nStatus, kCodecOk) << "kind " << kind;
    EXPECT_TRUE(unpacked.output == input) << "kind " << kind;
  }
}

}  // namespace
