// The configuration file rewrite.
#include "editor/core/config_rewrite.h"

#include "contract/helpers/path_parts.h"
#include "contract/helpers/text_reader.h"
#include "generator/readers/section_reader.h"
#include "platform/replace_file.h"

namespace editor {
namespace {

// The temporary file the message names is made in the configuration file's folder.
constexpr char kTempFileName[] = "cfgwrite.tmp";

bool WriteLine(std::FILE* target, const char* pszLine) { return std::fprintf(target, "%s\n", pszLine) >= 0; }

}  // namespace

bool IsSectionHeader(const char* pszLine, const char* pszName) {
  // Both tests must hold; a line that is no header is ordinary text, whatever name it contains.
  return IniIsHeader(pszLine) && IniIsSection(pszName, pszLine);
}

bool WriteSection(std::FILE* target, const char* pszName, const std::string& strText) {
  bool bWritten = std::fprintf(target, "[%s]\n", pszName) >= 0;
  // Writes by length rather than through a format, so percent signs in the text stay as they are.
  bWritten = bWritten && std::fwrite(strText.data(), 1, strText.size(), target) == strText.size();
  // Ends the section with a line break unless it has one, so that the next header starts on its
  // own line. An empty text leaves a blank line below the header.
  if (strText.empty() || strText.back() != '\n') bWritten = bWritten && std::fputc('\n', target) != EOF;
  return bWritten;
}

// Drops the old section's lines but keeps those beginning with ';', which therefore end up after
// the new text.
bool SkipSection(std::FILE* source, std::FILE* target) {
  char line[kConfigRewriteLineSize];
  while (ReadTextLine(source, line, nullptr, kConfigRewriteLineSize) != -1) {
    if (line[0] == ';') {
      if (!WriteLine(target, line)) return false;
    } else if (IniIsHeader(line)) {
      // This header has already been taken from the source, so it must be written here; the
      // caller's loop resumes with the line after it.
      return WriteLine(target, line);
    }
  }
  return true;
}

ConfigWriteOutcome WriteSectionIntoConfig(const std::string& strPath, const std::string& strSection,
                                          const std::string& strText) {
  std::FILE* source = OpenTextFile(strPath.c_str());
  if (source == nullptr) return ConfigWriteOutcome::CannotOpen;
  ReplacementFile replacement;
  if (!replacement.Open(strPath.c_str())) {
    // The source is a plain FILE pointer, so this early return has to close it itself.
    std::fclose(source);
    return ConfigWriteOutcome::CannotOpenTemp;
  }
  std::FILE* target = replacement.File();
  bool bMatched = false;
  bool bWritten = true;
  char line[kConfigRewriteLineSize];
  while (bWritten && ReadTextLine(source, line, nullptr, kConfigRewriteLineSize) != -1) {
    if (IsSectionHeader(line, strSection.c_str())) {
      bMatched = true;
      bWritten = WriteSection(target, strSection.c_str(), strText) && SkipSection(source, target);
    } else {
      bWritten = WriteLine(target, line);
    }
  }
  // A read error would otherwise drop the rest of the file as if it had ended.
  const bool bReadWhole = std::ferror(source) == 0;
  std::fclose(source);
  // No header matched, so the section goes at the end; WriteLine ended the last copied line, so
  // the new header starts a fresh one.
  if (!bMatched) bWritten = bWritten && WriteSection(target, strSection.c_str(), strText);
  // The order matters: Commit is reached only when all lines were read and written.
  if (!bWritten || !bReadWhole || !replacement.Commit()) return ConfigWriteOutcome::CannotWrite;
  return bMatched ? ConfigWriteOutcome::Replaced : ConfigWriteOutcome::Added;
}

std::string ConfigWriteMessage(ConfigWriteOutcome outcome, const std::string& strSection, const std::string& strPath) {
  switch (outcome) {
    case ConfigWriteOutcome::Replaced: return "Section " + strSection + " Replaced in file " + strPath;
    case ConfigWriteOutcome::Added: return "Section " + strSection + " Added to file " + strPath;
    case ConfigWriteOutcome::CannotOpen: return "Cannot open file " + strPath;
    case ConfigWriteOutcome::CannotOpenTemp:
      return "Cannot open temp file " + GetPathParts(strPath.c_str(), kPathDrive | kPathDirectory) + kTempFileName;
    case ConfigWriteOutcome::CannotWrite: return "Cannot write file " + strPath;
  }
  // Reached only by a value outside the enumerators; leaving out a default lets compilers warn
  // when a new outcome has no message.
  return std::string();
}

}  // namespace editor
