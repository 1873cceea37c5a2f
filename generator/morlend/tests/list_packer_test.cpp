// The list-file packer: the output name, the packed records read back through the list-file reader,
// and the runs it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/lists/pack_file.h"
#include "generator/morlend/list_packer.h"
#include "generator/morlend/tests/program_run.h"

namespace {

// Only the last dot after the last separator, of either kind, starts the extension. Dots in folder
// names are left alone, "vendor.list.txt" loses just ".txt", and a leading dot counts as well, so
// ".hidden" becomes ".bin".
TEST(MakeBinName, TheExtensionOfTheFileNameIsReplaced) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\lists\\vendor.txt", "C:\\lists\\vendor.bin"},
      {"C:\\old.lists\\vendor", "C:\\old.lists\\vendor.bin"},
      {"lists/old.d/vendor", "lists/old.d/vendor.bin"},
      {"vendor.list.txt", "vendor.list.bin"},
      {"vendor", "vendor.bin"},
      {".hidden", ".bin"},
  };
  for (const auto& [data, output] : cases) EXPECT_EQ(MakeBinName(data, ".bin"), output) << data;
}

// The plain bytes of a packed file: the count and each record, in blocks as written.
struct Packed {
  // Stays -1 when the file could not be opened, which tells that case from a stored count of 0.
  int count = -1;
  std::vector<std::string> records;
  int blocks = 0;
};

class ListPacker : public ::testing::Test {
 protected:
  // Runs after each test, also after one whose packing stopped with a fatal error.
  void TearDown() override { PackFileTerm(); }

  // Packs the data file's bytes, capturing what was printed; the fatal message when it stopped.
  std::string Pack(const std::string& bytes, const std::string& name = "list.txt") {
    WriteBytes(m_folder / name, bytes);
    testing::internal::CaptureStdout();
    std::string fatal;
    try {
      PackDataFile((m_folder / name).c_str());
    } catch (const FatalErrorException& error) {
      // The error is caught here so that the capture below is ended on this way out too, and the
      // test can compare the message; an empty string means the packing went through.
      fatal = error.Message();
    }
    m_output = testing::internal::GetCapturedStdout();
    return fatal;
  }

  Packed ReadBack(const std::string& name = "list.bin") {
    Packed packed;
    PackFile* stream = PackFileOpen((m_folder / name).c_str(), "rb", nullptr, kPackMaxBlock);
    EXPECT_NE(stream, nullptr);
    // An ASSERT cannot be used in a function that returns a value, so the helper leaves by itself
    // after the failed EXPECT.
    if (stream == nullptr) return packed;
    // The count stands before the first record and must be taken first, or its two bytes would be
    // read as text of that record.
    packed.count = PackFileReadWord(stream);
    std::vector<char> record(kPackLineSize + 1);
    while (PackFileRead(stream, record.data(), 0, record.size()) > 0) packed.records.emplace_back(record.data());
    PackFileClose(stream);
    // Count the block marks of the file's frames.
    const std::string file = ReadBytes(m_folder / name);
    // A frame is six header bytes, the data and two closing bytes. The data size is in header
    // bytes 2 and 3, low byte first: 0x34 0x01 is 308, so the next frame starts 316 bytes further
    // on. The casts keep bytes from 0x80 up from turning negative. The walk stops at the first
    // place without the mark.
    for (std::size_t at = 0; at + 6 <= file.size();) {
      if (static_cast<unsigned char>(file[at]) != 0x48 || file[at + 1] != 0x12) break;
      const std::size_t size = static_cast<unsigned char>(file[at + 2]) | static_cast<unsigned char>(file[at + 3]) << 8;
      at += 6 + size + 2;
      ++packed.blocks;
    }
    return packed;
  }

  TempFolder m_folder;
  std::string m_output;
};

TEST_F(ListPacker, BlankLinesAreNoRecordsAndOneTrailingCarriageReturnGoes) {
  // Bolt's two carriage returns both go, one with the line end and one more, while Cog with three
  // keeps one. The line of blank and tab and the empty line are not counted, and the last line is
  // a record without a line end, which makes four.
  EXPECT_EQ(Pack("VENDOR  Acme\n \t\nVENDOR  Bolt\r\r\nVENDOR  Cog\r\r\r\n\nlast without end"), "");
  EXPECT_EQ(m_output, "Encrypting and Compressing " + (m_folder / "list.txt") + " to " +
                          (m_folder / "list.bin") + " ...\n");
  const Packed packed = ReadBack();
  EXPECT_EQ(packed.count, 4);
  EXPECT_EQ(packed.records,
            (std::vector<std::string>{"VENDOR  Acme", "VENDOR  Bolt", "VENDOR  Cog\r", "last without end"}));
}

TEST_F(ListPacker, AnEmptyDataFileGivesTheCountAlone) {
  EXPECT_EQ(Pack(""), "");
  const std::string plain = [&] {
    PackFile* stream = PackFileOpen((m_folder / "list.bin").c_str(), "rb", nullptr, 64);
    char bytes[64];
    // With a length in place of the 0 used in ReadBack, the read takes plain bytes and does not
    // stop at a NUL.
    const std::size_t n = PackFileRead(stream, bytes, sizeof bytes, sizeof bytes);
    PackFileClose(stream);
    return std::string(bytes, n);
  }();
  // The length is given because the literal would otherwise end at its first NUL and compare as
  // empty.
  EXPECT_EQ(plain, std::string("\0\0", 2));
}

