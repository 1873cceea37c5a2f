// Screen layout lines: columns placed absolutely, each replacing a column of its name.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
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
constexpr std::size_t kLayoutName = 0;
constexpr std::size_t kLayoutType = 1;
constexpr std::size_t kLayoutLeft = 2;
constexpr std::size_t kLayoutTop = 3;
constexpr std::size_t kLayoutWidth = 4;
constexpr std::size_t kLayoutHeight = 5;
constexpr std::size_t kLayoutJustify = 6;  // of a label, in place of required-when
constexpr std::size_t kLayoutHelp = 11;
constexpr genconfig::ListFieldPositions kLayoutListFields{6, 7, 8, 9, 10};

// A field without a left position starts this far right of the previous field's end.
constexpr int kFieldGap = 2;

// The field's value as an expression, truncated; the fallback for an empty field. A value beyond
// what an int holds stops at the int's range, where converting it would be undefined.
int PositionField(const char* field, int fallback) {
  if (field == nullptr || *field == '\0') return fallback;
  const double value = EvalExpression(field);
  if (!HasValue(value) || !std::isfinite(value)) return 0;
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), kLowest, kHighest));
}

// The column's rectangle from fields 3 to 6, continuing from the previous field's.
void PlaceColumn(CFieldInfo& column, const std::vector<std::string>& fields, LayoutRect& previous) {
  using genconfig::FieldAt;
  column.iLeft = PositionField(FieldAt(fields, kLayoutLeft), previous.iLeft + previous.iWidth + kFieldGap);
  column.iTop = PositionField(FieldAt(fields, kLayoutTop), previous.iTop);
  column.iWidth = PositionField(FieldAt(fields, kLayoutWidth), previous.iWidth);
  column.iHeight = PositionField(FieldAt(fields, kLayoutHeight), previous.iHeight);
  previous = {column.iLeft, column.iTop, column.iWidth, column.iHeight};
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
  genconfig::SetBit(column->m_wFlags, kColumnAbsolute, true);
  ReplaceString(&column->pszHelp, genconfig::TextOrNone(FieldAt(fields, kLayoutHelp)));
  genconfig::SetListFields(loader, layer, *column, fields, kLayoutListFields);
  if (type == kFieldLabel) {
    column->iRequiredIf = kNeverRequired;
    column->iFirstColumn = FindWord(FieldAt(fields, kLayoutJustify), JustifyNames);
  }

  const int replaced = type == kFieldLabel ? -1 : genconfig::ColumnNamed(layer, name);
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
