/*
 * Checks the block-framed compressed stream from both sides: files put together by hand are read
 * through PackFile, and files written through PackFile are taken apart by their framing. A file is
 * a row of blocks, each with a mark, two lengths, the compressed bytes and the mark again,
 * followed by an end mark. PackFileInit has to come before a stream is opened, which the fixture
 * does for each test, and PackFileTerm undoes it. A read that returns 0 may mean the end or
 * damage, so the tests also ask for the last status.
 */
#include "contract/lists/pack_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"
#include "platform/explode.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as in the files: 0x1248 becomes the bytes 48 12.
Bytes Word(std::uint16_t w) { return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)}; }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A binary implode stream of literals only, dictionary 1024: per byte a 0 flag
// and its 8 bits, low bit first; then the end code 1 0000000 11111111.
Bytes LiteralStream(const Bytes& plain) {
  // The two header bytes of the stream: 0 is the binary mode and 4 stands for the 1024 dictionary.
  Bytes out{0x00, 0x04};
  unsigned count = 0;
  // Bits fill each byte from its low end, and a new byte starts at every eighth bit. For 'a'
  // (0x61) the flag 0 and the bits 1 0 0 0 0 1 1 give 0xC2, and the last 0 opens the next byte.
  auto put = [&](unsigned bit) {
    if (count % 8 == 0) out.push_back(0);
    out.back() = static_cast<std::uint8_t>(out.back() | (bit << (count % 8)));
    ++count;
  };
  for (std::uint8_t byte : plain) {
    put(0);
    for (unsigned i = 0; i < 8; ++i) put((byte >> i) & 1);
  }
  put(1);
  for (int i = 0; i < 7; ++i) put(0);
  for (int i = 0; i < 8; ++i) put(1);
  return out;
}

// 0x1248, c, p, the c bytes, 0x1248.
Bytes Block(const Bytes& imploded, std::size_t nPlain) {
  // The plain length is the caller's word and is not checked against the stream. Both lengths are
  // cut to 16 bits.
  return Join({Word(kPackBlockMark), Word(static_cast<std::uint16_t>(imploded.size())),
               Word(static_cast<std::uint16_t>(nPlain)), imploded, Word(kPackBlockMark)});
}

const Bytes kEnd = Word(kPackEndMark);

struct BlockInfo {
  std::size_t nOffset;
  std::uint16_t wCompressed;
  std::uint16_t wPlain;
};

// Walks the framing of a written file; fails the test where it is wrong.
std::vector<BlockInfo> Blocks(const Bytes& file) {
  std::vector<BlockInfo> blocks;
  std::size_t at = 0;
  auto word = [&](std::size_t pos) { return static_cast<std::uint16_t>(file[pos] | (file[pos + 1] << 8)); };
  // Stops at the first word that is not a block mark, which must then be the end mark and the last
  // two bytes of the file.
  while (at + 2 <= file.size() && word(at) == kPackBlockMark) {
    EXPECT_LE(at + 6, file.size());
    const BlockInfo block{at, word(at + 2), word(at + 4)};
    EXPECT_LE(at + 8 + block.wCompressed, file.size());
    EXPECT_EQ(word(at + 6 + block.wCompressed), kPackBlockMark);
    blocks.push_back(block);
    // Eight bytes of framing surround the compressed ones: the leading mark, the two lengths and
    // the closing mark, two bytes each.
    at += 8 + block.wCompressed;
  }
  EXPECT_EQ(at + 2, file.size());
  EXPECT_EQ(word(at), kPackEndMark);
  return blocks;
}

class PackFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PackFileInit(nullptr, 0, 4096), 1); }
  void TearDown() override { PackFileTerm(); }

  // Reads all plain bytes of a file through a stream with the given buffer.
  Bytes ReadAll(const std::string& name, std::size_t nBuffer, int* pnStatus = nullptr) {
    PackFile* pStream = PackFileOpen(m_folder.Path(name).c_str(), "rb", nullptr, nBuffer);
    EXPECT_NE(pStream, nullptr);
    if (pStream == nullptr) return {};
    Bytes all;
    // 333 does not divide the block sizes used here, so reads keep running across block borders.
    std::uint8_t chunk[333];
    // Zero ends the loop both at the end of the data and at damage, so callers that care pass
    // pnStatus.
    while (std::size_t n = PackFileRead(pStream, chunk, sizeof chunk, sizeof chunk))
      all.insert(all.end(), chunk, chunk + n);
    // Asked before the close, because the status belongs to the stream.
    if (pnStatus != nullptr) *pnStatus = PackFileLastStatus(pStream);
    EXPECT_TRUE(PackFileClose(pStream));
    return all;
  }

  void WriteAll(const std::string& name, const Bytes& plain, std::size_t nBuffer) {
    PackFile* pStream = PackFileOpen(m_folder.Path(name).c_str(), "wb", nullptr, nBuffer);
    ASSERT_NE(pStream, nullptr);
    std::size_t done = 0;
    // One call takes no more than the buffer has room for, such as 4096 of 5000 bytes, so the rest
    // is offered again. The buffer size thereby sets the plain size of the blocks.
    while (done < plain.size()) {
      const std::size_t n = PackBufferWrite(pStream, plain.data() + done, plain.size() - done);
      ASSERT_NE(n, 0u);
      done += n;
    }
    EXPECT_TRUE(PackFileClose(pStream));
  }

  TempFolder m_folder;
};

