#include "contract/helpers/text_mode_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contract/helpers/text_reader.h"

namespace {

// The file's buffer holds this many bytes; the cases below put CRs at its end.
constexpr std::size_t kBuffer = 64 * 1024;

std::unique_ptr<TextModeFile> FileOf(const std::string& bytes) {
  std::FILE* raw = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), raw);
  std::rewind(raw);
  return std::make_unique<TextModeFile>(raw);
}

// Text mode read one byte at a time from the raw bytes: each character and the raw offset after it.
std::vector<std::pair<int, long>> ReadByteByByte(const std::string& raw) {
  std::vector<std::pair<int, long>> seen;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    seen.emplace_back(raw[i] == '\r' ? '\r' : static_cast<unsigned char>(raw[i]), static_cast<long>(i + 1));
  }
  return seen;
}

std::vector<std::pair<int, long>> ReadAll(TextModeFile& file) {
  std::vector<std::pair<int, long>> seen;
  for (int c; (c = file.Get()) != -1;) seen.emplace_back(c, file.Tell());
  return seen;
}

TEST(TextModeFile, CharactersAndOffsetsAroundCrLf) {
  const auto file = FileOf("ab\r\ncd\rx\r");
  const std::vector<std::pair<int, long>> expected = {
      {'a', 1}, {'b', 2}, {'\n', 4}, {'c', 5}, {'d', 6}, {'\r', 7}, {'x', 8}, {'\r', 9}};
  EXPECT_EQ(ReadAll(*file), expected);
  EXPECT_EQ(file->Get(), -1);
  EXPECT_EQ(file->Tell(), 9);

  // Sought to the LF of a pair, the LF is read alone; to its CR, the pair.
  EXPECT_EQ(file->Seek(3, SEEK_SET), 3);
  EXPECT_EQ(file->Get(), '\n');
  EXPECT_EQ(file->Tell(), 4);
  EXPECT_EQ(file->Seek(-2, SEEK_CUR), 2);
  EXPECT_EQ(file->Get(), '\n');
  EXPECT_EQ(file->Tell(), 4);
  // A pushed-back character counts one byte, as the C library's ftell counts it.
  EXPECT_EQ(file->Unget('\n'), '\n');
  EXPECT_EQ(file->Tell(), 3);
  EXPECT_EQ(file->Get(), '\n');
  EXPECT_EQ(file->Get(), 'c');
  EXPECT_EQ(file->Unget(-1), -1);
  EXPECT_EQ(file->Get(), 'd');
  EXPECT_EQ(file->Seek(0, SEEK_END), 9);
  EXPECT_EQ(file->Get(), -1);
}

TEST(TextModeFile, CrAtTheEndOfTheBuffer) {
  const std::string full(kBuffer - 1, 'a');
  const struct {
    std::string tail;  // after kBuffer - 1 letters, so that its first byte ends the buffer
    std::vector<std::pair<int, long>> seen;
  } cases[] = {
      {"\r\nb", {{'\n', 65537}, {'b', 65538}}},
      {"\rx", {{'\r', 65536}, {'x', 65537}}},
      {"\r", {{'\r', 65536}}},
      {"\r\r\n", {{'\r', 65536}, {'\n', 65538}}},
      {"b\r\n", {{'b', 65536}, {'\n', 65538}}},
  };
  for (const auto& c : cases) {
    const auto file = FileOf(full + c.tail);
    std::vector<std::pair<int, long>> seen = ReadAll(*file);
    ASSERT_GE(seen.size(), full.size());
    EXPECT_EQ(seen[full.size() - 1], std::make_pair(int{'a'}, 65535L));
    seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(full.size()));
    EXPECT_EQ(seen, c.seen) << c.tail.size();
  }
}

// Lines of every length up to past the buffer, CR LF and LF mixed: the same characters and offsets
// as a byte-by-byte reading, and every offset sought back to reads on alike.
TEST(TextModeFile, AgreesWithAByteByByteReading) {
  std::string raw;
  for (int i = 0; raw.size() < 3 * kBuffer; ++i) raw += std::string(i % 97, 'x') + (i % 3 == 0 ? "\n" : "\r\n");
  const std::vector<std::pair<int, long>> expected = ReadByteByByte(raw);
  const auto file = FileOf(raw);
  ASSERT_EQ(ReadAll(*file), expected);
  for (std::size_t i = 0; i + 1 < expected.size(); i += 4099) {
    ASSERT_EQ(file->Seek(expected[i].second, SEEK_SET), expected[i].second);
    ASSERT_EQ(file->Get(), expected[i + 1].first) << i;
    ASSERT_EQ(file->Tell(), expected[i + 1].second) << i;
  }
}

TEST(TextModeFile, CountedReadersCountItsLines) {
  const auto file = FileOf("  one\r\n; note\r\ntwo");
  g_lLineNumber = 1;
  char line[16];
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), 5);
  EXPECT_STREQ(line, "  one");
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), 3);
  EXPECT_STREQ(line, "two");
  EXPECT_EQ(g_lLineNumber, 3);
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), -1);
  EXPECT_EQ(file->Seek(4, SEEK_SET), 4);
  EXPECT_EQ(GetCharCounted(*file), 'e');
  EXPECT_EQ(GetCharCounted(*file), '\n');
  EXPECT_EQ(UngetCharCounted('\n', *file), '\n');
  EXPECT_EQ(g_lLineNumber, 3);
  EXPECT_EQ(ReadToDelimiter(*file, line, "\n", sizeof line, true), 0);
  EXPECT_EQ(g_lLineNumber, 4);
}

TEST(TextModeFile, OpensNamedFilesOnly) {
  EXPECT_EQ(OpenTextModeFile(nullptr), nullptr);
  EXPECT_EQ(OpenTextModeFile("/nonexistent/folder/file.txt"), nullptr);
}

}  // namespace
