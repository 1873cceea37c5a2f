/*
 * Checks the readers that work on a C stream: single characters with a line count, delimited
 * fields, text lines and NUL-ended strings, and then the stream that turns CR LF into LF. Test
 * bytes go into an anonymous temporary file, which is read directly or wrapped by TextModeStream.
 * The line count lives in the global g_lLineNumber, so a test must start it at 1 before relying on
 * it. Many tests read one character after the call, to show exactly where the reader left the
 * stream.
 */
#include "contract/helpers/text_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An anonymous file holding the bytes, positioned at its start.
std::FILE* FileWith(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Moves back to the first byte; C also requires a repositioning or flush between writing a
  // stream and reading it.
  std::rewind(file);
  return file;
}

std::string ReadAll(std::FILE* file) {
  std::string text;
  // c is an int so that a 0xFF byte stays distinct from EOF.
  for (int c; (c = std::getc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Resets the global line count before each test and closes the one file it holds. Open overwrites
// file_, so a test may call it once; the table tests use FileWith and close their files
// themselves.
class CountedReader : public ::testing::Test {
 protected:
  void SetUp() override { g_lLineNumber = 1; }
  void TearDown() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* Open(const std::string& bytes) { return file_ = FileWith(bytes); }
  std::FILE* file_ = nullptr;
};

TEST_F(CountedReader, CountsNewlinesAndPushBack) {
  std::FILE* file = Open("a\nb\n\nc\xFF");
  EXPECT_EQ(GetCharCounted(file), 'a');
  EXPECT_EQ(GetCharCounted(file), '\n');
  EXPECT_EQ(g_lLineNumber, 2);
  // Pushing back a newline takes its line off the count again, so reading it a second time does
  // not count it twice.
  EXPECT_EQ(UngetCharCounted('\n', file), '\n');
  EXPECT_EQ(g_lLineNumber, 1);
  EXPECT_EQ(GetCharCounted(file), '\n');
  EXPECT_EQ(g_lLineNumber, 2);
  while (GetCharCounted(file) != 'c') {
  }
  EXPECT_EQ(g_lLineNumber, 4);
  // The byte 0xFF arrives as 255 and cannot be mistaken for the -1 of the file's end.
  EXPECT_EQ(GetCharCounted(file), 0xFF);
  EXPECT_EQ(GetCharCounted(file), -1);
  EXPECT_EQ(UngetCharCounted(-1, file), -1);
  EXPECT_EQ(GetCharCounted(file), -1);
  EXPECT_EQ(g_lLineNumber, 4);
  EXPECT_EQ(GetCharCounted(nullptr), -1);
}

// With n = 4, "abc" is kept and "def" is read and dropped, so the stream still stands at the
// delimiter and not in the middle of the field.
TEST_F(CountedReader, ReadToDelimiterKeepsAtMostNMinusOne) {
  std::FILE* file = Open("abcdef\nxy,z");
  char buffer[4];
  EXPECT_EQ(ReadToDelimiter(file, buffer, "\n", 4, false), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetCharCounted(file), '\n');  // pushed back
  EXPECT_EQ(ReadToDelimiter(file, buffer, ",", 4, true), 2);
  EXPECT_STREQ(buffer, "xy");
  EXPECT_EQ(GetCharCounted(file), 'z');  // the ',' was consumed
  // At the end of the file the result is 0, the same as for an empty field, so it cannot serve as
  // an end test.
  EXPECT_EQ(ReadToDelimiter(file, buffer, ",", 4, true), 0);
  EXPECT_STREQ(buffer, "");
}

// The length is given separately because some inputs contain a NUL, where a plain C string would
// end. In the last row n = 1 leaves room for the closing NUL alone, yet the whole field is still
// consumed.
TEST_F(CountedReader, ReadToDelimiterTable) {
  const struct {
    const char* bytes;
    std::size_t length;
    const char* delimiters;
    int n;
    bool consume;
    int result;
    const char* kept;
    int next;  // the character read after the call
  } cases[] = {
      {"abcdef\n", 7, "\n", 4, true, 3, "abc", -1},
      {"abcdef\n", 7, "\n", 4, false, 3, "abc", '\n'},
      {"abc\n", 4, "\n", 4, true, 3, "abc", -1},
      {"abcd\n", 5, "\n", 4, true, 3, "abc", -1},
      {"ab\0cd", 5, "\n", 8, false, 2, "ab", 0},  // a NUL byte ends the field like a delimiter
      {"ab\0cd", 5, nullptr, 8, true, 2, "ab", 'c'},
      {"ab;cd", 5, ",;", 8, true, 2, "ab", 'c'},
      {"abcd", 4, ",", 8, true, 4, "abcd", -1},
      {"abcd", 4, ",", 1, true, 0, "", -1},
  };
  for (const auto& c : cases) {
    std::FILE* file = FileWith(std::string(c.bytes, c.length));
    char buffer[8] = "garbage";
    EXPECT_EQ(ReadToDelimiter(file, buffer, c.delimiters, c.n, c.consume), c.result) << c.bytes;
    EXPECT_STREQ(buffer, c.kept) << c.bytes;
    EXPECT_EQ(GetCharCounted(file), c.next) << c.bytes;
    std::fclose(file);
  }
}

// Without a buffer the result is still limited to n - 1, here 3. The call with n = 0 keeps nothing
// but reads the 'z', so the next read meets the end.
TEST_F(CountedReader, ReadToDelimiterWithoutABufferCounts) {
  std::FILE* file = Open("abcdef\nz");
  EXPECT_EQ(ReadToDelimiter(file, nullptr, "\n", 4, true), 3);
  EXPECT_EQ(ReadToDelimiter(file, nullptr, "\n", 0, true), 0);
  EXPECT_EQ(GetCharCounted(file), -1);
  EXPECT_EQ(g_lLineNumber, 2);
}

// Blanks before the ';' do not stop a line from being a comment. The skipped line still counts:
// three newlines take the number from 1 to 4.
TEST_F(CountedReader, ReadTextLineSkipsCommentLines) {
  std::FILE* file = Open("  ;comment\n  \n  value x\n\tlast  ");
  char buffer[64];
  EXPECT_EQ(ReadTextLine(file, buffer, ";", sizeof buffer), 2);
  EXPECT_STREQ(buffer, "  ");
  EXPECT_EQ(ReadTextLine(file, buffer, ";", sizeof buffer), 9);
  EXPECT_STREQ(buffer, "  value x");
  EXPECT_EQ(ReadTextLine(file, buffer, ";", sizeof buffer), 7);
  EXPECT_STREQ(buffer, "\tlast  ");
  EXPECT_EQ(ReadTextLine(file, buffer, ";", sizeof buffer), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(g_lLineNumber, 4);
}

// A cut line is read to its end, so "abcdef" with n = 4 gives "abc" and the next call starts at
// "xy". Blanks without a newline at the end of the file count as no line, while the same blanks
// with a newline do.
TEST_F(CountedReader, ReadTextLineTable) {
  const struct {
    const char* bytes;
    const char* comments;
    int n;
    std::vector<const char*> lines;  // then -1
  } cases[] = {
      {"a\nb", nullptr, 64, {"a", "b"}},
      {"a\n\nb\n", nullptr, 64, {"a", "", "b"}},
      {"a\r\nb\r\n", nullptr, 64, {"a\r", "b\r"}},  // no translation on a plain stream
      {"# x\n#y\nz\n", "#;", 64, {"z"}},
      {"; only comments", ";", 64, {}},
      {"   ", ";", 64, {}},  // a last line of blanks only without a newline
      {"   \n", ";", 64, {"   "}},
      {"    abcdef\n", nullptr, 4, {"   "}},
      {"  abcdef\n", nullptr, 6, {"  abc"}},
      {"abcdef\nxy\n", nullptr, 4, {"abc", "xy"}},
      {"a;b\n", ";", 64, {"a;b"}},  // only the first character decides
  };
  for (const auto& c : cases) {
    std::FILE* file = FileWith(c.bytes);
    char buffer[64];
    for (const char* line : c.lines) {
      EXPECT_EQ(ReadTextLine(file, buffer, c.comments, c.n), static_cast<int>(std::strlen(line)))
          << c.bytes;
      EXPECT_STREQ(buffer, line) << c.bytes;
    }
    EXPECT_EQ(ReadTextLine(file, buffer, c.comments, c.n), -1) << c.bytes;
    std::fclose(file);
  }
}

TEST_F(CountedReader, ReadZStringStopsAtNulOr0xFF) {
  std::FILE* file = Open(std::string("name\0other\xFFlast", 15));
  char buffer[16];
  EXPECT_STREQ(ReadZString(file, buffer), "name");
  EXPECT_STREQ(ReadZString(file, buffer), "other");
  EXPECT_STREQ(ReadZString(file, buffer), "last");
  EXPECT_STREQ(ReadZString(file, buffer), "");
}

// The rest of a long text is read up to its NUL, so the second call starts at "next" and not at
// "defghij".
TEST_F(CountedReader, ReadZStringCutsLongTextsAndStaysInStep) {
  std::FILE* file = Open(std::string("abcdefghij\0next\0", 16));
  char buffer[4];
  EXPECT_STREQ(ReadZString(file, buffer), "abc");
  EXPECT_STREQ(ReadZString(file, buffer), "nex");
  EXPECT_EQ(ReadZString(file, nullptr, 0), nullptr);
  EXPECT_EQ(g_lLineNumber, 1);
}

// Holds just the stream that TextModeStream returns and closes that one. The line count is not
// reset here, so tests that use it set it themselves.
class TextMode : public ::testing::Test {
 protected:
  void TearDown() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* Open(const std::string& bytes) { return file_ = TextModeStream(FileWith(bytes)); }
  std::FILE* file_ = nullptr;
};

// Only a CR directly before an LF is dropped: "\r\r\n" becomes "\r\n", and a lone CR at the end
// stays.
TEST_F(TextMode, TurnsCrLfIntoLf) {
  const struct {
    std::string raw;
    std::string seen;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},   {"a\nb", "a\nb"},       {"a\rb\r\r\n", "a\rb\r\n"},
      {"\r", "\r"},               {"\r\r\n\n", "\r\n\n"}, {"", ""},
      {std::string("x\0\r\n", 4), std::string("x\0\n", 3)},
  };
  for (const auto& c : cases) {
    std::FILE* file = TextModeStream(FileWith(c.raw));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), c.seen);
    std::fclose(file);
  }
}

TEST_F(TextMode, LargeReadsAndLineFunctions) {
  std::string raw;
  std::string seen;
  for (int i = 0; i < 5000; ++i) {
    raw += "line " + std::to_string(i) + "\r\n";
    seen += "line " + std::to_string(i) + "\n";
  }
  std::FILE* file = Open(raw);
  // Asking for 10 bytes more than there are makes the read run into the end: 53890 raw bytes must
  // give exactly 48890 characters.
  std::string read(seen.size() + 10, '\0');
  EXPECT_EQ(std::fread(read.data(), 1, read.size(), file), seen.size());
  read.resize(seen.size());
  EXPECT_EQ(read, seen);

  std::rewind(file);
  char line[32];
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  EXPECT_STREQ(line, "line 0\n");
  g_lLineNumber = 1;
  EXPECT_EQ(ReadTextLine(file, line, ";", sizeof line), 6);
  EXPECT_STREQ(line, "line 1");
  EXPECT_EQ(g_lLineNumber, 2);
}

// ftell counts raw bytes: after "ab\n" it is 4, although three characters were delivered. That
// makes a saved position valid for fseek.
TEST_F(TextMode, PositionsAreRawOffsets) {
  std::FILE* file = Open("ab\r\ncd\r\nef");
  char line[16];
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  EXPECT_STREQ(line, "ab\n");
  const long after_first = std::ftell(file);
  EXPECT_EQ(after_first, 4);
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  EXPECT_STREQ(line, "cd\n");
  EXPECT_EQ(std::ftell(file), 8);
  ASSERT_EQ(std::fseek(file, after_first, SEEK_SET), 0);
  EXPECT_EQ(std::getc(file), 'c');
  EXPECT_EQ(std::ungetc('c', file), 'c');
  EXPECT_EQ(std::ftell(file), 4);
  EXPECT_EQ(std::getc(file), 'c');
  ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(file), 10);
  EXPECT_EQ(std::getc(file), EOF);
}