TEST_F(PackFileTest, ReadsHandBuiltListFile) {
  // The NUL is added as a character because a string built from a literal stops before the
  // literal's own terminator.
  const Bytes content = Join({Word(2), Text(std::string("vendor  A1") + '\0'),
                              Text(std::string("worktypeXYZ") + '\0')});
  m_folder.Write("list.bin", Join({Block(LiteralStream(content), content.size()), kEnd}));

  PackFile* pStream = PackFileOpen(m_folder.Path("list.bin").c_str(), "rb", nullptr, 4096);
  ASSERT_NE(pStream, nullptr);
  EXPECT_EQ(PackFileReadWord(pStream), 2);
  char record[64];
  // A length of 0 asks for one record up to and including its NUL, so "vendor  A1" counts as 11
  // bytes. A nonzero length, as in ReadAll, asks for that many bytes instead.
  EXPECT_EQ(PackFileRead(pStream, record, 0, sizeof record), 11u);
  EXPECT_STREQ(record, "vendor  A1");
  EXPECT_EQ(PackFileRead(pStream, record, 0, sizeof record), 12u);
  EXPECT_STREQ(record, "worktypeXYZ");
  EXPECT_EQ(PackFileRead(pStream, record, 0, sizeof record), 0u);
  EXPECT_EQ(PackFileLastStatus(pStream), kPackEndOfData);
  EXPECT_TRUE(PackFileClose(pStream));
}

TEST_F(PackFileTest, ReadsBlocksMadeByAnotherCompressor) {
  // The published stream for "AIAIAIAIAIAIA" as one block, then a literal block.
  const Bytes published = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
  // The first stream packs 13 bytes into 8, while literals alone would need 19, so it contains
  // copies, which LiteralStream never makes.
  m_folder.Write("two.bin", Join({Block(published, 13), Block(LiteralStream(Text("xyz")), 3), kEnd}));
  EXPECT_EQ(ReadAll("two.bin", 4096), Text("AIAIAIAIAIAIAxyz"));
}

TEST_F(PackFileTest, ZeroRecordsAreOneBlockOfTheCount) {
  WriteAll("empty.bin", Word(0), 4096);
  const Bytes file = m_folder.Read("empty.bin");
  const std::vector<BlockInfo> blocks = Blocks(file);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].wPlain, 2);

  // State handed through the codec's void pointer: p and n are the input still to be read, out
  // collects the plain bytes. The input starts at byte 6, just past the mark and the two lengths.
  struct Io {
    const std::uint8_t* p;
    std::size_t n;
    Bytes out;
  } io{file.data() + 6, blocks[0].wCompressed, {}};
  // Expands the block with the codec itself, so the written bytes are checked without relying on
  // the stream reader. The input callback returns 0 once the block is used up.
  ASSERT_EQ(Explode(
                [](void* pv, std::uint8_t* b, std::size_t max) {
                  auto& s = *static_cast<Io*>(pv);
                  const std::size_t n = std::min(max, s.n);
                  std::copy_n(s.p, n, b);
                  s.p += n;
                  s.n -= n;
                  return n;
                },
                [](void* pv, const std::uint8_t* d, std::size_t n) {
                  static_cast<Io*>(pv)->out.insert(static_cast<Io*>(pv)->out.end(), d, d + n);
                  return true;
                },
                nullptr, &io),
            kCodecOk);
  EXPECT_EQ(io.out, Word(0));

  PackFile* pStream = PackFileOpen(m_folder.Path("empty.bin").c_str(), "rb", nullptr, 4096);
  ASSERT_NE(pStream, nullptr);
  EXPECT_EQ(PackFileReadWord(pStream), 0);
  char record[16];
  EXPECT_EQ(PackFileRead(pStream, record, 0, sizeof record), 0u);
  EXPECT_EQ(PackFileLastStatus(pStream), kPackEndOfData);
  PackFileClose(pStream);
}

