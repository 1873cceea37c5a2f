// Writing a template section into a generator configuration file: the section of the same name is
// replaced in place (every header of that name), or the section is added at the end. The file is
// replaced as a whole, so a failed write leaves it as it was.
#pragma once

#include <cstdio>
#include <string>

namespace editor {

// Configuration lines are read into a buffer of this size, so longer lines are cut to 4,095
// characters when the file is rewritten.
inline constexpr int kConfigRewriteLineSize = 4096;

// True when the line heads the section: '[' as its first character, then the name in any case
// with blanks and tabs allowed around it, then ']' (the generator's own header test).
bool IsSectionHeader(const char* pszLine, const char* pszName);

// Writes "[name]", a line end and the text, with a line end after it unless it ends with one;
// false when writing failed.
bool WriteSection(std::FILE* target, const char* pszName, const std::string& strText);

// Passes over the body of the section whose header was just read: comment lines (';' first) are
// copied, the next header line ('[' first) is copied and ends it, every other line is dropped.
// False when writing failed.
bool SkipSection(std::FILE* source, std::FILE* target);

enum class ConfigWriteOutcome { Replaced, Added, CannotOpen, CannotOpenTemp, CannotWrite };

// Writes the section (text with line feeds) into the configuration file at the path.
ConfigWriteOutcome WriteSectionIntoConfig(const std::string& strPath, const std::string& strSection,
                                          const std::string& strText);

// The message box text of the outcome.
std::string ConfigWriteMessage(ConfigWriteOutcome outcome, const std::string& strSection, const std::string& strPath);

}  // namespace editor
