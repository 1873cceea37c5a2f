// Finding sections: header lines, opening a file at a section, and the reader's error code.
#include <cstring>

#include "contract/helpers/text_compare.h"
#include "contract/helpers/text_reader.h"
#include "generator/readers/blanks.h"
#include "generator/readers/section_lines.h"

namespace {

int g_iIniError = kIniNoError;

}  // namespace

namespace readers {

bool ReadIniLine(std::FILE* file, char (&line)[kIniLineSize]) {
  return ReadTextLine(file, line, ";", static_cast<int>(kIniLineSize)) != -1;
}

// Leaves the file just after the header, so the caller's next read gives the section's first line.
bool FindSection(std::FILE* file, const char* section) {
  char line[kIniLineSize];
  while (ReadIniLine(file, line)) {
    if (IniIsSection(section, line)) return true;
  }
  return false;
}

// Unlike IniIsHeader, accepts an indented bracket: "  [A]" starts a section here but is no header
// there.
bool StartsSection(const char* line) { return *AfterBlanks(line) == '['; }

}  // namespace readers

bool IniIsSection(const char* section, const char* line) {
  if (section == nullptr || line == nullptr) return false;
  const char* p = readers::AfterBlanks(line);
  if (*p != '[') return false;
  p = readers::AfterBlanks(p + 1);
  if (!StartsWithNoCase(p, section)) return false;
  // The name was compared only as a prefix; requiring ']' next rejects "General" for "[General
  // Options]", where 'O' follows the blank.
  return *readers::AfterBlanks(p + std::strlen(section)) == ']';
}

bool IniIsHeader(const char* line) { return line != nullptr && line[0] == '['; }

std::FILE* IniOpenSection(const char* file_name, const char* section) {
  g_lLineNumber = 0;
  std::FILE* file = OpenTextFile(file_name);
  if (file == nullptr) return IniSetError(kIniCannotOpen);
  if (!readers::FindSection(file, section)) {
    std::fclose(file);
    return IniSetError(kIniNoSection);
  }
  // Clears the code of an earlier failure, which IniGetError would otherwise still report.
  IniSetError(kIniNoError);
  return file;
}

// The nullptr_t result converts to whichever pointer the caller returns, a FILE* in IniOpenSection
// or a char* in IniGetValue.
std::nullptr_t IniSetError(int code) {
  g_iIniError = code;
  return nullptr;
}

int IniGetError() { return g_iIniError; }
