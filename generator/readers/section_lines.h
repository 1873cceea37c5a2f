// Reading the lines of a section file, shared by the section reader's files.
#pragma once

#include <cstdio>

#include "generator/readers/section_reader.h"

namespace readers {

// The next line that is not a ';' comment line, without its line end; false at the end of the file.
bool ReadIniLine(std::FILE* file, char (&line)[kIniLineSize]);

// Reads lines up to and including the section's header line; false when the file ends first.
bool FindSection(std::FILE* file, const char* section);

// True when the line's first character other than a blank or tab is '['.
bool StartsSection(const char* line);

}  // namespace readers
