/*
 * Builds and splits values byte by byte, so the file layout does not depend on the machine's byte
 * order. The readers all end in ReadLittleEndian, and a null file counts as a failed transfer.
 */
#include "contract/helpers/file_words.h"

namespace {

// nBytes must be at most 4, the size of the local array. On failure value is left at 0.
bool ReadLittleEndian(std::FILE* file, unsigned nBytes, std::uint32_t& value) {
  unsigned char bytes[4];
  value = 0;
  if (file == nullptr || std::fread(bytes, 1, nBytes, file) != nBytes) return false;
  // Runs from the last byte down, as the highest comes last in the file: 34 12 gives 0x12, then
  // 0x1234.
  for (unsigned i = nBytes; i-- > 0;) value = (value << 8) | bytes[i];
  return true;
}

}  // namespace

bool FileWriteWord(std::FILE* file, std::uint16_t wValue) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(wValue),
                                  static_cast<unsigned char>(wValue >> 8)};
  return file != nullptr && std::fwrite(bytes, 1, 2, file) == 2;
}

bool FileReadWord(std::FILE* file, std::uint16_t& wValue) {
  std::uint32_t value = 0;
  const bool ok = ReadLittleEndian(file, 2, value);
  wValue = static_cast<std::uint16_t>(value);
  return ok;
}

bool FileReadDword(std::FILE* file, std::uint32_t& dwValue) {
  return ReadLittleEndian(file, 4, dwValue);
}

std::uint16_t FileReadWord(std::FILE* file) {
  std::uint16_t value = 0;
  return FileReadWord(file, value) ? value : 0;
}

std::uint32_t FileReadDword(std::FILE* file) {
  std::uint32_t value = 0;
  return FileReadDword(file, value) ? value : 0;
}