TEST_F(PackFileTest, LongRecordSpansBlocksAndReadsBackWhole) {
  const std::string text(10000, 'r');
  // 2 bytes of count, 10000 of text and the NUL make 10003 plain bytes, which fill two blocks of
  // 4096 and leave 1811 for the third.
  const Bytes plain = Join({Word(1), Text(text), Bytes{0}});
  WriteAll("long.bin", plain, 4096);
  const std::vector<BlockInfo> blocks = Blocks(m_folder.Read("long.bin"));
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].wPlain, 4096);
  EXPECT_EQ(blocks[1].wPlain, 4096);
  EXPECT_EQ(blocks[2].wPlain, 10003 - 8192);

  PackFile* pStream = PackFileOpen(m_folder.Path("long.bin").c_str(), "rb", nullptr, 4096);
  ASSERT_NE(pStream, nullptr);
  EXPECT_EQ(PackFileReadWord(pStream), 1);
  std::vector<char> record(20000);
  EXPECT_EQ(PackFileRead(pStream, record.data(), 0, record.size()), 10001u);
  EXPECT_EQ(std::string(record.data()), text);
  PackFileClose(pStream);
}

TEST_F(PackFileTest, BlockLargerThanTheReadBufferComesInParts) {
  Bytes plain;
  std::mt19937 generator(5);
  for (int i = 0; i < 30000; ++i) plain.push_back(static_cast<std::uint8_t>('a' + generator() % 6));
  // A buffer as large as the data puts all 30000 bytes into one block.
  WriteAll("big.bin", plain, 30000);
  ASSERT_EQ(Blocks(m_folder.Read("big.bin")).size(), 1u);
  // Both read buffers are smaller than the block, so its expansion has to pause and go on at a
  // later read. With 29999 the last part is a single byte.
  for (std::size_t buffer : {std::size_t{1000}, std::size_t{29999}})
    EXPECT_EQ(ReadAll("big.bin", buffer), plain) << buffer;
}

TEST_F(PackFileTest, RecordLongerThanTheDestinationIsCutAndSkipped) {
  const Bytes plain = Join({Text(std::string(5000, 'v')), Bytes{0}, Text("next"), Bytes{0}});
  WriteAll("cut.bin", plain, 4096);
  PackFile* pStream = PackFileOpen(m_folder.Path("cut.bin").c_str(), "rb", nullptr, 4096);
  ASSERT_NE(pStream, nullptr);
  std::vector<char> record(4096, 'x');
  // The limit includes the terminator: 4095 characters and a NUL are stored. The other 905
  // characters, which run on into the second block, are skipped, so the next read starts at "next"
  // and not inside the cut record.
  EXPECT_EQ(PackFileRead(pStream, record.data(), 0, record.size()), 4096u);
  EXPECT_EQ(std::string(record.data()), std::string(4095, 'v'));
  EXPECT_EQ(PackFileRead(pStream, record.data(), 0, record.size()), 5u);
  EXPECT_STREQ(record.data(), "next");
  PackFileClose(pStream);
}

TEST_F(PackFileTest, DamagedBlockStopsReadingWithItsStatus) {
  const Bytes first = Text(std::string(100, 'a'));
  const Bytes second = Text("second block");
  const Bytes good = Join({Block(LiteralStream(first), first.size()),
                           Block(LiteralStream(second), second.size()), kEnd});
  // The first stream has 2 header bytes and 916 bits, that is 117 bytes in all, so the second
  // block starts at 125.
  const std::size_t at = 8 + LiteralStream(first).size();  // offset of the second block
  const struct {
    const char* pszName;
    std::size_t nOffset;
    std::uint8_t byte;
    int nStatus;
  } damages[] = {
      {"leading mark", at, 0x49, kPackBadBlockMark},
      {"compressed mode byte", at + 6, 0x07, kPackExpandFailed},
      {"plain length", at + 4, 0x0D, kPackBadPlainSize},
      {"closing mark", at + 6 + LiteralStream(second).size(), 0x00, kPackBadClosingMark},
  };
  for (const auto& damage : damages) {
    Bytes file = good;
    file[damage.nOffset] = damage.byte;
    m_folder.Write("damaged.bin", file);
    int status = 0;
    // Nothing of the second block may come out, even where its data expands correctly and only the
    // length or the closing mark is wrong.
    EXPECT_EQ(ReadAll("damaged.bin", 4096, &status), first) << damage.pszName;
    EXPECT_EQ(status, damage.nStatus) << damage.pszName;
  }
  m_folder.Write("cut.bin", Bytes(good.begin(), good.end() - 2));  // no end mark
  int status = 0;
  // Here both blocks are whole and are delivered; the error appears only when the next mark is
  // looked for.
  EXPECT_EQ(ReadAll("cut.bin", 4096, &status), Join({first, second}));
  EXPECT_EQ(status, kPackBadBlockMark);
}

