// Screen layout lines: columns placed absolutely, each replacing a column of its name.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/win_meta.h"
#include "generator/config/config_files.h"
#include "generator/config/config_lines.h"
#include "generator/config/config_loader.h"
#include "generator/config/screen_fields.h"
#include "generator/config/screens.h"
#include "generator/readers/blanks.h"
#include "report/evaluator/evaluator.h"

namespace {

// A layout line names at least its name, type and rectangle.
constexpr std::size_t kMinLayoutFields = 6;

// Positions of a layout line's fields.
enum : std::size_t {
  kLayoutName = 0,
  kLayoutType = 1,
  kLayoutLeft = 2,
  kLayoutTop = 3,
  kLayoutWidth = 4,
  kLayoutHeight = 5,
  kLayoutRequired = 6,  // the justification of a label
  kLayoutList = 7,      // the text of a label
  kLayoutFirst = 8,
  kLayoutLast = 9,
  kLayoutMatch = 10,
  kLayoutHelp = 11,
};

// The field's value as an expression, truncated; the fallback for an empty field.
int PositionField(const char* field, int fallback) {
  if (field == nullptr || *field == '\0') return fallback;
  const double value = EvalExpression(field);
  if (!HasValue(value) || !std::isfinite(value)) return 0;
  return static_cast<int>(std::trunc(value));
}

// The column's rectangle from fields 3 to 6, continuing from the previous field's.
void PlaceColumn(CFieldInfo& column, const std::vector<std::string>& fields, LayoutRect& previous) {
  using genconfig::FieldAt;
  column.iLeft = PositionField(FieldAt(fields, kLayoutLeft), previous.iLeft + previous.iWidth + 2);
  column.iTop = PositionField(FieldAt(fields, kLayoutTop), previous.iTop);
  column.iWidth = PositionField(FieldAt(fields, kLayoutWidth), previous.iWidth);
  column.iHeight = PositionField(FieldAt(fields, kLayoutHeight), previous.iHeight);
  previous = {column.iLeft, column.iTop, column.iWidth, column.iHeight};
}

// The index of the layer's column of that name (any case), or -1.
int ColumnNamed(const CWinMeta& layer, const char* name) {
  for (int i = 0; i < layer.GetColumnCount(); ++i) {
    const CFieldInfo* column = layer.m_Columns.GetAt(i);
    if (column != nullptr && EqualsNoCase(column->pszName, name)) return i;
  }
  return -1;
}

}  // namespace

int ParseLayoutLine(ConfigLoader& loader, const char* line, CWinMeta& layer) {
  using genconfig::FieldAt;
  const std::vector<std::string> fields = SplitCommaFields(line);
  if (fields.empty()) return 0;
  const char* name = fields[kLayoutName].c_str();
  if (fields.size() < kMinLayoutFields) {
    FatalError("Mor.cfg: Not enough values to describe field %s (Line:%ld)", name,
               genconfig::CurrentLine());
  }
  const int type = FindWord(fields[kLayoutType].c_str(), FieldTypeNames);
  if (type == 0) {
    FatalError("Mor.cfg: Unknown Field Type: %s at line %ld", fields[kLayoutType].c_str(),
               genconfig::CurrentLine());
  }
  auto column = std::make_unique<CFieldInfo>();
  ReplaceString(&column->pszName, name);
  column->iType = type;
  PlaceColumn(*column, fields, loader.m_PreviousField);
  if (type == kFieldLabel) {
    column->iRequiredIf = kNeverRequired;
    column->iFirstColumn = FindWord(FieldAt(fields, kLayoutRequired), JustifyNames);
  } else {
    column->iRequiredIf = SetRequiredWhen(layer, FieldAt(fields, kLayoutRequired));
    column->iFirstColumn = TextToInt(FieldAt(fields, kLayoutFirst));
  }
  column->iLastColumn = TextToInt(FieldAt(fields, kLayoutLast));
  const bool match = IsTrueText(FieldAt(fields, kLayoutMatch));
  genconfig::SetBit(column->m_wFlags, kColumnOwnsList, match);
  genconfig::SetBit(column->m_wFlags, kColumnMatchTyped, match);
  genconfig::SetBit(column->m_wFlags, kColumnAbsolute, true);
  ReplaceString(&column->pszHelp, genconfig::TextOrNone(FieldAt(fields, kLayoutHelp)));
  ApplyListSource(loader, *column, FieldAt(fields, kLayoutList));

  const int replaced = type == kFieldLabel ? -1 : ColumnNamed(layer, name);
  if (replaced >= 0) {
    layer.m_Columns.RemoveAt(replaced);
    layer.m_Columns.InsertAt(replaced, std::move(column));
  } else {
    layer.m_Columns.InsertAt(-1, std::move(column));
  }
  return 1;
}

void LoadScreenLayout(ConfigLoader& loader, const char* section, CWinMeta& layer) {
  AddUsedSection(loader, section);
  FileHandle file = OpenConfigSection(loader.m_strMainFile, loader.m_strScreenCfg.c_str(), section);
  if (file) {
    std::string line;
    while (ReadSectionLine(file.get(), line) == kLineRead) {
      line = readers::TrimBothEnds(line.data());
      SubstituteVars(loader, line);
      if (!IsBlank(line.c_str())) ParseLayoutLine(loader, line.c_str(), layer);
    }
  }
  FixListGroups(layer);
}
