#include "platform/implode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/codec_tables.h"
#include "testsupport/codec_test_util.h"

namespace {

constexpr unsigned kModes[] = {kCodecBinary, kCodecAscii};
constexpr unsigned kDictSizes[] = {1024, 2048, 4096};

Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 generator(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(generator());
  return out;
}

// Lines of an 8-character key and a value, as in a pick-list file.
Bytes ListText(std::size_t nLines) {
  std::string text;
  std::mt19937 generator(7);
  const char* const keys[] = {"vendor  ", "worktype", "dbetype ", "subtype "};
  for (std::size_t i = 0; i < nLines; ++i) {
    text += keys[generator() % 4];
    text += std::to_string(10000 + generator() % 90000) + " Contractor " +
            std::to_string(generator() % 500) + " Inc.\n";
  }
  return ToBytes(text);
}

// Bytes of a stream that codes every input byte as a literal.
std::size_t LiteralOnlySize(const Bytes& input, unsigned nMode) {
  std::size_t bits = 1 + 7 + 8;  // end code
  for (std::uint8_t b : input) bits += 1 + (nMode == kCodecBinary ? 8 : kLiteralBits[b]);
  return 2 + (bits + 7) / 8;
}

TEST(Implode, EmptyInputIsHeaderAndEndCode) {
  // 1 0000000 11111111 -> 0x01 0xFF
  EXPECT_EQ(RunImplode({}, kCodecBinary, 1024).output, (Bytes{0x00, 0x04, 0x01, 0xFF}));
  EXPECT_EQ(RunImplode({}, kCodecAscii, 4096).output, (Bytes{0x01, 0x06, 0x01, 0xFF}));
}

TEST(Implode, PublishedTextGivesThePublishedVector) {
  // Two literals and one match of 11 from distance 2 is the only good parse.
  EXPECT_EQ(RunImplode(ToBytes("AIAIAIAIAIAIA"), kCodecBinary, 1024).output,
            (Bytes{0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f}));
}

TEST(Implode, RoundTripsInEveryModeAndDictionary) {
  Bytes allBytes;
  for (int repeat = 0; repeat < 3; ++repeat)
    for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<std::uint8_t>(b));
  const struct {
    const char* pszName;
    Bytes data;
  } inputs[] = {
      {"empty", {}},
      {"one byte", {0x41}},
      {"text", ListText(3000)},
      {"all byte values", allBytes},
      {"one byte repeated", Bytes(100000, 'z')},
      {"random", RandomBytes(70000, 1)},
  };
  for (const auto& input : inputs) {
    for (unsigned mode : kModes) {
      for (unsigned dict : kDictSizes) {
        SCOPED_TRACE(std::string(input.pszName) + " mode " + std::to_string(mode) + " dict " +
                     std::to_string(dict));
        // Odd read sizes move the window at other places than full reads.
        const CodecRun packed = RunImplode(input.data, mode, dict, dict == 2048 ? 777 : SIZE_MAX);
        ASSERT_EQ(packed.nStatus, kCodecOk);
        EXPECT_EQ(packed.output[0], mode);
        EXPECT_EQ(packed.output[1], DictSizeCode(dict));
        EXPECT_LE(packed.output.size(), LiteralOnlySize(input.data, mode));
        const CodecRun unpacked = RunExplode(packed.output, dict == 1024 ? 5 : SIZE_MAX);
        ASSERT_EQ(unpacked.nStatus, kCodecOk);
        EXPECT_TRUE(unpacked.output == input.data);
      }
    }
  }
}

TEST(Implode, CompressesRepetitiveText) {
  const Bytes text = ListText(20000);
  for (unsigned mode : kModes) {
    const CodecRun packed = RunImplode(text, mode, 4096);
    ASSERT_EQ(packed.nStatus, kCodecOk);
    EXPECT_LT(packed.output.size() * 2, text.size()) << "mode " << mode;
  }
  const CodecRun runs = RunImplode(Bytes(100000, ' '), kCodecBinary, 1024);
  // One literal, then 194 matches from distance 1 of at most 1 + 7 + 8 + 2 + 4
  // bits each (the last one shorter), and the end code.
  EXPECT_LE(runs.output.size(), 2u + (9 + 194 * 22 + 16 + 7) / 8);
}

