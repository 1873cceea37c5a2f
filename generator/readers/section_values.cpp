// Reading single values and key lines of a section.
#include <cstring>
#include <string>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "generator/readers/blanks.h"
#include "generator/readers/section_lines.h"

namespace {

// The value of the line when it reads "key = value" (the key in any case), else null.
const char* ValueForKey(const char* line, const char* key) {
  const char* p = readers::AfterBlanks(line);
  if (!StartsWithNoCase(p, key)) return nullptr;
  p = readers::AfterBlanks(p + std::strlen(key));
  if (*p != '=') return nullptr;
  return readers::AfterBlanks(p + 1);
}

// Finds the key among the section's lines, up to the next header; false when it is not there.
bool FindValue(std::FILE* file, const char* key, std::string& value) {
  char line[kIniLineSize];
  while (readers::ReadIniLine(file, line)) {
    if (IsBlank(line)) continue;
    if (readers::StartsSection(line)) return false;
    if (const char* found = ValueForKey(line, key)) {
      value = found;
      value.resize(std::strlen(TrimTrailing(value.data(), " ")));
      return true;
    }
  }
  return false;
}

// Copies the text between first and last (exclusive) without blanks and tabs at either end.
void CopyTrimmed(char* destination, std::size_t size, const char* first, const char* last) {
  std::string text(first, last);
  CopyColumns(destination, size, readers::TrimBothEnds(text.data()), 1, 0);
}

}  // namespace

char* IniGetValue(const char* file_name, const char* section, const char* key, char* buffer,
                  std::size_t size) {
  std::FILE* file = IniOpenSection(file_name, section);
  if (file == nullptr) return nullptr;
  std::string value;
  const bool found = key != nullptr && FindValue(file, key, value);
  std::fclose(file);
  if (!found) return IniSetError(kIniNoKey);
  if (buffer == nullptr) return strdup(value.c_str());
  return CopyColumns(buffer, size, value.c_str(), 1, 0);
}

int IniReadKeyValue(std::FILE* file, char* key, std::size_t key_size, char* value,
                    std::size_t value_size) {
  char line[kIniLineSize];
  while (readers::ReadIniLine(file, line)) {
    if (IsBlank(line)) continue;
    if (readers::StartsSection(line)) return 0;
    const char* equals = std::strchr(line, '=');
    if (equals == nullptr) continue;
    CopyTrimmed(key, key_size, line, equals);
    CopyTrimmed(value, value_size, equals + 1, equals + std::strlen(equals));
    return 1;
  }
  return 0;
}
