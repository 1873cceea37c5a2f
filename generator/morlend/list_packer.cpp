/*
 * Packs the non-blank lines of a text file into a compressed list file that starts with its record
 * count. Because the count comes first, PackDataFile goes through the data twice with DataLines:
 * once to count and, after a rewind, once to write. PackWriteCount and PackWriteLine feed the
 * stream, whose block buffer is g_szScratch2, while the codec works in g_szWorkBuffer; both
 * globals must be left alone until the stream is closed.
 */
#include "generator/morlend/list_packer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "contract/helpers/file_handle.h"
#include "contract/helpers/scratch_buffers.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_reader.h"
#include "contract/lists/pack_file.h"
#include "generator/readers/run_state.h"
#include "platform/codec_types.h"

namespace {

// The packer's terminator setting: 1 gives one NUL byte per record.
constexpr char kRecordTerminator = '\0';
constexpr unsigned kBinaryMode = 0;
constexpr unsigned kDefaultDictionary = 4096;

static_assert(kPackBlockBufferSize <= sizeof g_szScratch2, "the block buffer is g_szScratch2");
static_assert(kCodecWorkAreaSize <= sizeof g_szWorkBuffer, "the codec works in g_szWorkBuffer");

// The packer's pass over the data file: line by line, with the line number for messages.
class DataLines {
 public:
  DataLines(std::FILE* file, const char* path) : m_file(file), m_path(path) {}

  // The next data line (blank lines passed over); false at the end of the file. With warn a line
  // that is cut draws a warning.
  bool Next(std::string& line, bool warn) {
    // An empty line still counts as read, so only the end of the input or a read error ends this
    // loop.
    while (ReadLine(line, warn)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!IsBlank(line.c_str())) return true;
    }
    return false;
  }

  void Rewind() {
    // This also clears the stream's error mark, so Failed must be asked before rewinding.
    std::rewind(m_file);
    m_lineNumber = 0;
  }

  // True when the file ends in a read error rather than at its end.
  bool Failed() const { return std::ferror(m_file) != 0; }

 private:
  bool ReadLine(std::string& line, bool warn) {
    line.clear();
    int c = std::fgetc(m_file);
    // Only an end before the first character means no line; a last line without a line end is
    // still delivered.
    if (c == EOF) return false;
    ++m_lineNumber;
    bool cut = false;
    for (; c != EOF && c != '\n'; c = std::fgetc(m_file)) {
      // The excess is read and dropped up to the line end, so the next call starts on a new line.
      if (line.size() < kPackLineSize - 1) {
        line += static_cast<char>(c);
      } else {
        cut = true;
      }
    }
    if (cut && warn) {
      ReportWarning("Line %ld of %s is longer than %zu characters: the rest is left out", m_lineNumber,
                    m_path, kPackLineSize - 1);
    }
    return true;
  }

  std::FILE* m_file;
  const char* m_path;
  long m_lineNumber = 0;
};

bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  // The second test finds one file under two spellings. With the error code it gives false instead
  // of throwing when the output does not exist yet.
  return first == second || std::filesystem::equivalent(first, second, error);
}

}  // namespace

std::string MakeBinName(const std::string& data_path, const char* new_extension) {
  const std::size_t name_start = data_path.find_last_of("\\/") + 1;  // npos + 1 is 0
  const std::size_t dot = data_path.rfind('.');
  // A dot before the name belongs to a directory and is kept. A name that begins with its only dot
  // loses everything: ".data" gives ".bin".
  const std::size_t end = dot != std::string::npos && dot >= name_start ? dot : data_path.size();
  return data_path.substr(0, end) + new_extension;
}

std::size_t PackWriteLine(PackFile* stream, const char* text, std::size_t length) {
  if (stream == nullptr) {
    PackFileSetError(nullptr, kPackNotReady);
    return 0;
  }
  const bool terminated = length == 0;
  // An empty text with length 0 therefore still writes one record, a lone NUL.
  if (terminated) length = std::strlen(text);
  std::size_t written = 0;
  // A write may take only part of the text, so the rest is offered again until nothing is taken.
  while (written < length) {
    const std::size_t taken = PackBufferWrite(stream, text + written, length - written);
    if (taken == 0) return written;
    written += taken;
  }
  if (terminated) {
    if (PackBufferWrite(stream, &kRecordTerminator, 1) == 0) return written;
    ++written;
  }
  return written;
}

std::size_t PackWriteCount(PackFile* stream, std::uint16_t count) {
  // Example: 300 is 0x012C and is written as 0x2C, 0x01. The explicit length below lets zero bytes
  // through and adds no terminator.
  const char bytes[2] = {static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
  return PackWriteLine(stream, bytes, sizeof bytes);
}

void PackDataFile(const char* data_path) {
  const std::string output_path = MakeBinName(data_path, ".bin");
  if (PackFileInit(g_szWorkBuffer, kBinaryMode, kDefaultDictionary) != 1)
    LogFatal("Cannot initialize compression module.");
  FileHandle data(OpenTextFile(data_path));
  if (!data) LogFatal("Unable to Open Input File %s", data_path);
  // Checked before the output is opened for writing, while the data is still intact; a data file
  // already named ".bin" ends here.
  if (SameFile(data_path, output_path))
    LogFatal("The list file %s would replace its own data file", output_path.c_str());
  PackFileHandle stream(PackFileOpen(output_path.c_str(), "wb", g_szScratch2, kPackBlockBufferSize));
  if (!stream) LogFatal("Unable to Open Output File %s", output_path.c_str());
  LogPrint("Encrypting and Compressing %s to %s ...\n", data_path, output_path.c_str());

  DataLines lines(data.get(), data_path);
  std::string line;
  std::size_t count = 0;
  while (lines.Next(line, true)) ++count;
  if (lines.Failed()) LogFatal("Unable to read the Input File %s", data_path);
  if (count > kPackMaxLines) {
    LogFatal("%s holds %zu data lines, more than the %zu a list file can hold", data_path, count,
             kPackMaxLines);
  }
  // The check above keeps the count within 16 bits, so the cast loses nothing.
  PackWriteCount(stream.get(), static_cast<std::uint16_t>(count));
  // The same Next passes over the same blank lines, so the records agree with the count; warnings
  // are off because the first pass gave them.
  lines.Rewind();
  while (lines.Next(line, false)) PackWriteLine(stream.get(), line.c_str(), 0);
  if (lines.Failed()) LogFatal("Unable to read the Input File %s", data_path);
  // The handle gives up the stream, so it is closed just once and the result of closing can be
  // checked.
  if (!PackFileClose(stream.release())) LogFatal("Unable to write the Output File %s", output_path.c_str());
}
