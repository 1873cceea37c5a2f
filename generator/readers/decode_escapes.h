// Decoding backslash escapes in texts that scripts and configurations write.
#pragma once

#include <cstddef>

// Flags of DecodeEscapes.
inline constexpr int kEscapesAddNewline = 1;  // a newline is added at the end
inline constexpr int kEscapesTildeIsEsc = 2;  // '~' stands for ESC (27)

// Decodes the text into the buffer (at most size - 1 characters): \b \f \n \r \t give their control
// characters, \x and two characters the byte of that hex value (a character that is no hex digit
// counts 0; a byte 0, or fewer than two characters left, ends the text), a backslash before any
// other character gives that character, and a backslash at the end ends the text. Returns the
// buffer. Example: "a\\tb\\x41\\q" gives "a", tab, "bAq".
char* DecodeEscapes(char* buffer, std::size_t size, const char* text, int flags);
template <std::size_t N>
char* DecodeEscapes(char (&buffer)[N], const char* text, int flags) {
  return DecodeEscapes(buffer, N, text, flags);
}