// The pushed-back character is the translated newline; it takes the count from 2 to 1, and reading
// it again restores 2.
TEST_F(TextMode, PushBackWorks) {
  std::FILE* file = Open("a\r\nb");
  g_lLineNumber = 1;
  EXPECT_EQ(GetCharCounted(file), 'a');
  EXPECT_EQ(GetCharCounted(file), '\n');
  EXPECT_EQ(UngetCharCounted('\n', file), '\n');
  EXPECT_EQ(GetCharCounted(file), '\n');
  EXPECT_EQ(GetCharCounted(file), 'b');
  EXPECT_EQ(GetCharCounted(file), -1);
  EXPECT_EQ(g_lLineNumber, 2);
}

TEST_F(TextMode, IsReadOnly) {
  std::FILE* file = Open("abc");
  EXPECT_EQ(std::fputs("x", file), EOF);
}

TEST(OpenTextFile, OpensNamedFiles) {
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / "contract_text_mode_test.txt";
  {
    // Binary mode writes the CR LF pairs unchanged on any platform, so that the translation is
    // done by the reader.
    std::ofstream out(path, std::ios::binary);
    out << "one\r\ntwo\r\n";
  }
  std::FILE* file = OpenTextFile(path.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ReadAll(file), "one\ntwo\n");
  EXPECT_EQ(std::fclose(file), 0);
  std::filesystem::remove(path);
  EXPECT_EQ(OpenTextFile(path.c_str()), nullptr);
  EXPECT_EQ(OpenTextFile(nullptr), nullptr);
  EXPECT_EQ(TextModeStream(nullptr), nullptr);
}

}  // namespace
