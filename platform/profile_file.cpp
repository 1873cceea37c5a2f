/*
 * Splits text into lines that keep their raw text and line end beside a decoded kind, name and
 * value. Lookups use the decoded fields, while Text joins the raw ones, which is how untouched
 * lines come back byte for byte. Edits replace, insert or erase whole lines, and new text goes
 * through ParseLine so that both forms agree. The free functions at the end load the file for each
 * call and save only after a successful edit.
 */
#include "platform/profile_file.h"

#include "platform/replace_file.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view stored, std::string_view asked) {
  // Only the asked name needs trimming, since ParseLine has already trimmed the stored one.
  asked = Trim(asked);
  if (stored.size() != asked.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (AsciiLower(stored[i]) != AsciiLower(asked[i])) return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Refuses names that ParseLine would read back differently: "a=b" with value 1 would return as key
// "a" with value "b=1", and "[x" with value "1]" as a section header.
bool IsStorableKey(std::string_view key) {
  const std::string_view name = Trim(key);
  return !HasLineBreak(key) && !name.empty() && name.find('=') == std::string_view::npos &&
         name.front() != ';' && name.front() != '[';
}

}  // namespace

ProfileFile::ProfileFile(std::string_view text) {
  bool bNewlineSeen = false;
  // "a\r\nb" gives "a" ending in CR LF and "b" with no ending; a line feed at the very end adds no
  // empty line after it.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view body = text.substr(0, end);
    std::string_view ending;
    if (end == std::string_view::npos) {
      text = {};
    } else {
      text.remove_prefix(end + 1);
      ending = "\n";
      if (!body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
        ending = "\r\n";
      }
      if (!bNewlineSeen) m_strNewline = ending;
      bNewlineSeen = true;
    }
    m_lines.push_back(ParseLine(std::string(body), std::string(ending)));
  }
}

ProfileFile::Line ProfileFile::ParseLine(std::string text, std::string ending) {
  Line line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  // The view must be taken from line.text, because the parameter has been moved from.
  const std::string_view trimmed = Trim(line.text);
  if (trimmed.empty()) return line;
  if (trimmed.front() == ';') {
    line.kind = Kind::kComment;
    return line;
  }
  if (trimmed.front() == '[') {
    // The last ']' closes the name, so "[a]b] x" is section "a]b". Without any ']' the line falls
    // through and counts as a key.
    if (const std::size_t close = trimmed.rfind(']'); close != std::string_view::npos) {
      line.kind = Kind::kSection;
      line.name = Trim(trimmed.substr(1, close - 1));
      return line;
    }
  }
  line.kind = Kind::kKey;
  // Only the first '=' splits: "a = b = c" gives name "a" and value "b = c".
  const std::size_t equals = trimmed.find('=');
  line.name = Trim(trimmed.substr(0, equals));
  if (equals != std::string_view::npos) line.value = Trim(trimmed.substr(equals + 1));
  return line;
}

bool ProfileFile::Load(const std::string& path) {
  m_lines.clear();
  m_strNewline = "\n";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // A missing file counts as loaded, which lets the setters start a new one.
  if (file == nullptr) return errno == ENOENT;
  std::string text;
  char chunk[8192];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  // fread returns 0 both at the end and on an error, so ferror has to tell them apart before the
  // file is closed.
  const bool bOk = std::ferror(file) == 0;
  std::fclose(file);
  // Parsed only after a complete read; a partial text must not become a profile that a later Save
  // writes over the file.
  if (bOk) *this = ProfileFile(text);
  return bOk;
}

bool ProfileFile::Save(const std::string& path) const { return WriteFileAtomically(path, Text()); }

std::string ProfileFile::Text() const {
  std::string text;
  for (const Line& line : m_lines) text.append(line.text).append(line.ending);
  return text;
}

std::size_t ProfileFile::FindSection(std::string_view section) const {
  std::size_t i = 0;
  while (i < m_lines.size() && !(m_lines[i].kind == Kind::kSection && SameName(m_lines[i].name, section))) ++i;
  return i;
}

std::size_t ProfileFile::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < m_lines.size() && m_lines[i].kind != Kind::kSection) ++i;
  return i;
}

