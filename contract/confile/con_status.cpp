/*
 * Turns status codes into texts and zlib error numbers into status codes. Writing and reading
 * share one mapping; they differ in the status for a file system error and in the meaning of a
 * buffer error.
 */
#include "contract/confile/con_status.h"

#include <zlib.h>

#include <array>
#include <cstdio>

#include "contract/helpers/scratch_buffers.h"

namespace {

// Indexed by status code, so the order must follow the constants: entry 8, for example, is the
// text of kConCorrupt.
constexpr std::array<const char*, 12> kStatusTexts = {
    "No Error",
    "File is too new. You need to update your version of TESSALY.EXE",
    "File is too old. This file can only be read with a previous version of TESSALY",
    "Not a CON File",
    "Cannot open file",
    "Cannot read file",
    "Cannot write file",
    "Insufficient memory",
    "File is corrupt",
    "File is corrupt (#2)",
    "File contains duplicate line numbers",
    "File is an amendment",
};

// Z_ERRNO says only that a file operation failed, so the caller supplies the status that tells
// reading from writing.
int StatusOf(int nZlibError, int nFileSystemStatus) {
  switch (nZlibError) {
    case Z_OK:
      return kConOk;
    case Z_ERRNO:
      return nFileSystemStatus;
    case Z_STREAM_ERROR:
    case Z_DATA_ERROR:
      return kConCorrupt;
    case Z_MEM_ERROR:
    case Z_BUF_ERROR:
      return kConNoMemory;
    default:
      return kConCorrupt2;
  }
}

}  // namespace

const char* ConErrorText(int nStatus, bool bPrefix) {
  // The range is tested while the code is still signed; a negative one would become a huge index
  // after the cast.
  const bool known = nStatus >= 0 && nStatus < static_cast<int>(kStatusTexts.size());
  const char* text = known ? kStatusTexts[static_cast<std::size_t>(nStatus)] : "Unknown Error";
  if (!bPrefix) return text;
  std::snprintf(g_szScratch, sizeof g_szScratch, "Error: %s", text);
  return g_szScratch;
}

int ConWriteStatusOf(int nZlibError) { return StatusOf(nZlibError, kConCannotWrite); }

// The gzip reader reports a stream that ends before its trailer as a buffer error; for a
// contract file that is a cut-off file, not a lack of memory.
int ConReadStatusOf(int nZlibError) {
  return nZlibError == Z_BUF_ERROR ? kConCorrupt : StatusOf(nZlibError, kConCannotRead);
}
