// Character classes and case of plain ASCII, whatever the locale: file texts are Windows-1252
// bytes, which the C library's classes would read by the current locale.
#pragma once

inline bool IsAsciiBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Paths are written with either separator.
inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
