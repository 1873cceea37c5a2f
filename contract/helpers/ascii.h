// Character classes and case of plain ASCII, whatever the locale: file texts are Windows-1252
// bytes, which the C library's classes would read by the current locale.
#pragma once

inline bool IsAsciiBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// The value of a hexadecimal digit of either case; 0 for any other character.
inline int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
// Paths are written with either separator.
inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
