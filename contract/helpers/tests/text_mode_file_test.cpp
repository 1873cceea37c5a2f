#include "contract/helpers/text_mode_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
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

TEST(TextModeFile, PlainRunsEndBeforeEachCr) {
  const auto file = FileOf("ab\r\ncd\rx");
  EXPECT_EQ(file->PlainRun(), "");  // nothing read into the buffer yet
  EXPECT_EQ(file->Get(), 'a');
  EXPECT_EQ(file->PlainRun(), "b");
  file->Skip(1);
  EXPECT_EQ(file->PlainRun(), "");  // the CR needs the byte after it
  EXPECT_EQ(file->Get(), '\n');
  EXPECT_EQ(file->PlainRun(), "cd");
  EXPECT_EQ(file->Unget('\n'), '\n');
  EXPECT_EQ(file->PlainRun(), "");  // the pushed-back character comes first
  EXPECT_EQ(file->Get(), '\n');
  file->Skip(2);
  EXPECT_EQ(file->Tell(), 6);
  EXPECT_EQ(file->Get(), '\r');
  EXPECT_EQ(file->PlainRun(), "x");
  EXPECT_EQ(file->Seek(1, SEEK_SET), 1);
  EXPECT_EQ(file->PlainRun(), "b");  // a seek back finds the CR again
  EXPECT_EQ(file->Seek(3, SEEK_SET), 3);
  EXPECT_EQ(file->PlainRun(), "\ncd");
}

// What one line read gave: its result, the characters kept, the line count and the offset after.
struct LineStep {
  int result;
  std::string kept;
  std::int32_t line;
  long offset;
  bool operator==(const LineStep&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LineStep& step) {
  return out << step.result << " \"" << step.kept << "\" line " << step.line << " at "
             << step.offset;
}

struct LineRead {
  bool text_line;  // ReadTextLine with the set as comments, else ReadToDelimiter
  const char* set;
  int n;
  bool consume;
};

// Reads the whole file with the one kind of read; a delimiter left by a read is stepped over.
template <class Source>
std::vector<LineStep> ReadLines(Source& file, long size, const LineRead& read,
                                long (*tell)(Source&)) {
  std::vector<LineStep> steps;
  g_lLineNumber = 1;
  static char buffer[kBuffer + 8];
  for (;;) {
    std::memset(buffer, '#', static_cast<std::size_t>(std::max(read.n, 1)));
    const int result = read.text_line ? ReadTextLine(file, buffer, read.set, read.n)
                                      : ReadToDelimiter(file, buffer, read.set, read.n, read.consume);
    if (!read.text_line && !read.consume) GetCharCounted(file);
    const long offset = tell(file);
    steps.push_back({result, read.n > 0 ? std::string(buffer) : "", g_lLineNumber, offset});
    if (read.text_line ? result == -1 : offset == size) return steps;
  }
}

// The line readers of a text-mode file search its buffer a run at a time; the text-mode stream
// over the same bytes gives them one character at a time. Both must keep the same characters,
// count the same lines and end at the same raw offsets.
TEST(TextModeFile, LineReadersAgreeWithTheStreamReading) {
  // Lines of many lengths over three buffers, ended by LF, CR LF, a lone CR or a NUL.
  const std::string line_ends[] = {"\n", "\r\n", "\r", std::string("x\0y\r\n", 5)};
  std::string long_lines;
  for (int i = 0; long_lines.size() < 3 * kBuffer; ++i) {
    long_lines += std::string(static_cast<std::size_t>(i * 37 % 700), 'a' + i % 26);
    long_lines += line_ends[i % 5 == 0 ? 0 : i % 7 == 0 ? 3 : i % 11 == 0 ? 2 : 1];
    if (i % 13 == 0) long_lines += "  ; comment\r\n\t\r\n";
  }
  const std::string a_run(kBuffer - 1, 'a');
  const std::string cases[] = {
      "",
      "abc",
      "a\r\nb\r\n",
      "a\rb\r\r\n\r",
      "\r",
      "\r\n",
      std::string("ab\0cd\nef", 8),
      "; note\n  ;indented\r\nx,y;z\n",
      "  \n\t\r\n   ",
      std::string(600, 'x') + "\r\ny",
      std::string(511, 'x') + "\n" + std::string(512, 'y') + "\n",
      a_run + "\r\nb\n",  // CR LF across the buffer's end
      a_run + "\rb\n",    // a lone CR at its end
      a_run + "\r",        // and at the end of the file
      a_run + "a\r\nb",   // CR LF at the start of the next buffer
      a_run + "\n" + std::string(kBuffer, 'c') + "\r\nd",
      std::string(kBuffer - 3, ' ') + ";x\r\ny",
      long_lines,
  };
  const LineRead reads[] = {
      {true, ";", 512, true},     {true, ";", 4, true},      {true, ";", 0, true},
      {true, nullptr, 512, true}, {true, "xa\n", 64, true},  {false, "\n", 512, true},
      {false, "\n", 3, false},    {false, ",", 8, false},    {false, ",;", 64, true},
      {false, nullptr, 1, true},  {false, "\n", kBuffer + 8, true}, {false, ",\n", 16, false},
  };
  const auto text_mode_tell = [](TextModeFile& file) { return file.Tell(); };
  const auto stream_tell = [](std::FILE*& file) { return std::ftell(file); };
  for (const std::string& bytes : cases) {
    for (const LineRead& read : reads) {
      const auto file = FileOf(bytes);
      std::FILE* raw = std::tmpfile();
      std::fwrite(bytes.data(), 1, bytes.size(), raw);
      std::rewind(raw);
      std::FILE* stream = TextModeStream(raw);
      ASSERT_NE(stream, nullptr);
      const auto size = static_cast<long>(bytes.size());
      const std::vector<LineStep> expected = ReadLines<std::FILE*>(stream, size, read, stream_tell);
      std::fclose(stream);
      EXPECT_EQ(ReadLines<TextModeFile>(*file, size, read, text_mode_tell), expected)
          << bytes.size() << " bytes, " << (read.text_line ? "line" : "delimited") << " read, n "
          << read.n;
    }
  }
}

TEST(TextModeFile, LinesAcrossTheBufferEnd) {
  // Hand-counted: the first line is cut to 511 characters, its CR LF is split by the buffer's end.
  const std::string tail("\r\n;skipped\r\n  b\0c\rd", 19);
  const auto file = FileOf(std::string(kBuffer - 1, 'a') + tail);
  g_lLineNumber = 1;
  char line[512];
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), 511);
  EXPECT_EQ(std::string(line), std::string(511, 'a'));
  EXPECT_EQ(g_lLineNumber, 2);
  EXPECT_EQ(file->Tell(), static_cast<long>(kBuffer) + 1);
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), 3);  // a NUL ends a line, uncounted
  EXPECT_STREQ(line, "  b");
  EXPECT_EQ(g_lLineNumber, 3);
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), 3);  // a lone CR is kept
  EXPECT_STREQ(line, "c\rd");
  EXPECT_EQ(g_lLineNumber, 3);
  EXPECT_EQ(ReadTextLine(*file, line, ";", sizeof line), -1);
}

TEST(TextModeFile, OpensNamedFilesOnly) {
  EXPECT_EQ(OpenTextModeFile(nullptr), nullptr);
  EXPECT_EQ(OpenTextModeFile("/nonexistent/folder/file.txt"), nullptr);
}

}  // namespace