TEST_F(ListPacker, ALargeFileGoesInBlocksOfTheBufferWithTheCountFirst) {
  std::string bytes;
  std::vector<std::string> lines;
  for (int i = 0; i < 1000; ++i) {
    lines.push_back("VENDOR  " + std::to_string(i * 7919));
    bytes += lines.back() + "\n";
  }
  ASSERT_EQ(Pack(bytes), "");
  const Packed packed = ReadBack();
  EXPECT_EQ(packed.count, 1000);
  EXPECT_EQ(packed.records, lines);
  // 2 + 1000 lines of 9 to 15 bytes each and their NULs, in blocks of 4,096 plain bytes.
  std::size_t plain = 2;
  for (const std::string& line : lines) plain += line.size() + 1;
  // Rounds up to whole blocks. These lines come to 15,857 plain bytes with the count, which is
  // three full blocks and a part of a fourth, so 4.
  EXPECT_EQ(packed.blocks, static_cast<int>((plain + kPackBlockBufferSize - 1) / kPackBlockBufferSize));
}

TEST_F(ListPacker, ALineLongerThanTheBufferIsCutWithAWarning) {
  // The line has 4,106 characters and keeps 4,095, as one place of the buffer goes to the NUL. The
  // other 11 are dropped and must not come back as a record of their own before "after".
  const std::string long_line(kPackLineSize + 10, 'x');
  EXPECT_EQ(Pack("short\n" + long_line + "\nafter\n"), "");
  EXPECT_NE(m_output.find("Warning: Line 2 of " + (m_folder / "list.txt") + " is longer than 4095 characters"),
            std::string::npos)
      << m_output;
  const Packed packed = ReadBack();
  EXPECT_EQ(packed.records, (std::vector<std::string>{"short", std::string(kPackLineSize - 1, 'x'), "after"}));
}

TEST_F(ListPacker, ADataFileThatWouldBeItsOwnOutputIsRefused) {
  const std::string fatal = Pack("VENDOR  Acme\n", "list.bin");
  EXPECT_EQ(fatal, "The list file " + (m_folder / "list.bin") + " would replace its own data file");
  // The refusal has to come before the output is opened, since opening it would empty the data
  // file.
  EXPECT_EQ(ReadBytes(m_folder / "list.bin"), "VENDOR  Acme\n");
}

TEST_F(ListPacker, MoreLinesThanTheCountHoldsAreRefusedWithoutOutput) {
  std::string bytes;
  // The bound is inclusive, so this writes one line more than the 16-bit count can hold: 65,536.
  for (std::size_t i = 0; i <= kPackMaxLines; ++i) bytes += "x\n";
  EXPECT_EQ(Pack(bytes), (m_folder / "list.txt") + " holds 65536 data lines, more than the 65535 a list file can hold");
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"list.txt"});
}

TEST_F(ListPacker, AMissingDataFileEndsTheRun) {
  testing::internal::CaptureStdout();
  try {
    PackDataFile((m_folder / "none.txt").c_str());
    // Reached only when PackDataFile returns; otherwise the exception skips it.
    ADD_FAILURE() << "the packer did not stop";
  } catch (const FatalErrorException& error) {
    EXPECT_EQ(error.Message(), "Unable to Open Input File " + (m_folder / "none.txt"));
  }
  testing::internal::GetCapturedStdout();
}

TEST(PackWriteLine, WithoutAStreamNothingIsWritten) {
  EXPECT_EQ(PackWriteLine(nullptr, "x", 0), 0u);
  EXPECT_EQ(PackFileLastStatus(nullptr), kPackNotReady);
}

// The program run: "Done." after the packer, and a write that fails part way leaves no list file.
TEST(PackerProgram, PacksAndSaysDoneOrFailsWithoutOutput) {
  TempFolder folder;
  WriteBytes(folder / "vendors.txt", "VENDOR  Acme\nVENDOR  Bolt\n");
  const ProgramResult packed = RunMorlend(folder, {"/Encrypt", "vendors.txt"});
  EXPECT_EQ(packed.exitCode, 0);
  EXPECT_EQ(packed.out, "Encrypting and Compressing vendors.txt to vendors.bin ...\nDone.\n");
  EXPECT_TRUE(std::filesystem::exists(folder / "vendors.bin"));

  // Text of 200 KB that compresses to far more than the 16 KB the limit lets a file hold.
  std::string bytes;
  // A fixed seed gives the same poorly compressible text on each run; the unsigned product simply
  // wraps. The first step gives 2,745,024, shifted 41, so the character is 'J'. The range runs
  // from '!' to 'z' and holds no blank or line end.
  std::uint32_t seed = 1;
  for (int i = 0; i < 4000; ++i) {
    std::string line = "VENDOR  ";
    for (int k = 0; k < 48; ++k) {
      seed = seed * 214013 + 2531011;
      line += static_cast<char>('!' + (seed >> 16) % 90);
    }
    bytes += line + "\n";
  }
  WriteBytes(folder / "big.txt", bytes);
  // The limit stops the write after the output was begun, so the missing big.bin in the last check
  // shows that the partial file was removed. The list file of the first run stays.
  const ProgramResult failed = RunMorlend(folder, {"/Encrypt", "big.txt"}, 16384);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "Encrypting and Compressing big.txt to big.bin ...\n"
                        "Error: Unable to write the Output File big.bin\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"big.txt", "vendors.bin", "vendors.txt"}));
}

}  // namespace
