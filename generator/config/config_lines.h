// Reading the lines of a configuration section one by one, with @-variables substituted.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

struct ConfigLoader;

// The longest line the line-by-line readers keep, and the longest text substitution may make.
inline constexpr std::size_t kConfigLineMax = 4095;

// Results of ReadSectionLine.
enum : int {
  kLineRead = 1,
  kLineAtEnd = -1,     // the end of the file
  kLineAtHeader = -2,  // a line beginning with '[': the next section
};

// Reads the next line that is not a ';' comment line, without its line end and cut to
// kConfigLineMax characters; the header line that ends the section is consumed.
int ReadSectionLine(std::FILE* file, std::string& line);

// Replaces each '@' followed by a "Var" name (a prefix, any case) by that variable's value, the
// first variable of the loader's list that matches; the search goes on one character after the
// replaced '@'. The line is cut to kConfigLineMax characters after each replacement, which also
// ends a value that brings its own '@' back.
// Example: with "DIR=C:\data", "Data = @DIR\codes" becomes "Data = C:\data\codes".
void SubstituteVars(const ConfigLoader& loader, std::string& line);

// Calls visit with the name and value (both trimmed) of every line of the open section up to the
// next header that is not blank, after SubstituteVars when substitute is set; the line is split
// with KvSplit (a value ends at its first ';').
void ForEachKeyLine(const ConfigLoader& loader, std::FILE* file, bool substitute,
                    const std::function<void(const std::string& name, const std::string& value)>& visit);
