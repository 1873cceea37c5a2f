// Profile files: text files of "[section]" headers followed by "name=value" lines, read and changed
// the way the Windows profile functions do it.
//
// - Section and key names compare case-insensitively (ASCII) and with blanks at both ends ignored;
//   the first section of a name and, in it, the first key of a name win.
// - A key's value is the text after its first '=', blanks at both ends removed; a line without '='
//   is a key with an empty value. Lines whose first character other than a blank is ';' are
//   comments; lines before the first header belong to no section.
// - Changes touch only the lines concerned: every other byte of the file, comments and line ends
//   (CR LF or LF, kept per line) included, is written back as it was. New lines take the line end of
//   the file's first line (LF for a file without one).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// (name, value) pairs of a section, in the order of the file.
using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

class ProfileFile {
 public:
  ProfileFile() = default;
  explicit ProfileFile(std::string_view text);

  // Reads the file; a file that does not exist gives an empty profile. False (profile empty) when
  // the file exists but cannot be read.
  bool Load(const std::string& path);
  // Writes the whole text back through a temporary file (WriteFileAtomically).
  bool Save(const std::string& path) const;
  std::string Text() const;

  bool HasSection(std::string_view section) const;
  // Value of the key; none when the section or the key is missing.
  std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
  // Every key of the section once, with the value that GetValue gives; none when the section is
  // missing.
  std::optional<ProfileEntries> GetEntries(std::string_view section) const;

  // The following return false, changing nothing, for a name or value that the file could not hold
  // as given: a line break anywhere, an empty key name, a key name with '=' or beginning with ';'
  // or '['.
  // Appends an empty section at the end unless one of that name exists.
  bool AddSection(std::string_view section);
  // Replaces the key's line, or adds one after the section's last key (after its header when it has
  // none), or adds the section with the key at the end of the file.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every section of that name with all its lines; false when there is none.
  bool DeleteSection(std::string_view section);

 private:
  enum class Kind { kBlank, kComment, kSection, kKey };
  struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n", or empty for a last line without one
    Kind kind = Kind::kBlank;
    std::string name;  // section or key name
    std::string value;
  };

  static Line ParseLine(std::string text, std::string ending);
  // Index of the first header of the section, or the number of lines when there is none.
  std::size_t FindSection(std::string_view section) const;
  // One past the last line of the section whose header is at index header.
  std::size_t SectionEnd(std::size_t header) const;
  // Inserts a new line before index at, giving the line before it a line end when it lacks one.
  void InsertLine(std::size_t at, std::string text);

  std::vector<Line> m_lines;
  std::string m_strNewline = "\n";
};

// One change or query on the profile file at path, loaded for it and saved after a change. A file
// that cannot be read is neither changed nor rewritten (false or none).
std::optional<std::string> GetProfileValue(const std::string& path, std::string_view section,
                                           std::string_view key);
std::optional<ProfileEntries> GetProfileEntries(const std::string& path, std::string_view section);
bool AddProfileSection(const std::string& path, std::string_view section);
bool SetProfileValue(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value);
bool DeleteProfileSection(const std::string& path, std::string_view section);
