// The "/Encrypt" job: a plain text data file packed into a compressed list file (".bin") of a
// 16-bit record count and NUL-terminated records, which the editor reads as pick-list data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct PackFile;

// The longest data line kept: lines are read into a 4,096-byte buffer.
inline constexpr std::size_t kPackLineSize = 4096;
// The most data lines a list file can hold: its count is 16 bits.
inline constexpr std::size_t kPackMaxLines = UINT16_MAX;
// The stream's block buffer: every block holds at most this many plain bytes.
inline constexpr std::size_t kPackBlockBufferSize = 4096;

// The data path with the extension of its file name (from the last '.' after the last '\' or '/')
// removed and the new extension appended. Example: "C:\old.lists\vendor" gives
// "C:\old.lists\vendor.bin" with ".bin".
std::string MakeBinName(const std::string& data_path, const char* new_extension);

// Writes the text up to its NUL and then the record terminator (one NUL) when length is 0, else
// exactly length bytes and no terminator. Returns the bytes written, terminator included; fewer when
// a block could not be written, 0 without a stream.
std::size_t PackWriteLine(PackFile* stream, const char* text, std::size_t length);

// Writes the count's two low bytes, low byte first.
std::size_t PackWriteCount(PackFile* stream, std::uint16_t count);

// Packs the data file into the file of the same name with the extension ".bin", printing
// "Encrypting and Compressing <data> to <output> ...". A data line is an input line with one
// trailing CR removed that is not blank; a longer one than kPackLineSize - 1 characters is cut with
// a warning. Every failure ends the run, and a failed write leaves no output file.
void PackDataFile(const char* data_path);
