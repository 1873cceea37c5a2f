/*
 * Checks how the bytes of a pass file become fields and numbers, and how line type names are
 * looked up. The field tests write their bytes to a temporary file, read it through a TextModeFile
 * and compare each field's text together with the code returned for its end. What a code means
 * depends on the mode, so the same bytes are read in several modes. The line table is checked as a
 * whole and then by sample rows.
 */
#include "generator/passfile/csv_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contract/helpers/no_value.h"
#include "contract/helpers/text_reader.h"
#include "generator/passfile/line_table.h"

namespace {

using Field = std::pair<std::string, int>;

// A text-mode file over the bytes (an empty one too).
std::unique_ptr<TextModeFile> StreamOf(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Writing leaves the position at the end of the bytes; without the rewind the first read would
  // find nothing.
  std::rewind(file);
  return std::make_unique<TextModeFile>(file);
}

// Reads count fields one after another with the mode into a buffer of the size.
std::vector<Field> ReadFields(const std::string& bytes, int mode, int count, std::size_t size = 64) {
  const std::unique_ptr<TextModeFile> file = StreamOf(bytes);
  std::vector<Field> fields;
  for (int i = 0; i < count; ++i) {
    // Filled with a visible character, so that an empty text in the results was written by the
    // reader and is not left over from a zeroed buffer.
    std::vector<char> buffer(size + 1, '#');
    const int code = ReadCsvField(*file, buffer.data(), size, mode);
    fields.emplace_back(buffer.data(), code);
  }
  return fields;
}

// In this mode 0 means a comma ended the field, 2 that the line or the file ended after it, and 1
// that no field was left. A doubled quote gives one quote even outside quotes, and single quotes
// vanish: "a"b"c" reads as abc. A comma before the line end still yields an empty last field, with
// code 2.
TEST(ReadCsvField, QuotesCommasAndLineEndsInTheEndCodeMode) {
  const struct {
    const char* bytes;
    std::vector<Field> fields;
  } cases[] = {
      {"a\"\"b,\"c,d\"\n", {{"a\"b", 0}, {"c,d", 2}, {"", 1}}},
      {"x,\n", {{"x", 0}, {"", 2}, {"", 1}}},
      {"", {{"", 1}}},
      {"abc", {{"abc", 2}, {"", 1}}},
      {" a ,\"\"", {{" a ", 0}, {"\"", 2}, {"", 1}}},
      {"\"a\"b\"c\",d", {{"abc", 0}, {"d", 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFields(c.bytes, kCsvEndCode, static_cast<int>(c.fields.size())), c.fields) << c.bytes;
  }
}

// kCsvSkipLine gives 3 when a comma ended the field and 0 at the end of the line or file.
// kCsvEndChar gives the ending character itself, or -1 at the end of the file.
TEST(ReadCsvField, TheOtherModesReportTheirOwnEnds) {
  EXPECT_EQ(ReadFields("a,b\nc", kCsvSkipLine, 3), (std::vector<Field>{{"a", 3}, {"b", 0}, {"c", 0}}));
  EXPECT_EQ(ReadFields("a,b\nc", kCsvEndChar, 3),
            (std::vector<Field>{{"a", ','}, {"b", '\n'}, {"c", -1}}));
}

TEST(ReadCsvField, AFieldTooLongForTheBufferSkipsAsTheModeSays) {
  // Room for three characters: the rest of the field, or of the whole line, is passed over.
  EXPECT_EQ(ReadFields("abcdef,gh\nij", kCsvEndCode, 3, 4),
            (std::vector<Field>{{"abc", 0}, {"gh", 2}, {"ij", 2}}));
  // Here an overlong field costs the rest of its line: "gh" is never returned and the next field
  // is "ij".
  EXPECT_EQ(ReadFields("abcdef,gh\nij", kCsvSkipLine, 2, 4),
            (std::vector<Field>{{"abc", 0}, {"ij", 0}}));
  EXPECT_EQ(ReadFields("abcdef\nij", kCsvEndChar, 2, 4),
            (std::vector<Field>{{"abc", '\n'}, {"ij", -1}}));
  // The boundary case: "abc" and its terminator fill the four bytes exactly, so nothing is passed
  // over.
  EXPECT_EQ(ReadFields("abc,d", kCsvEndCode, 2, 4), (std::vector<Field>{{"abc", 0}, {"d", 2}}));
}

TEST(ReadCsvField, CountsTheLinesItReads) {
  const std::unique_ptr<TextModeFile> file = StreamOf("a\nb\"\n\"c\n");
  // The counter is global, so the test sets its own start.
  g_lLineNumber = 1;
  // A null buffer of size 0 passes over the field without storing it; its line is still counted.
  ReadCsvField(*file, nullptr, 0, kCsvEndCode);
  EXPECT_EQ(g_lLineNumber, 2);
  ReadCsvField(*file, nullptr, 0, kCsvEndCode);  // a line end ends a field even inside quotes
  EXPECT_EQ(g_lLineNumber, 3);
}

// The number is written only after code 0 in kCsvEndCode mode, or after a comma or line end in
// kCsvEndChar mode. Any other end leaves the -99. An empty or invalid field that ended properly
// does write, namely NoValue.
TEST(ReadNumberField, ConvertsOnlyAFieldThatEndedAsTheModeWants) {
  const double kUntouched = -99;
  const struct {
    const char* bytes;
    int mode;
    int code;
    double number;  // NoValue: an empty or invalid field
  } cases[] = {
      {"12.5*2,rest", kCsvEndCode, 0, 25},
      {" \t,", kCsvEndCode, 0, NoValue()},
      {"2*(3,", kCsvEndCode, 0, NoValue()},
      {"7\n", kCsvEndCode, 2, kUntouched},
      {"", kCsvEndCode, 1, kUntouched},
      {"7\n", kCsvEndChar, '\n', 7},
      {"7,", kCsvEndChar, ',', 7},
      {"7", kCsvEndChar, -1, kUntouched},
      {"7,", kCsvSkipLine, 3, kUntouched},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TextModeFile> file = StreamOf(c.bytes);
    double number = kUntouched;
    EXPECT_EQ(ReadNumberField(*file, &number, c.mode), c.code) << c.bytes;
    if (HasValue(c.number)) {
      EXPECT_EQ(number, c.number) << c.bytes;
    } else {
      EXPECT_FALSE(HasValue(number)) << c.bytes;
    }
    }
}

// A type or name used twice would make its set smaller than 60. Looking each name up must also
// lead back to the very same row.
TEST(PassFileLineTable, HoldsSixtyDistinctTypesFoundByNameInAnyCase) {
  std::set<int> types;
  std::set<std::string> names;
  for (const PassFileLineType& row : PassFileLineTable) {
    types.insert(row.iType);
    names.insert(row.pszName);
    EXPECT_EQ(FindLineType(row.pszName), &row);
    EXPECT_STREQ(GetLineTypeName(row.iType), row.pszName);
    EXPECT_GE(row.nMinFields, 2) << row.pszName;
  }
  EXPECT_EQ(types.size(), 60u);
  EXPECT_EQ(names.size(), 60u);
  const struct {
    const char* name;
    int type;
    int min_fields;
  } rows[] = {{"zvt pass file", 1, 3}, {"Letting07", 8, 3}, {"contract02", 15, 7},
              {"PRIME01", 41, 3},      {"item01", 56, 7},   {"SUB10", 76, 16},
              {"SUB17", 84, 3},        {"SUBITEM04", 88, 5}, {"end", 89, 3}};
  for (const auto& r : rows) {
    const PassFileLineType* row = FindLineType(r.name);
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_EQ(row->iType, r.type) << r.name;
    EXPECT_EQ(row->nMinFields, r.min_fields) << r.name;
  }
  // The whole name must match: neither a part of one nor one with a trailing blank is found.
  EXPECT_EQ(FindLineType("PR1"), nullptr);
  EXPECT_EQ(FindLineType("ITEM01 "), nullptr);
  // 3 and 83 are gaps in the type numbers, which get a fixed name and not null.
  EXPECT_STREQ(GetLineTypeName(3), "UNKNOWN");
  EXPECT_STREQ(GetLineTypeName(83), "UNKNOWN");
}

}  // namespace
