// Screen template lines: label text with slots, each slot a column that flows along its line.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "contract/helpers/ascii.h"
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/win_meta.h"
#include "generator/config/config_files.h"
#include "generator/config/config_lines.h"
#include "generator/config/config_loader.h"
#include "generator/config/screen_fields.h"
#include "generator/config/screens.h"

namespace {

// A slot names at least its name, length and type.
constexpr std::size_t kMinSlotFields = 3;

// Positions of a slot's fields.
constexpr std::size_t kSlotName = 0;
constexpr std::size_t kSlotLength = 1;
constexpr std::size_t kSlotType = 2;
constexpr genconfig::ListFieldPositions kSlotListFields{3, 4, 5, 6, 7};

// A template line is built in a line of this many characters, so a screen line never grows
// past what the editor's forms lay out.
constexpr int kTemplateLineMax = static_cast<int>(kConfigLineMax);

[[noreturn]] void TemplateLineTooLong() {
  FatalError("Mor.cfg: Template line too long at line %ld", genconfig::CurrentLine());
}

// Decodes the escape whose backslash is at *p into out and moves p past it.
void DecodeEscape(const char*& p, std::string& out) {
  const char next = p[1];
  switch (next) {
    case 'b': out = "\b"; break;
    case 'f': out = "\f"; break;
    case 'n': out = "\n"; break;
    case 'r': out = "\r"; break;
    case 't': out = "\t"; break;
    case 'x': {
      const char high = p[2];
      const char low = high != '\0' ? p[3] : '\0';
      out = std::string(1, static_cast<char>(HexDigitValue(high) * 16 + HexDigitValue(low)));
      p += 2 + (high != '\0') + (low != '\0');
      return;
    }
    case ' ': case '\t': case '\n': case '\f': case '0': case '\0':
      // A plain backslash: the character after it is read as usual.
      out = "\\";
      p += 1;
      return;
    default: out = std::string(1, next); break;
  }
  p += 2;
}

// The output of a template line: its length is the furthest position written, slots included.
class TemplateOutput {
 public:
  int Position() const { return static_cast<int>(m_text.size()); }

  void Put(const std::string& text) {
    for (const char c : text) {
      if (Position() >= kTemplateLineMax) TemplateLineTooLong();
      m_text.push_back(c);
    }
  }

  // Leaves blanks for a slot whose length was checked against the line.
  void Skip(int length) { m_text.append(static_cast<std::size_t>(length), ' '); }

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

}  // namespace

int ParseTemplateSlot(ConfigLoader& loader, const char** cursor, CWinMeta& layer, int row,
                      int column) {
  const char* open = *cursor;
  const char* close = std::strchr(open, '}');
  if (close == nullptr)
    FatalError("Mor.cfg: No Closing bracket found on line %ld", genconfig::CurrentLine());
  const std::string text(open + 1, close);
  *cursor = close + 1;
  const std::vector<std::string> fields = SplitCommaFields(text.c_str());
  const char* name = fields.empty() ? "" : fields[kSlotName].c_str();
  if (fields.size() < kMinSlotFields) {
    FatalError("Mor.cfg: Not enough fields specified for %s at line %ld in file", name,
               genconfig::CurrentLine());
  }
  const int type = FindWord(fields[kSlotType].c_str(), FieldTypeNames);
  if (type == 0) {
    FatalError("Mor.cfg: Unknown Datatype: %s at line %ld", fields[kSlotType].c_str(),
               genconfig::CurrentLine());
  }
  const int length = TextToInt(fields[kSlotLength].c_str());
  if (length < 0 || length > kTemplateLineMax - column) {
    FatalError("Mor.cfg: Length of field %s does not fit its template line at line %ld", name,
               genconfig::CurrentLine());
  }
  CFieldInfo* slot = layer.m_Columns.AddNew();
  ReplaceString(&slot->pszName, name);
  slot->iType = type;
  slot->iLeft = column;
  slot->iTop = row;
  slot->iWidth = length;
  genconfig::SetListFields(loader, layer, *slot, fields, kSlotListFields);
  return length;
}

std::string ParseTemplateLine(ConfigLoader& loader, const char* line, CWinMeta& layer, int row) {
  TemplateOutput output;
  std::string decoded;
  for (const char* p = line; *p != '\0';) {
    if (*p == '{') {
      output.Skip(ParseTemplateSlot(loader, &p, layer, row, output.Position()));
    } else if (*p == '\\') {
      DecodeEscape(p, decoded);
      output.Put(decoded);
    } else {
      output.Put(std::string(1, *p++));
    }
  }
  return output.Text();
}

int ReadTemplateLine(ConfigLoader& loader, std::FILE* file, std::string& buffer) {
  std::string line;
  for (;;) {
    const int result = ReadSectionLine(file, line);
    if (result != kLineRead) return result;
    TrimTrailing(line.data(), " \t");
    line.resize(std::strlen(line.c_str()));
    SubstituteVars(loader, line);
    const bool continued = !line.empty() && line.back() == '\\';
    if (continued) line.back() = ' ';
    if (buffer.size() + line.size() > kConfigLineMax) TemplateLineTooLong();
    buffer += line;
    if (!continued) return kLineRead;
  }
}

void LoadScreenTemplate(ConfigLoader& loader, const char* section, CWinMeta& layer) {
  AddUsedSection(loader, section);
  FileHandle file = OpenConfigSection(loader.m_strMainFile, loader.m_strScreenCfg.c_str(), section);
  if (!file) return;
  std::string logical;
  for (int row = 0;; ++row) {
    logical.clear();
    const int result = ReadTemplateLine(loader, file.get(), logical);
    // A continued line that the section's end cut off still counts as a line.
    if (result != kLineRead && logical.empty()) break;
    layer.m_TemplateLines.Add(ParseTemplateLine(loader, logical.c_str(), layer, row).c_str());
    if (result != kLineRead) break;
  }
  FixListGroups(layer);
}