bool ProfileFile::HasSection(std::string_view section) const { return FindSection(section) < m_lines.size(); }

std::optional<std::string> ProfileFile::GetValue(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == m_lines.size()) return std::nullopt;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (m_lines[i].kind == Kind::kKey && SameName(m_lines[i].name, key)) return m_lines[i].value;
  }
  return std::nullopt;
}

std::optional<ProfileEntries> ProfileFile::GetEntries(std::string_view section) const {
  const std::size_t header = FindSection(section);
  if (header == m_lines.size()) return std::nullopt;
  ProfileEntries entries;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    const Line& line = m_lines[i];
    if (line.kind != Kind::kKey) continue;
    bool bSeen = false;
    // Compares with the entries taken so far, so of "Key=1" and "KEY=2" only the first is kept, in
    // agreement with GetValue.
    for (const auto& entry : entries) bSeen = bSeen || SameName(entry.first, line.name);
    if (!bSeen) entries.emplace_back(line.name, line.value);
  }
  return entries;
}

void ProfileFile::InsertLine(std::size_t at, std::string text) {
  // Otherwise a last line "x=1" and a new "[b]" would run together as "x=1[b]".
  if (at > 0 && m_lines[at - 1].ending.empty()) m_lines[at - 1].ending = m_strNewline;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(std::move(text), m_strNewline));
}

bool ProfileFile::AddSection(std::string_view section) {
  if (HasLineBreak(section)) return false;
  if (!HasSection(section)) InsertLine(m_lines.size(), "[" + std::string(Trim(section)) + "]");
  return true;
}

bool ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // AddSection comes last, so that a refused key or value does not leave a new empty section
  // behind.
  if (!IsStorableKey(key) || HasLineBreak(value) || !AddSection(section)) return false;
  // Looked up after AddSection, which may just have appended the header.
  const std::size_t header = FindSection(section);
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    Line& line = m_lines[i];
    if (line.kind == Kind::kKey && SameName(line.name, key)) {
      // Keeps the file's spelling of the key and its line end, but not the blanks around the name:
      // "  Key = 1" set to 2 becomes "Key=2".
      line = ParseLine(line.name + "=" + std::string(value), std::move(line.ending));
      return true;
    }
  }
  // Blank and comment lines at the end of a section usually lead into the next one.
  std::size_t at = end;
  while (at > header + 1 && m_lines[at - 1].kind != Kind::kKey) --at;
  // With a header at 0, a key at 1, a blank at 2, a comment at 3 and end 4, at steps back to 2,
  // directly after the key. With no key it stops at header + 1.
  InsertLine(at, std::string(Trim(key)) + "=" + std::string(value));
  return true;
}

bool ProfileFile::DeleteSection(std::string_view section) {
  bool bFound = false;
  // Each erase shifts the later indices, so the search starts again from the top until no header
  // of that name is left.
  for (std::size_t header; (header = FindSection(section)) < m_lines.size(); bFound = true) {
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  }
  return bFound;
}

std::optional<std::string> GetProfileValue(const std::string& path, std::string_view section,
                                           std::string_view key) {
  ProfileFile profile;
  if (!profile.Load(path)) return std::nullopt;
  return profile.GetValue(section, key);
}

std::optional<ProfileEntries> GetProfileEntries(const std::string& path, std::string_view section) {
  ProfileFile profile;
  if (!profile.Load(path)) return std::nullopt;
  return profile.GetEntries(section);
}

bool AddProfileSection(const std::string& path, std::string_view section) {
  ProfileFile profile;
  if (!profile.Load(path)) return false;
  // An existing section is a success without a Save, so the file is not rewritten.
  return profile.HasSection(section) || (profile.AddSection(section) && profile.Save(path));
}

bool SetProfileValue(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value) {
  ProfileFile profile;
  // The order matters: Save is reached only when the file was read and the change accepted.
  return profile.Load(path) && profile.SetValue(section, key, value) && profile.Save(path);
}

bool DeleteProfileSection(const std::string& path, std::string_view section) {
  ProfileFile profile;
  // When no such section exists the result is false and nothing is written.
  return profile.Load(path) && profile.DeleteSection(section) && profile.Save(path);
}
