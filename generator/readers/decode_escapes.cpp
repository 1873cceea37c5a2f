/*
 * Decodes the escapes in one pass into a string, then adds the optional newline and hands the
 * result to CopyColumns with the buffer's size.
 */
#include "generator/readers/decode_escapes.h"

#include <string>

#include "contract/helpers/ascii.h"
#include "contract/helpers/string_helpers.h"

namespace {

constexpr char kEscape = 27;

// The character a backslash and c stand for.
char EscapedChar(char c) {
  switch (c) {
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return c;
  }
}

std::string Decoded(const char* p, int flags) {
  std::string decoded;
  while (*p != '\0') {
    const char c = *p++;
    if (c == '~' && (flags & kEscapesTildeIsEsc) != 0) {
      decoded.push_back(kEscape);
    } else if (c != '\\') {
      decoded.push_back(c);
    } else if (*p == '\0') {
      break;
    } else if (*p != 'x') {
      decoded.push_back(EscapedChar(*p++));
    } else {
      // Here p is at the 'x'; testing p[1] first keeps p[2] from being read past the terminator.
      if (p[1] == '\0' || p[2] == '\0') break;
      // "\x4G" gives 4 * 16 + 0 = 64, '@'.
      const char byte = static_cast<char>(HexDigitValue(p[1]) * 16 + HexDigitValue(p[2]));
      if (byte == '\0') break;
      decoded.push_back(byte);
      p += 3;
    }
  }
  return decoded;
}

}  // namespace

char* DecodeEscapes(char* buffer, std::size_t size, const char* text, int flags) {
  std::string decoded = Decoded(text != nullptr ? text : "", flags);
  // Added before the copy, so the newline counts against the buffer's size like any other
  // character.
  if ((flags & kEscapesAddNewline) != 0) decoded.push_back('\n');
  return CopyColumns(buffer, size, decoded.c_str(), 1, 0);
}
