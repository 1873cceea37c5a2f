/*
 * Checks two mappings against tables: status codes to their messages, with and without the "Error:
 * " prefix, and zlib errors to the statuses for writing and for reading.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "contract/confile/con_status.h"

namespace {

// The values 12 and -1 lie on either side of the codes 0 to 11 with texts of their own and must
// give the fallback text.
TEST(ConStatus, EveryCodeHasItsText) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "No Error"},
      {1, "File is too new. You need to update your version of TESSALY.EXE"},
      {2, "File is too old. This file can only be read with a previous version of TESSALY"},
      {3, "Not a CON File"},
      {4, "Cannot open file"},
      {5, "Cannot read file"},
      {6, "Cannot write file"},
      {7, "Insufficient memory"},
      {8, "File is corrupt"},
      {9, "File is corrupt (#2)"},
      {10, "File contains duplicate line numbers"},
      {11, "File is an amendment"},
      {12, "Unknown Error"},
      {-1, "Unknown Error"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(ConErrorText(c.code, false), c.text) << c.code;
    EXPECT_EQ(std::string(ConErrorText(c.code, true)), std::string("Error: ") + c.text) << c.code;
  }
}

// Direction matters for two errors only: Z_ERRNO gives 6 when writing and 5 when reading, and
// Z_BUF_ERROR gives 7 and 8.
TEST(ConStatus, ZlibErrorsMapToWriteAndReadStatuses) {
  const struct {
    int zlibError;
    int write;
    int read;
  } cases[] = {
      {Z_OK, 0, 0},
      {Z_ERRNO, 6, 5},
      {Z_STREAM_ERROR, 8, 8},
      {Z_DATA_ERROR, 8, 8},
      {Z_MEM_ERROR, 7, 7},
      {Z_BUF_ERROR, 7, 8},  // reading: the gzip stream was cut off
      {Z_VERSION_ERROR, 9, 9},
      {Z_NEED_DICT, 9, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConWriteStatusOf(c.zlibError), c.write) << c.zlibError;
    EXPECT_EQ(ConReadStatusOf(c.zlibError), c.read) << c.zlibError;
  }
}

}  // namespace