TEST_F(PackFileTest, FileStartingWithTheEndMarkHasNoData) {
  m_folder.Write("end.bin", kEnd);
  PackFile* pStream = PackFileOpen(m_folder.Path("end.bin").c_str(), "rb", nullptr, 4096);
  ASSERT_NE(pStream, nullptr);
  // 0 is also a valid count, as in the file of zero records above, so the status is needed to see
  // that no count was there.
  EXPECT_EQ(PackFileReadWord(pStream), 0);
  EXPECT_EQ(PackFileLastStatus(pStream), kPackEndOfData);
  PackFileClose(pStream);
}

TEST_F(PackFileTest, RoundTripsInEveryModeAndDictionary) {
  Bytes plain;
  for (int i = 0; i < 3000; ++i) {
    // 10007 is prime, so the 3000 numbers all differ, while the words around them repeat and
    // compress well.
    const std::string line = "vendor  " + std::to_string(i * 7919 % 10007) + " Paving Co.";
    plain.insert(plain.end(), line.begin(), line.end());
    plain.push_back(0);
  }
  for (unsigned mode : {0u, 1u}) {
    for (unsigned dict : {1024u, 2048u, 4096u}) {
      // Called again without PackFileTerm: a later call changes the mode and dictionary used for
      // the next file.
      PackFileInit(nullptr, mode, dict);
      WriteAll("list.bin", plain, 4096);
      const Bytes file = m_folder.Read("list.bin");
      EXPECT_EQ(file[6], mode);
      // The byte is the power of two less 6: 1024 is 2 to the 10th and gives 4.
      EXPECT_EQ(file[7], dict == 1024 ? 4 : dict == 2048 ? 5 : 6);
      EXPECT_LT(file.size() * 2, plain.size());
      EXPECT_EQ(ReadAll("list.bin", 4096), plain) << mode << " " << dict;
    }
  }
}

TEST_F(PackFileTest, LaterInitChangesSettingsButKeepsTheFirstWorkArea) {
  // SetUp has already initialised the module, so it is ended first; otherwise the work area passed
  // below would not be the first one.
  PackFileTerm();
  // The fill value makes any write into a work area visible: at the end the first must have
  // changed and the second must not.
  std::vector<std::uint8_t> first(kCodecWorkAreaSize, 0xAA);
  std::vector<std::uint8_t> second(kCodecWorkAreaSize, 0xAA);
  ASSERT_EQ(PackFileInit(first.data(), 0, 4096), 1);
  ASSERT_EQ(PackFileInit(second.data(), 7, 2048), 1);  // mode 7 is ignored
  ASSERT_EQ(PackFileInit(nullptr, 1, 3000), 1);        // dictionary 3000 is ignored
  WriteAll("a.bin", Text("some text some text"), 4096);
  const Bytes file = m_folder.Read("a.bin");
  EXPECT_EQ(file[6], 1);  // ASCII
  EXPECT_EQ(file[7], 5);  // 2048
  EXPECT_NE(first, std::vector<std::uint8_t>(kCodecWorkAreaSize, 0xAA));
  EXPECT_EQ(second, std::vector<std::uint8_t>(kCodecWorkAreaSize, 0xAA));
  PackFileTerm();  // before the work areas go
}

