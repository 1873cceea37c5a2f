// The section reader: INI-style text files of sections headed by a bracketed name, lines of a key,
// '=' and a value, and ';' comment lines (never seen by the functions here). Files are read in text
// mode (CR LF as LF), lines through ReadTextLine cut to 511 characters. One last error code per
// process. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdio>

// The section reader's error codes.
enum : int {
  kIniNoError = 0,
  kIniCannotOpen = 1,
  kIniNoSection = 2,
  kIniNoKey = 3,  // the section ended before the key
};

// Room of one line read from a file: at most 511 characters and the NUL.
inline constexpr std::size_t kIniLineSize = 512;

// The longest text IniReadSection returns, line ends included.
inline constexpr std::size_t kIniMaxSectionText = 16384;

// True when the line is the header of the section: optional blanks and tabs, '[', optional blanks
// and tabs, the name (any case, over its whole length), optional blanks and tabs, ']'.
// Example: "[ General Options ]" heads "General Options", "[General Options]" does not head
// "General".
bool IniIsSection(const char* section, const char* line);

// True when the line's first character is '['.
bool IniIsHeader(const char* line);

// The file opened in text mode and placed after the section's header line, or null with error 1 (no
// file) or 2 (no section). Sets the shared line counter to 0 first, so that it counts the file's
// lines.
std::FILE* IniOpenSection(const char* file_name, const char* section);

// The value of "key = value" in the section: the text after '=' without leading blanks and tabs and
// without trailing blanks, copied into the buffer (at most size - 1 characters) or, with a null
// buffer, returned as a heap copy (free it). Null with error 1 or 2, or 3 when the section ends
// first. A key matches only when optional blanks or tabs and '=' follow it. The file is closed.
char* IniGetValue(const char* file_name, const char* section, const char* key, char* buffer,
                  std::size_t size);
template <std::size_t N>
char* IniGetValue(const char* file_name, const char* section, const char* key, char (&buffer)[N]) {
  return IniGetValue(file_name, section, key, buffer, N);
}

// 0 with the section's lines, each with a line end, as one heap text in *text (free it); blank
// lines left out when asked. Lines past kIniMaxSectionText characters are left out silently.
// 1 when the file cannot be opened, 2 when the section is missing (*text then null).
int IniReadSection(const char* file_name, const char* section, char** text, bool skip_blank_lines);

// Reads the next section of an open file: 0 with its name (at most name_size - 1 characters) and
// its lines, each with a line end, in the body (a buffer of body_size bytes; lines that do not fit
// are left out with a warning that names the section); -1 when no further header exists. A header
// without ']' is passed over. The file is left at the start of the next header line.
int IniReadNextSection(std::FILE* file, char* name, std::size_t name_size, char* body,
                       std::size_t body_size);

// The file, placed after its next header line, with that header's name (the text after '[' and its
// blanks and tabs up to ']'); at the end of the file the file is closed and the result is null with
// error 2.
std::FILE* IniNextSectionName(std::FILE* file, char* name, std::size_t name_size);

// 1 with the key and value (blanks and tabs at both ends removed) of the next line holding '=' in
// the current section; 0 at the next header line (which is consumed) or the end of the file.
int IniReadKeyValue(std::FILE* file, char* key, std::size_t key_size, char* value,
                    std::size_t value_size);

// Records the code; returns null, so that a failing function can return through it.
std::nullptr_t IniSetError(int code);

// The last recorded code.
int IniGetError();
