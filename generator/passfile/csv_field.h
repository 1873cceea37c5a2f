// Reading one comma-separated field straight from the pass file, as its header is read.
#pragma once

#include <cstddef>

#include "contract/helpers/text_mode_file.h"

// How ReadCsvField reports the end of a field.
enum : int {
  kCsvEndCode = 0,   // 1: the file ended before any character, 2: a line end or the file's end, 0: a comma
  kCsvSkipLine = 1,  // 3: a comma, else 0; a field too long for the buffer skips the rest of its line
  kCsvEndChar = 3,   // the character that ended the field: ',', '\n' or -1 at the end of the file
};

// Reads one field with GetCharCounted up to a line end, the end of the file or a comma outside a
// quoted stretch (the ending character is consumed). '""' stores one '"'; any other '"' opens or
// closes a quoted stretch and is not stored. At most size - 1 characters go into the buffer (null:
// none are kept); a field longer than that ends with the rest of its line skipped (kCsvSkipLine)
// or the rest up to the next comma or line end (the other modes). Returns the mode's end code.
// Example: 'a""b,"c,d"' gives 'a"b' with 0, then 'c,d' with 2 in kCsvEndCode.
int ReadCsvField(TextModeFile& file, char* buffer, std::size_t size, int mode);

// Reads a field in the mode and, when it ended as a converted field does (code 0, and in
// kCsvEndChar a comma or line end), stores its number: ParseNumberField of its text. Returns the
// read's code; *number is left alone when the field is not converted.
int ReadNumberField(TextModeFile& file, double* number, int mode);