TEST_F(PackFileTest, ReportsStatusesWithoutAStream) {
  char record[8];
  EXPECT_EQ(PackFileRead(nullptr, record, 0, sizeof record), 0u);
  // With no stream to ask, null gives the status of the latest call that failed without one.
  EXPECT_EQ(PackFileLastStatus(nullptr), kPackNotReady);

  EXPECT_EQ(PackFileOpen(m_folder.Path("missing.bin").c_str(), "rb", nullptr, 4096), nullptr);
  EXPECT_EQ(PackFileLastStatus(nullptr), kPackCannotOpen);
  EXPECT_EQ(PackFileOpen(m_folder.Path("no/such/folder.bin").c_str(), "wb", nullptr, 4096), nullptr);
  EXPECT_EQ(PackFileLastStatus(nullptr), kPackCannotOpen);

  // A buffer size of 0 is refused before the file is used, and it is reported as lack of memory.
  EXPECT_EQ(PackFileAttach(stdin, nullptr, 0), nullptr);
  EXPECT_EQ(PackFileLastStatus(nullptr), kPackNoMemory);

  PackFileTerm();
  EXPECT_EQ(PackFileOpen(m_folder.Path("x.bin").c_str(), "wb", nullptr, 4096), nullptr);
  EXPECT_EQ(PackFileLastStatus(nullptr), kPackNotReady);
  // Neither the refused opens nor the one after PackFileTerm may leave a file behind.
  EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(PackFileTest, StatusTexts) {
  EXPECT_STREQ(PackFileStatusText(kPackEndOfData), "end of data reached");
  EXPECT_STREQ(PackFileStatusText(kPackBadBlockMark), "a block does not start with 0x1248");
  EXPECT_STREQ(PackFileStatusText(kPackExpandFailed), "the expansion failed");
  EXPECT_STREQ(PackFileStatusText(4), "unknown error");
}

TEST_F(PackFileTest, WriteFailureIsReportedAndLeavesTheOldFile) {
  m_folder.Write("list.bin", Text("old"));
  // Incompressible data of a full 64 KB block cannot be framed (c > 65535).
  Bytes noise(kPackMaxBlock);
  std::mt19937 generator(9);
  for (auto& b : noise) b = static_cast<std::uint8_t>(generator());
  PackFile* pStream = PackFileOpen(m_folder.Path("list.bin").c_str(), "wb", nullptr, kPackMaxBlock);
  ASSERT_NE(pStream, nullptr);
  // The data fills the buffer exactly, so the block is compressed and written within this call,
  // and its failure shows here and not first at the close.
  EXPECT_EQ(PackBufferWrite(pStream, noise.data(), noise.size()), 0u);
  EXPECT_EQ(PackFileLastStatus(pStream), kPackWriteFailed);
  EXPECT_EQ(m_folder.Read("list.bin"), Text("old"));  // untouched while writing
  EXPECT_FALSE(PackFileClose(pStream));
  EXPECT_EQ(m_folder.Read("list.bin"), Text("old"));
  // The failed close also leaves no temporary file next to the target.
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"list.bin"});

  std::FILE* pReadOnly = std::fopen(m_folder.Path("list.bin").c_str(), "rb");
  PackFile* pAttached = PackFileAttach(pReadOnly, nullptr, 16);
  ASSERT_NE(pAttached, nullptr);
  // 19 bytes overflow the buffer of 16, which forces a write to a file opened for reading only.
  EXPECT_EQ(PackBufferWrite(pAttached, "0123456789abcdefXYZ", 19), 0u);
  EXPECT_FALSE(PackFileClose(pAttached));
  std::fclose(pReadOnly);  // an attached file stays the caller's
}

TEST_F(PackFileTest, WriteReplacesTheTargetOnlyWhenClosed) {
  m_folder.Write("list.bin", Text("old"));
  PackFile* pStream = PackFileOpen(m_folder.Path("list.bin").c_str(), "wb", nullptr, 4096);
  ASSERT_NE(pStream, nullptr);
  // The 6 bytes are 1, 0, the three letters and the literal's own NUL: a count of 1 and one
  // record.
  EXPECT_EQ(PackBufferWrite(pStream, "\1\0abc", 6), 6u);
  EXPECT_EQ(m_folder.Read("list.bin"), Text("old"));
  EXPECT_TRUE(PackFileClose(pStream));
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"list.bin"});
  EXPECT_EQ(ReadAll("list.bin", 4096), Join({Word(1), Text("abc"), Bytes{0}}));
}

TEST_F(PackFileTest, DroppedStreamsReleaseTheirFilesAndLeaveTheTarget) {
  m_folder.Write("list.bin", Text("old"));
  {
    const PackFileHandle writer(PackFileOpen(m_folder.Path("list.bin").c_str(), "wb", nullptr, 4096));
    ASSERT_NE(writer, nullptr);
    // Only 4096 bytes fit, which is one full block, so the stream is dropped with data on its way
    // and not while still empty.
    EXPECT_EQ(PackBufferWrite(writer.get(), std::string(5000, 'w').data(), 5000), 4096u);
  }  // never closed: nothing of it reaches the target
  EXPECT_EQ(m_folder.Read("list.bin"), Text("old"));
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"list.bin"});

  WriteAll("list.bin", Text("abc"), 4096);
  const PackFileHandle reader(PackFileOpen(m_folder.Path("list.bin").c_str(), "rb", nullptr, 4096));
  ASSERT_NE(reader, nullptr);
  char bytes[3];
  EXPECT_EQ(PackFileRead(reader.get(), bytes, 3, 3), 3u);
}  // the reader's file and buffer go with it; the leak check would tell

}  // namespace
