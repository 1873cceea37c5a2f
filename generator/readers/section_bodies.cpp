// Reading whole sections: their lines as one text.
#include <cstring>
#include <string>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_reader.h"
#include "generator/readers/blanks.h"
#include "generator/readers/run_state.h"
#include "generator/readers/section_lines.h"

namespace {

// The lines of the current section, each with a line end, as long as the text stays within
// max_length characters; lines past that are read and left out, and *cut tells so. The file is
// left at the start of the next header line, with the line counter as it was there.
std::string ReadBody(std::FILE* file, std::size_t max_length, bool skip_blank_lines, bool* cut) {
  std::string body;
  *cut = false;
  char line[kIniLineSize];
  for (;;) {
    const long line_start = std::ftell(file);
    const std::int32_t line_number = g_lLineNumber;
    if (!readers::ReadIniLine(file, line)) break;
    if (IniIsHeader(line)) {
      if (line_start >= 0 && std::fseek(file, line_start, SEEK_SET) == 0)
        g_lLineNumber = line_number;
      break;
    }
    if (skip_blank_lines && IsBlank(line)) continue;
    const std::size_t length = std::strlen(line) + 1;
    if (*cut || body.size() + length > max_length) {
      *cut = true;
      continue;
    }
    body.append(line).push_back('\n');
  }
  return body;
}

// The name of a section header line: after '[' and its blanks, tabs and further '[' up to ']',
// without trailing blanks and tabs; false for a line that is no header or has no ']'.
bool SectionHeaderName(const char* line, std::string& name) {
  if (!IniIsHeader(line)) return false;
  const char* start = line + 1;
  while (IsAsciiBlank(*start) || *start == '[') ++start;
  const char* close = std::strchr(start, ']');
  if (close == nullptr) return false;
  name.assign(start, close);
  name.resize(std::strlen(TrimTrailing(name.data(), readers::kBlanksAndTabs)));
  return true;
}

}  // namespace

int IniReadSection(const char* file_name, const char* section, char** text, bool skip_blank_lines) {
  if (text != nullptr) *text = nullptr;
  std::FILE* file = OpenTextFile(file_name);
  if (file == nullptr) return kIniCannotOpen;
  if (!readers::FindSection(file, section)) {
    std::fclose(file);
    return kIniNoSection;
  }
  // The section reader speaks only through its results: a cut text is returned without a word.
  bool cut = false;
  const std::string body = ReadBody(file, kIniMaxSectionText, skip_blank_lines, &cut);
  std::fclose(file);
  if (text != nullptr) *text = strdup(body.c_str());
  return 0;
}

int IniReadNextSection(std::FILE* file, char* name, std::size_t name_size, char* body,
                       std::size_t body_size) {
  CopyColumns(body, body_size, "", 1, 0);
  std::string header_name;
  char line[kIniLineSize];
  for (;;) {
    if (!readers::ReadIniLine(file, line)) return -1;
    if (SectionHeaderName(line, header_name)) break;
  }
  CopyColumns(name, name_size, header_name.c_str(), 1, 0);
  const std::size_t max_length = body_size > 0 ? body_size - 1 : 0;
  bool cut = false;
  CopyColumns(body, body_size, ReadBody(file, max_length, false, &cut).c_str(), 1, 0);
  if (cut) {
    ReportWarning("Section '%s' is longer than %zu characters: its further lines are left out",
                  header_name.c_str(), max_length);
  }
  return 0;
}

std::FILE* IniNextSectionName(std::FILE* file, char* name, std::size_t name_size) {
  char line[kIniLineSize];
  while (readers::ReadIniLine(file, line)) {
    if (!IniIsHeader(line)) continue;
    const char* start = readers::AfterBlanks(line + 1);
    const char* close = std::strchr(start, ']');
    const std::string header_name(start, close != nullptr ? close : start + std::strlen(start));
    CopyColumns(name, name_size, header_name.c_str(), 1, 0);
    return file;
  }
  if (file != nullptr) std::fclose(file);
  CopyColumns(name, name_size, "", 1, 0);
  return IniSetError(kIniNoSection);
}
