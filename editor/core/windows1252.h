// Record texts are Windows-1252 bytes; the editor shows them as Unicode and writes them back with
// the same bytes. The five bytes that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same numbers, so every byte survives a round trip.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// What a character that the code page cannot hold is written as.
inline constexpr char kUnencodableByte = '?';

// The UTF-16 text of Windows-1252 bytes; one character per byte.
std::u16string DecodeWindows1252(std::string_view bytes);

// The Windows-1252 bytes of a UTF-16 text; characters outside the code page become '?'.
std::string EncodeWindows1252(std::u16string_view text);

// The UTF-8 text of Windows-1252 bytes, for messages that are program text otherwise:
// "Caf\xE9" becomes "Caf\xC3\xA9".
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace editor
