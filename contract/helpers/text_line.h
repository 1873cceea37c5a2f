// One line of a multi-line text (lines end with '\n').
#pragma once

#include <cstddef>

// Where line n (from 0; a negative n counts as 0) of the text starts; null when the text is null or
// has fewer than n + 1 lines (a text holds one line more than it has newlines).
const char* GetTextLine(const char* text, int n);

// Copies line n, without its newline, into the buffer (at most size - 1 characters) and returns the
// buffer; null, with the buffer emptied, when there is no such line. With a null buffer this is the
// form above: the address where the line starts.
char* GetTextLine(char* buffer, std::size_t size, const char* text, int n);
template <std::size_t N>
char* GetTextLine(char (&buffer)[N], const char* text, int n) {
  return GetTextLine(buffer, N, text, n);
}
