// The timestamp file's reading, its written form and its replacement on update.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "contract/helpers/fatal_error.h"
#include "generator/morlend/timestamp_file.h"
#include "testsupport/temp_folder.h"

namespace {

TEST(TimestampText, LinesSplitAtTheLastCommaAndLaterKeysReplaceEarlierOnes) {
  const TimestampEntries entries = ParseTimestampText(
      "A1,01-01-2009 10:00:00\n"
      "\n"
      "  B2 ,\t02-02-2009 11:00:00 \n"
      "no comma here\n"
      "N,1, 03-03-2009 12:00:00\n"
      "A1, 04-04-2009 13:00:00");
  const TimestampEntries expected = {{"A1", "04-04-2009 13:00:00"},
                                     {"B2", "02-02-2009 11:00:00"},
                                     {"", "no comma here"},
                                     {"N,1", "03-03-2009 12:00:00"}};
  EXPECT_EQ(entries, expected);
}

TEST(TimestampText, EachEntryIsWrittenWithACommaABlankAndCrLf) {
  EXPECT_EQ(TimestampText({{"A1", "01-01-2009 10:00:00"}, {"N,1", "x"}}),
            "A1, 01-01-2009 10:00:00\r\nN,1, x\r\n");
}

TEST(TimestampText, TheTimeIsTheWallClockValueAsWritten) {
  std::tm time{};
  time.tm_year = 2009 - 1900;
  time.tm_mon = 6;
  time.tm_mday = 4;
  time.tm_hour = 16;
  time.tm_min = 30;
  EXPECT_EQ(TimestampTimeText(static_cast<std::uint32_t>(timegm(&time))), "07-04-2009 16:30:00");
  EXPECT_EQ(TimestampTimeText(0), "01-01-1970 00:00:00");
}

class TimestampUpdate : public ::testing::Test {
 protected:
  std::string Path() const { return m_folder / "ContTime.csv"; }
  // One run that stamps one contract.
  void UpdateTimestampFile(const std::string& path, const char* id, std::uint32_t time) {
    TimestampFile file(path);
    file.Update(id, time);
    file.Finish();
  }
  TempFolder m_folder;
};

TEST_F(TimestampUpdate, AMissingFileIsCreatedAndAnExistingOneRewritten) {
  UpdateTimestampFile(Path(), "B2", 0);
  EXPECT_EQ(ReadBytes(Path()), "B2, 01-01-1970 00:00:00\r\n");
  WriteBytes(Path(), "A1,01-01-2009 10:00:00\n");
  UpdateTimestampFile(Path(), "B2", 60);
  EXPECT_EQ(ReadBytes(Path()), "A1, 01-01-2009 10:00:00\r\nB2, 01-01-1970 00:01:00\r\n");
  UpdateTimestampFile(Path(), "A1", 0);
  EXPECT_EQ(ReadBytes(Path()), "A1, 01-01-1970 00:00:00\r\nB2, 01-01-1970 00:01:00\r\n");
  // An ID holding a comma keeps its one entry from run to run.
  UpdateTimestampFile(Path(), "N,1", 0);
  UpdateTimestampFile(Path(), "N,1", 60);
  EXPECT_EQ(ReadBytes(Path()),
            "A1, 01-01-1970 00:00:00\r\nB2, 01-01-1970 00:01:00\r\nN,1, 01-01-1970 00:01:00\r\n");
  // Only the file itself is left: the rewrite went through a temporary file.
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"ContTime.csv"});
}

TEST_F(TimestampUpdate, ARunRewritesAtItsFirstStampAppendsEachLaterOneAndCompactsAtItsEnd) {
  WriteBytes(Path(), "A1, x\r\n");
  {
    TimestampFile file(Path());
    file.Update("B2", 0);
    EXPECT_EQ(ReadBytes(Path()), "A1, x\r\nB2, 01-01-1970 00:00:00\r\n");
    file.Update("A1", 60);
    file.Update("C3", 120);
    // Each later stamp is a line of its own at the end, which wins over the ID's earlier line.
    const std::string current = ReadBytes(Path());
    EXPECT_EQ(current, "A1, x\r\nB2, 01-01-1970 00:00:00\r\nA1, 01-01-1970 00:01:00\r\nC3, 01-01-1970 00:02:00\r\n");
    const TimestampEntries expected = {{"A1", "01-01-1970 00:01:00"}, {"B2", "01-01-1970 00:00:00"},
                                       {"C3", "01-01-1970 00:02:00"}};
    std::string read_as_text = current;  // the reader's text mode takes CR LF as LF
    std::erase(read_as_text, '\r');
    EXPECT_EQ(ParseTimestampText(read_as_text), expected);
    file.Finish();
    EXPECT_EQ(ReadBytes(Path()), "A1, 01-01-1970 00:01:00\r\nB2, 01-01-1970 00:00:00\r\nC3, 01-01-1970 00:02:00\r\n");
  }
  // A run ended by an error keeps what it stamped.
  try {
    TimestampFile file(Path());
    file.Update("C3", 0);
    file.Update("D4", 0);
    FatalError("stop");
  } catch (const FatalErrorException&) {
  }
  EXPECT_EQ(ReadBytes(Path()),
            "A1, 01-01-1970 00:01:00\r\nB2, 01-01-1970 00:00:00\r\nC3, 01-01-1970 00:00:00\r\n"
            "D4, 01-01-1970 00:00:00\r\n");
}

TEST_F(TimestampUpdate, APathThatIsNoFileEndsTheRunAndLeavesNothing) {
  std::filesystem::create_directory(Path());
  try {
    TimestampFile(Path()).Update("A1", 0);
    FAIL() << "the update did not stop";
  } catch (const FatalErrorException& error) {
    EXPECT_EQ(error.Message(), "Unable to open Timestamp file " + Path() + ".");
  }
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"ContTime.csv"});
}

}  // namespace
