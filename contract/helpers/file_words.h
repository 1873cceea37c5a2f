// Little-endian 16- and 32-bit values read from and written to files.
#pragma once

#include <cstdint>
#include <cstdio>

// One u16, low byte first; false when it could not be written.
bool FileWriteWord(std::FILE* file, std::uint16_t wValue);

// The next u16 or u32; 0 when it could not be read whole.
std::uint16_t FileReadWord(std::FILE* file);
std::uint32_t FileReadDword(std::FILE* file);

// The same, telling a value of 0 from a short read: false at the end of the file.
bool FileReadWord(std::FILE* file, std::uint16_t& wValue);
bool FileReadDword(std::FILE* file, std::uint32_t& dwValue);
