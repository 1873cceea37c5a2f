// Reading typed values of the configuration: number formats, name lists and words of a table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Description parts, numbered by their position in DescPartNames.
enum : int {
  kDescSpace = 0,
  kDescDash = 1,
  kDescTab = 2,
  kDescNewline = 3,
  kDescPisupdes = 4,
  kDescPiprpdes = 5,
  kDescPisupde2 = 6,
  kDescIdescr = 7,
  kDescIdescrl = 8,
  kDescIdescr2 = 9,
  kDescExtra = 10,
};
inline constexpr int kDescPartCount = 11;
extern const char* const DescPartNames[kDescPartCount];

// A description format names at most this many parts; further names are ignored.
inline constexpr int kMaxDescriptionParts = 20;

// The fields of a comma-separated text, quotes honoured and each field trimmed; none for an empty
// text. Example: 'a, "b,c" ,' gives "a", "b,c" and "".
std::vector<std::string> SplitCommaFields(const char* text);

// The 1-based position of the first table entry equal to the text in any case; 0 when none is.
int FindWord(const char* text, const char* const* table, int count);
template <int N>
int FindWord(const char* text, const char* const (&table)[N]) {
  return FindWord(text, table, N);
}

// The integers before and after the text's first '.' (the second 0 without one); true when the
// text holds a '.'. Example: "9.3" gives 9 and 3.
bool ParseMajorMinor(const char* text, int& first, int& second);

// A "width.decimals" format key looked up with GetConfigValue: without a value nothing changes.
// A width outside 1..15 counts as 0, decimals outside 1..5 as 0 (a text without '.' is a width
// alone); width + decimals + 3 above the limit ends the run naming the key.
// Example: "9.3" fits the limit 15, "12.3" does not.
void ReadFormatKey(const char* section, const char* other_file, const std::string& main_file,
                   const char* key, std::uint8_t& width, std::uint8_t& decimals, int limit);

// The comma-separated names of the text (quotes honoured, blanks around them removed), at most
// max_count of them, as their 0-based positions in the table; a name not in it ends the run with
// "label : name", or gives 0 without a label. Without a table each field's integer is stored.
// Returns the numbers.
std::vector<int> MatchNameList(const char* text, const char* const* table, int table_size,
                               int max_count, const char* label);
