// Number formats, name lists and word tables of the configuration.
#include "generator/config/config_values.h"

#include <algorithm>
#include <cstring>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "generator/config/config_files.h"
#include "generator/readers/split_delimited.h"

namespace {

// Widths and decimals that a format may give; anything else counts as 0.
constexpr int kMaxFormatWidth = 15;
constexpr int kMaxFormatDecimals = 5;
// A formatted number needs room for its sign, point and one more character besides its digits.
constexpr int kFormatOverhead = 3;

// Out-of-range values are not clamped to the limit: with max 15, 15 stays 15 but 16 and -1 both
// become 0.
int InRangeOrZero(int value, int max) { return value >= 1 && value <= max ? value : 0; }

}  // namespace

// A word's place matters: MatchNameList turns it into a number counted from 0, so SPACE gives 0
// and EXTRA gives 10. Moving a word changes its number.
const char* const DescPartNames[kDescPartCount] = {
    "SPACE", "DASH", "TAB", "NEWLINE", "PISUPDES", "PIPRPDES",
    "PISUPDE2", "IDESCR", "IDESCRL", "IDESCR2", "EXTRA",
};

std::vector<std::string> SplitCommaFields(const char* text) {
  int count = 0;
  char** fields = SplitDelimited(text, ",", true, true, &count);
  // The strings are copied before the array is freed; a null array gives an empty result.
  std::vector<std::string> result(fields, fields + (fields != nullptr ? count : 0));
  FreeStringArray(fields, count);
  return result;
}

// Counts from 1 so that 0 can mean "not found"; callers subtract 1 to get the table index.
int FindWord(const char* text, const char* const* table, int count) {
  for (int i = 0; i < count; ++i) {
    if (EqualsNoCase(text, table[i])) return i + 1;
  }
  return 0;
}

// The part after the point is read as a whole number, not as a fraction: "10.2" gives 10 and 2,
// "10" gives 10 and 0. The result tells whether there was a point.
bool ParseMajorMinor(const char* text, int& first, int& second) {
  first = TextToInt(text);
  const char* point = text != nullptr ? std::strchr(text, '.') : nullptr;
  second = point != nullptr ? TextToInt(point + 1) : 0;
  return point != nullptr;
}

void ReadFormatKey(const char* section, const char* other_file, const std::string& main_file,
                   const char* key, std::uint8_t& width, std::uint8_t& decimals, int limit) {
  const std::optional<std::string> value = GetConfigValue(main_file, other_file, section, key);
  // Without the key, width and decimals keep what the caller put there; a key with unusable
  // numbers overwrites them with 0.
  if (!value) return;
  int first = 0;
  int second = 0;
  ParseMajorMinor(value->c_str(), first, second);
  first = InRangeOrZero(first, kMaxFormatWidth);
  second = InRangeOrZero(second, kMaxFormatDecimals);
  // Checked after the range rule: "12.2" needs 12 + 2 + 3 = 17 and fails with a limit of 16, while
  // "20.2" has become 0 and 2 and needs only 5.
  if (first + second + kFormatOverhead > limit) FatalError("Mor.cfg: Format too big for Field: %s", key);
  width = static_cast<std::uint8_t>(first);
  decimals = static_cast<std::uint8_t>(second);
}

std::vector<int> MatchNameList(const char* text, const char* const* table, int table_size,
                               int max_count, const char* label) {
  std::vector<std::string> names = SplitCommaFields(text);
  // Surplus names are dropped before the lookup, so an unknown word among them raises no error.
  if (names.size() > static_cast<std::size_t>(std::max(max_count, 0))) names.resize(max_count);
  std::vector<int> numbers;
  for (const std::string& name : names) {
    // Without a table the fields are numbers themselves and are taken as they are, with no range
    // check.
    if (table == nullptr) {
      numbers.push_back(TextToInt(name.c_str()));
      continue;
    }
    const int position = FindWord(name.c_str(), table, table_size);
    if (position == 0 && label != nullptr) FatalError("%s : %s", label, name.c_str());
    // Only reached with position 0 when label is null; the unknown word then counts as number 0,
    // the same as the table's first word.
    numbers.push_back(position > 0 ? position - 1 : 0);
  }
  return numbers;
}
