// Windows-1252 to Unicode and back, by one table of the bytes 0x80 to 0x9F.
#include "editor/core/windows1252.h"

#include <array>
#include <cstdint>

namespace editor {
namespace {

constexpr unsigned kHighControlFirst = 0x80;
constexpr unsigned kHighControlLast = 0x9F;

// Unicode of the bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, kHighControlLast - kHighControlFirst + 1> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up are the Unicode characters of the same number.
bool IsIdentityByte(unsigned value) {
  return value < kHighControlFirst || (value > kHighControlLast && value <= 0xFF);
}

char EncodeCharacter(char16_t character) {
  if (IsIdentityByte(character)) return static_cast<char>(character);
  for (unsigned i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character) return static_cast<char>(kHighControlFirst + i);
  }
  return kUnencodableByte;
}

}  // namespace

std::u16string DecodeWindows1252(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const unsigned value = static_cast<std::uint8_t>(byte);
    text.push_back(IsIdentityByte(value) ? static_cast<char16_t>(value)
                                         : kHighControls[value - kHighControlFirst]);
  }
  return text;
}

std::string EncodeWindows1252(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t character : text) bytes.push_back(EncodeCharacter(character));
  return bytes;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  // Every character of the code page lies below U+0800: one, two or three UTF-8 bytes.
  for (char16_t character : DecodeWindows1252(bytes)) {
    if (character < 0x80) {
      text.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
      text.push_back(static_cast<char>(0xC0 | (character >> 6)));
      text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
      text.push_back(static_cast<char>(0xE0 | (character >> 12)));
      text.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
  }
  return text;
}

}  // namespace editor
