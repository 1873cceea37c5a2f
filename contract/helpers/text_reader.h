// Counted text reader and the text-mode file reader.
//
// Text mode. The programs' text files may have CR LF or LF line ends. OpenTextFile (or
// TextModeStream on a stream already open) gives an ordinary read-only FILE* on which every
// standard-library read (getc, fgets, fread, fscanf, ungetc) and every reader below sees each CR LF
// pair as a single LF; a CR not followed by LF is kept. ftell and fseek on such a stream use raw
// byte offsets of the file, so a saved position can be sought back to. Streams opened with a plain
// fopen are read without translation: CRs then stay part of the lines. Close either with fclose.
// The text-mode stream is unbuffered at its own level (a TextModeFile below it buffers the file), which
// is what keeps its positions raw offsets. Readers that only need characters, positions and the line
// functions read a TextModeFile directly, without a call into the C library per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "contract/helpers/text_mode_file.h"

// Opens a file for reading in text mode; null when it cannot be opened.
std::FILE* OpenTextFile(const char* path);

// Wraps a stream open for reading into a text-mode stream that owns it (closing the result closes
// it); null (and the stream closed) when the wrapper cannot be made, null for a null stream.
std::FILE* TextModeStream(std::FILE* raw);

// The process-wide line counter, starting at 1: GetCharCounted adds one per newline read,
// UngetCharCounted subtracts one per newline pushed back.
extern std::int32_t g_lLineNumber;

// Next character (0..255) or -1 at the end of the file (or for a null file).
int GetCharCounted(std::FILE* file);

// Pushes c back (one character of push-back is all callers may rely on); pushing back -1 changes
// nothing. Returns c, or -1 when nothing was pushed back.
int UngetCharCounted(int c, std::FILE* file);

// The same on a text-mode file.
inline int GetCharCounted(TextModeFile& file) {
  const int c = file.Get();
  if (c == '\n') ++g_lLineNumber;
  return c;
}
inline int UngetCharCounted(int c, TextModeFile& file) {
  if (c == '\n') --g_lLineNumber;
  return file.Unget(c);
}

// Reads with GetCharCounted up to the first character of the delimiter set (a NUL byte counts as
// one, as does a null set's NUL) or the end of the file. Keeps at most n - 1 characters in the buffer
// (null: none stored, the count is still returned), drops the rest, and always terminates the
// buffer when n > 0. The delimiter is pushed back unless consume is set. Returns the number of
// characters kept (0 when n <= 0).
int ReadToDelimiter(std::FILE* file, char* buffer, const char* delimiters, int n, bool consume);
int ReadToDelimiter(TextModeFile& file, char* buffer, const char* delimiters, int n, bool consume);

// Reads the next line that is not a comment line (first character other than blank or tab in the
// comment set) into the buffer, cut to n - 1 characters and terminated, leading blanks included and
// without its newline. Returns its length, or -1 at the end of the file; a last line of blanks only
// without a newline also gives -1. A line of blanks only (with a newline) is returned as is.
int ReadTextLine(std::FILE* file, char* buffer, const char* comments, int n);
int ReadTextLine(TextModeFile& file, char* buffer, const char* comments, int n);

// Reads bytes up to a NUL byte, a 0xFF byte or the end of the file; the ending byte is consumed and
// not stored. At most size - 1 bytes are kept in the buffer, the rest are read and dropped; the
// buffer is always terminated when size > 0. Returns the buffer. Line numbers are not counted.
char* ReadZString(std::FILE* file, char* buffer, std::size_t size);
template <std::size_t N>
char* ReadZString(std::FILE* file, char (&buffer)[N]) {
  return ReadZString(file, buffer, N);
}
