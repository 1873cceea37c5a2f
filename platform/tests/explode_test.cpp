#include "platform/explode.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/codec_test_util.h"

namespace {

const Bytes kPublishedVector = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};

// Bits of the streams below, in stream order. Codes are canonical per table
// with every bit complemented:
//   flag 0 then a literal, flag 1 then a match;
//   binary literal: 8 bits low bit first ('x' = 0x78 -> 00011110);
//   length codes: 2 -> 101, 3 -> 11, 16..23 -> 00010 + 3 bits, 264..519 -> 0000000 + 8 bits;
//   distance high bits: 0 -> 11, 1 -> 1011; then 2 low bits after length 2,
//   else 4, 5 or 6 low bits for dictionaries of 1024, 2048 or 4096;
//   end of stream: length 519 = 1 0000000 11111111.
//   ASCII literals: ' ' -> 1111 (the one 4-bit code), 'a' -> 11100,
//   0xFF -> 0000000000000 (the last 13-bit code).
struct HandStream {
  const char* pszName;
  std::uint8_t nMode;
  std::uint8_t nDictCode;
  const char* pszBits;
  std::string expected;
};

const std::string kXyText = "xyxyxyxyxyxyxyxyxyzxyx";

class ExplodeHandStreams : public ::testing::TestWithParam<HandStream> {};

TEST_P(ExplodeHandStreams, ExpandToTheirText) {
  const HandStream& c = GetParam();
  const Bytes stream = StreamFromBits(c.nMode, c.nDictCode, c.pszBits);
  const CodecRun run = RunExplode(stream);
  EXPECT_EQ(run.nStatus, kCodecOk);
  EXPECT_EQ(std::string(run.output.begin(), run.output.end()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ExplodeHandStreams,
    ::testing::Values(
        // 'x', 'y', 16 bytes from distance 2, 'z', 3 bytes from distance 19
        // (distance - 1 = 18: high 1 and low 2 with 4 low bits, else high 0, low 18).
        HandStream{"Dict1024", 0, 4,
                   "0 00011110  0 10011110  1 00010 000  11 1000  0 01011110"
                   "  1 11  1011 0100  1 0000000 11111111",
                   kXyText},
        HandStream{"Dict2048", 0, 5,
                   "0 00011110  0 10011110  1 00010 000  11 10000  0 01011110"
                   "  1 11  11 01001  1 0000000 11111111",
                   kXyText},
        HandStream{"Dict4096", 0, 6,
                   "0 00011110  0 10011110  1 00010 000  11 100000  0 01011110"
                   "  1 11  11 010010  1 0000000 11111111",
                   kXyText},
        // Length 2 takes 2 low distance bits whatever the dictionary: "ab" + 2 from distance 2.
        HandStream{"ShortMatchDict4096", 0, 6,
                   "0 10000110  0 01000110  1 101  11 10  1 0000000 11111111", "abab"},
        // The longest match, 518 = 264 + 254, is not the end code.
        HandStream{"LongestMatch", 0, 4, "0 10000110  1 0000000 01111111  11 0000  1 0000000 11111111",
                   std::string(519, 'a')},
        // 'a', ' ', 3 bytes from distance 2, 0xFF.
        HandStream{"Ascii", 1, 5,
                   "0 11100  0 1111  1 11  11 10000  0 0000000000000  1 0000000 11111111",
                   "a a a\xFF"}),
    [](const ::testing::TestParamInfo<HandStream>& info) { return info.param.pszName; });

TEST(Explode, PublishedVectorGivesItsText) {
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, SIZE_MAX}) {
    const CodecRun run = RunExplode(kPublishedVector, chunk);
    EXPECT_EQ(run.nStatus, kCodecOk);
    EXPECT_EQ(std::string(run.output.begin(), run.output.end()), "AIAIAIAIAIAIA");
  }
}

TEST(Explode, StopsCleanlyOnBadInput) {
  const struct {
    const char* pszName;
    Bytes stream;
    int nStatus;
  } cases[] = {
      {"empty", {}, kCodecTruncated},
      {"header only", {0x00, 0x04}, kCodecTruncated},
      {"no end code", Bytes(kPublishedVector.begin(), kPublishedVector.end() - 1), kCodecTruncated},
      {"mode 2", {0x02, 0x04, 0x82, 0x24}, kCodecBadMode},
      {"dictionary code 3", {0x00, 0x03, 0x82, 0x24}, kCodecBadDictSize},
      {"dictionary code 7", {0x00, 0x07, 0x82, 0x24}, kCodecBadDictSize},
      // 'A', then 3 bytes from distance 2 with only one byte written.
      {"distance past the start", StreamFromBits(0, 4, "0 10000010  1 11  11 1000"), kCodecBadData},
      {"match first", StreamFromBits(0, 4, "1 11  11 0000  1 0000000 11111111"), kCodecBadData},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunExplode(c.stream).nStatus, c.nStatus) << c.pszName;
  }
}

TEST(Explode, RefusedOutputStopsIt) {
  EXPECT_EQ(RunExplode(kPublishedVector, SIZE_MAX, 5).nStatus, kCodecWriteFailed);
}

}  // namespace