TEST(Implode, ReachesBackExactlyOneDictionary) {
  // Random data repeated with a period of the dictionary size compresses to
  // about half; one byte more and the repeat is out of reach.
  for (unsigned dict : kDictSizes) {
    for (std::size_t period : {std::size_t{dict}, std::size_t{dict} + 1}) {
      const Bytes block = RandomBytes(period, dict);
      Bytes data;
      for (int i = 0; i < 8; ++i) data.insert(data.end(), block.begin(), block.end());
      const CodecRun packed = RunImplode(data, kCodecBinary, dict);
      ASSERT_EQ(packed.nStatus, kCodecOk);
      EXPECT_TRUE(RunExplode(packed.output).output == data);
      if (period == dict)
        EXPECT_LT(packed.output.size(), data.size() / 4) << dict;
      else
        EXPECT_GT(packed.output.size(), data.size()) << dict;
    }
  }
}

TEST(Implode, LongestMatchEndingAtTheWindowEndDoesNotEndTheInput) {
  // 421 bytes without 'z', then a run of 'z': a literal, then matches of 518
  // from position 422, the 15th of which ends exactly at the end of a full
  // 8192-byte window read, while more input waits.
  Bytes data = RandomBytes(421, 4);
  for (auto& b : data) b = static_cast<std::uint8_t>(b % 100);
  data.insert(data.end(), 20000, 'z');
  const CodecRun packed = RunImplode(data, kCodecBinary, 4096);
  ASSERT_EQ(packed.nStatus, kCodecOk);
  EXPECT_TRUE(RunExplode(packed.output).output == data);
}

TEST(Implode, RoundTripsTheFuzzerFinding) {
  // A stream whose expansion once imploded to a shorter text.
  std::ifstream in(TESTDATA_DIR "/implode_lookahead_regression.imp", std::ios::binary);
  const Bytes stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const CodecRun expanded = RunExplode(stream);
  ASSERT_EQ(expanded.nStatus, kCodecOk);
  const CodecRun packed = RunImplode(expanded.output, stream[0], 1024u << (stream[1] - 4));
  ASSERT_EQ(packed.nStatus, kCodecOk);
  EXPECT_TRUE(RunExplode(packed.output).output == expanded.output);
}

TEST(Implode, RefusesBadSettingsAndReportsRefusedOutput) {
  EXPECT_EQ(RunImplode({}, 2, 1024).nStatus, kCodecBadMode);
  EXPECT_EQ(RunImplode({}, kCodecBinary, 1000).nStatus, kCodecBadDictSize);
  EXPECT_EQ(RunImplode({}, kCodecBinary, 8192).nStatus, kCodecBadDictSize);

  const Bytes data = RandomBytes(5000, 3);
  MemoryIo io{{&data}, {{}, 100}};
  EXPECT_EQ(Implode(ReadMemory, WriteMemory, nullptr, &io, kCodecBinary, 4096),
            kCodecWriteFailed);
}

TEST(Implode, UsesTheCallersWorkAreaAtAnyAlignment) {
  const Bytes data = ListText(500);
  std::vector<std::uint8_t> work(kCodecWorkAreaSize + 1);
  MemoryIo packing{{&data}, {}};
  ASSERT_EQ(Implode(ReadMemory, WriteMemory, work.data() + 1, &packing, kCodecAscii, 2048),
            kCodecOk);
  MemoryIo unpacking{{&packing.sink.data}, {}};
  ASSERT_EQ(Explode(ReadMemory, WriteMemory, work.data() + 1, &unpacking), kCodecOk);
  EXPECT_TRUE(unpacking.sink.data == data);
}

}  // namespace
