// Our implode and explode against two independent decoders and an encoder.
#include <gtest/gtest.h>

#include <StormLib.h>
extern "C" {
#include <libdynamite.h>
}

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>
#include <string>

#include "platform/codec_tables.h"
#include "platform/tests/cross_check/storm_reference.h"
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
    case 3:  // runs of 1 to 1,200 equal bytes of four values
      while (out.size() < 100000)
        out.insert(out.end(), 1 + generator() % 1200, static_cast<std::uint8_t>("abcd"[generator() % 4]));
      break;
    case 4:  // runs of every length from 1 to 1,200, two values in turn
      for (std::size_t length = 1; length <= 1200; ++length)
        out.insert(out.end(), length, length % 2 == 0 ? 'a' : 'b');
      break;
    case 5:  // binary records: little-endian counters, flags and short periods
      for (std::uint32_t i = 0; i < 12000; ++i) {
        const std::uint32_t value = i * 7 + (generator() % 4);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
        out.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 0xFF : 0x00));
        out.insert(out.end(), generator() % 9, static_cast<std::uint8_t>(i % 7));
      }
      break;
    default:  // tiny
      out = ToBytes("AIAIAIAIAIAIA");
      break;
  }
  return out;
}

constexpr int kInputKinds = 7;
constexpr int kRandomKind = 1;
constexpr int kShortMatchKinds[] = {2, 4, 5};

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

TEST(CrossCheck, WeExplodeStormsStreamsOfEveryModeAndDictionary) {
  std::vector<char> work;
  for (int kind = 0; kind < kInputKinds; ++kind) {
    for (unsigned mode : {kCodecBinary, kCodecAscii}) {
      for (unsigned dict : {1024u, 2048u, 4096u}) {
        SCOPED_TRACE("kind " + std::to_string(kind) + " mode " + std::to_string(mode) +
                     " dict " + std::to_string(dict));
        const Bytes input = TestInput(kind);
        Bytes packed;
        ASSERT_EQ(storm_reference::Implode(input, mode, dict, packed, work), 0u);
        ASSERT_EQ(packed[0], mode);
        ASSERT_EQ(packed[1], DictSizeCode(dict));
        const CodecRun unpacked = RunExplode(packed, 1000);
        EXPECT_EQ(unpacked.nStatus, kCodecOk);
        EXPECT_TRUE(unpacked.output == input);
      }
    }
  }
}

// Our longest-match search with one position of lookahead is never longer than
// the reference encoder's at the same settings on text and on long runs. Left
// out: random bytes, where both are close to the all-literal size, and inputs
// of mostly short matches (few symbols, runs of every length, binary records),
// where the best choice among them takes a cost parse, slower than this search.
TEST(CrossCheck, OurStreamsAreNoLongerThanStorms) {
  std::vector<char> work;
  for (int kind = 0; kind < kInputKinds; ++kind) {
    const bool bShortMatches =
        std::ranges::find(kShortMatchKinds, kind) != std::end(kShortMatchKinds);
    if (kind == kRandomKind || bShortMatches) continue;
    for (unsigned mode : {kCodecBinary, kCodecAscii}) {
      for (unsigned dict : {1024u, 2048u, 4096u}) {
        const Bytes input = TestInput(kind);
        Bytes theirs;
        ASSERT_EQ(storm_reference::Implode(input, mode, dict, theirs, work), 0u);
        EXPECT_LE(RunImplode(input, mode, dict).output.size(), theirs.size())
            << "kind " << kind << " mode " << mode << " dict " << dict;
      }
    }
  }
}

}  // namespace
