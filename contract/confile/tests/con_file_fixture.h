// Helpers for the contract file tests: files of given bytes, records assembled by hand, and the
// decompressed bytes of a written file.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testsupport/temp_folder.h"

// The bytes compressed as a gzip file.
inline void WriteGzipBytes(const std::string& path, std::string_view bytes) {
  gzFile file = gzopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
  ASSERT_EQ(gzclose(file), Z_OK);
}

// The whole decompressed content of a gzip file; empty when it cannot be opened.
inline std::string Decompress(const std::string& path) {
  std::string bytes;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char block[4096];
  int n;
  while ((n = gzread(file, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(n));
  gzclose(file);
  return bytes;
}

// Payloads, little-endian.
inline std::string Le(std::uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  return bytes;
}
inline std::string W(std::uint16_t value) { return Le(value, 2); }
inline std::string D(std::uint32_t value) { return Le(value, 4); }
inline std::string F(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return Le(bits, 8);
}

// One record: tag, length, payload.
struct Rec {
  std::uint16_t tag;
  std::string payload;
  bool operator==(const Rec&) const = default;
};

inline void PrintTo(const Rec& rec, std::ostream* os) {
  *os << rec.tag << "[";
  for (unsigned char c : rec.payload) *os << ' ' << std::hex << static_cast<int>(c) << std::dec;
  *os << " ]";
}

inline std::string Bytes(const std::vector<Rec>& records) {
  std::string bytes;
  for (const Rec& rec : records) bytes += W(rec.tag) + W(static_cast<std::uint16_t>(rec.payload.size())) + rec.payload;
  return bytes;
}

// The magic and the records.
inline std::string Image(const std::vector<Rec>& records) { return "QKF!" + Bytes(records); }

// The records of an image after its magic; a record cut short ends the list.
inline std::vector<Rec> Records(std::string_view image) {
  std::vector<Rec> records;
  if (image.substr(0, 4) != "QKF!") return records;
  image.remove_prefix(4);
  while (image.size() >= 4) {
    const auto tag = static_cast<std::uint16_t>(static_cast<unsigned char>(image[0]) | static_cast<unsigned char>(image[1]) << 8);
    const std::size_t length = static_cast<unsigned char>(image[2]) | static_cast<unsigned char>(image[3]) << 8;
    if (image.size() < 4 + length) break;
    records.push_back({tag, std::string(image.substr(4, length))});
    image.remove_prefix(4 + length);
  }
  return records;
}

// The records from the first one of the tag up to (not including) the first one of the
// stop tag after it.
inline std::vector<Rec> Slice(const std::vector<Rec>& records, std::uint16_t from, std::uint16_t stop) {
  std::vector<Rec> slice;
  bool in = false;
  for (const Rec& rec : records) {
    if (!in && rec.tag == from) in = true;
    else if (in && rec.tag == stop) break;
    if (in) slice.push_back(rec);
  }
  return slice;
}
