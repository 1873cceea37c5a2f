// Screen layouts and screen templates: the two subcontracting layers of the template contract, built
// from the configuration's screen sections.
#pragma once

#include <cstdio>
#include <string>

class CContract;
class CFieldInfo;
class CWinMeta;
struct ConfigLoader;

// Column control types, numbered by their position in FieldTypeNames (from 1).
enum : int {
  kFieldText = 1,
  kFieldNumber = 2,
  kFieldMoney = 3,
  kFieldDate = 4,
  kFieldBool = 5,
  kFieldList = 6,
  kFieldEdList = 7,
  kFieldLabel = 8,
};
inline constexpr int kFieldTypeCount = 8;
extern const char* const FieldTypeNames[kFieldTypeCount];

// Label justifications, numbered by their position in JustifyNames (from 1; 0 for none).
inline constexpr int kJustifyCount = 3;
extern const char* const JustifyNames[kJustifyCount];

// The default columns of the prime layer, in column order.
inline constexpr int kSubcontractFieldCount = 63;
extern const char* const SubcontractFieldNames[kSubcontractFieldCount];

// Column flag bits set here.
inline constexpr int kColumnListSection = 0;  // the list source names a list section
inline constexpr int kColumnOwnsList = 2;     // the one column of its list group that keeps it
inline constexpr int kColumnMatchTyped = 3;   // a typed entry is matched to a list entry
inline constexpr int kColumnAbsolute = 4;     // placed absolutely, not along a template line

// The prime layer's flag bit that warns about typed editable-list cells; always set.
inline constexpr int kLayerWarnTyped = 2;

// Builds the prime layer m_pWinMeta from [Subcontract Screen], its template and its layout.
void LoadSubcontractScreen(ConfigLoader& loader, CContract& contract);

// Builds the second layer m_pWinMeta2 from the data screen's sections, with one row, and sets
// contract flag bit 10; without any template line or column the layer is absent and the bit clear.
void LoadDataScreen(ConfigLoader& loader, CContract& contract);

// Adds the template lines of the section, and a column for each slot, to the layer.
void LoadScreenTemplate(ConfigLoader& loader, const char* section, CWinMeta& layer);

// Adds or replaces the layer's columns by the layout lines of the section.
void LoadScreenLayout(ConfigLoader& loader, const char* section, CWinMeta& layer);

// One layout line "name, type, left, top, width, height[, required, list, first, last, match,
// help]": 1 when a column was added or replaced, 0 for a line without fields.
int ParseLayoutLine(ConfigLoader& loader, const char* line, CWinMeta& layer);

// The template line's text with blanks in place of its slots and its escapes decoded; each slot
// "{name, length, type[, required, list, first, last, match]}" appends a column at its position.
std::string ParseTemplateLine(ConfigLoader& loader, const char* line, CWinMeta& layer, int row);

// Reads the slot at the cursor (on its '{') into a new column at the row and column; moves the
// cursor past its '}' and returns the slot's length.
int ParseTemplateSlot(ConfigLoader& loader, const char** cursor, CWinMeta& layer, int row,
                      int column);

// Reads one logical template line into the buffer (added to it): lines ending with a backslash go
// on with the next, a blank in place of the backslash. 1 with a line, -2 at the next section
// header, -1 at the end of the file.
int ReadTemplateLine(ConfigLoader& loader, std::FILE* file, std::string& buffer);

// Appends the default columns of SubcontractFieldNames.
void AddDefaultColumns(CWinMeta& layer);

// Leaves flag bit 2 on exactly one column of each group of columns with the same list source (any
// case): the first that had it, else the group's first.
void FixListGroups(CWinMeta& layer);

// The iRequiredIf of a required-when text: the number of the layer's column of that name (any
// case), else 10000 (always) when the text is true and 20000 (never) when not; 10000 when missing.
int SetRequiredWhen(const CWinMeta& layer, const char* text);

// A list source beginning with '[' names a list section: the column gets flag bit 0 and the name
// without its brackets, which becomes a list section and a used section.
void ApplyListSource(ConfigLoader& loader, CFieldInfo& column, const char* source);
