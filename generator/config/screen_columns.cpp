// The columns of the screen layers: the name tables, the default columns, required-when rules,
// list sources and list groups.
#include <algorithm>
#include <string>
#include <vector>

#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/text_reader.h"
#include "contract/records/win_meta.h"
#include "generator/config/config_loader.h"
#include "generator/config/screen_fields.h"
#include "generator/config/screens.h"
#include "generator/readers/blanks.h"

// Supplies the column rules that the template and layout readers share. A reader creates a column,
// then SetListFields fills in its condition and list settings, with SetRequiredWhen searching the
// columns already in the layer and ApplyListSource registering list sections with the loader. Once
// a section is read, FixListGroups goes over the whole layer and leaves one list-keeping column
// per source. The readers store a word's 1-based position in the type table as the column's type,
// so its order must match the type constants.
const char* const FieldTypeNames[kFieldTypeCount] = {
    "TEXT", "NUMBER", "MONEY", "DATE", "BOOL", "LIST", "EDLIST", "LABEL",
};

// A label stores the 1-based position in iFirstColumn: CENTER gives 2, an unknown word 0.
// Reordering the words changes those numbers.
const char* const JustifyNames[kJustifyCount] = {"LEFT", "CENTER", "RIGHT"};

// Columns are added in this order, so in a layer that starts empty an entry's place here is its
// column index.
const char* const SubcontractFieldNames[kSubcontractFieldCount] = {
    "SUBCONTRACT_NUMBER",
    "SUBCONTRACT_VENDOR_ID",
    "SUBCONTRACT_VENDOR_NAME",
    "SUBCONTRACT_PARENT_NUMBER",
    "SUBCONTRACT_LEVEL_NUMBER",
    "SUBCONTRACT_SORT_KEY",
    "SUBCONTRACT_REMARKS_ID",
    "SUBCONTRACT_REMARKS_TYPE",
    "SUBCONTRACT_REMARKS_SEQ_NUMBER",
    "SUBCONTRACT_REMARKS",
    "SUBCONTRACT_SUBCONT_TYPE_CODE",
    "SUBCONTRACT_SUBCONT_TYPE_VALUE",
    "SUBCONTRACT_DBE_TYPE_CODE",
    "SUBCONTRACT_DBE_TYPE_VALUE",
    "SUBCONTRACT_WORK_TYPE_CODE",
    "SUBCONTRACT_WORK_TYPE_VALUE",
    "SUBCONTRACT_APPROVAL_DATE",
    "SUBCONTRACT_AMOUNT",
    "SUBCONTRACT_INSTALLED_AMOUNT",
    "SUBCONTRACT_PCT_TOWARD_SUB_GOAL",
    "SUBCONTRACT_LAST_VERIFIED_PAYMENT_AMOUNT",
    "SUBCONTRACT_TOTAL_VERIFIED_PAYMENT_AMOUNT",
    "SUBCONTRACT_ORIG_SUB_COMMIT_AMOUNT",
    "SUBCONTRACT_SUPPLY_ONLY_INDICATOR",
    "SUBCONTRACT_SUPPLY_FED_FUND_PCT",
    "SUBCONTRACT_TYPE51",
    "SUBCONTRACT_TYPE52",
    "SUBCONTRACT_TYPE53",
    "SUBCONTRACT_TYPE54",
    "SUBCONTRACT_TYPE55",
    "SUBCONTRACT_TYPE56",
    "SUBCONTRACT_TYPE57",
    "SUBCONTRACT_TYPE58",
    "SUBCONTRACT_TYPE59",
    "SUBCONTRACT_TYPE60",
    "SUBCONTRACT_TYPE61",
    "SUBCONTRACT_TYPE62",
    "SUBCONTRACT_TYPE63",
    "SUBCONTRACT_TYPE64",
    "SUBCONTRACT_TYPE65",
    "SUBCONTRACT_STRING51",
    "SUBCONTRACT_DATE51",
    "SUBCONTRACT_DATE52",
    "SUBCONTRACT_DATE53",
    "SUBCONTRACT_DATE54",
    "SUBCONTRACT_DATE55",
    "SUBCONTRACT_FLAG51",
    "SUBCONTRACT_FLAG52",
    "SUBCONTRACT_FLAG53",
    "SUBCONTRACT_FLAG54",
    "SUBCONTRACT_FLAG55",
    "SUBCONTRACT_NUMBER51",
    "SUBCONTRACT_DATE1",
    "SUBCONTRACT_DATE2",
    "SUBCONTRACT_DATE56",
    "SUBCONTRACT_TYPE1",
    "SUBCONTRACT_FLAG1",
    "SUBCONTRACT_FLAG2",
    "SUBCONTRACT_ORIGINALAMOUNT",
    "SUBITEM_AMOUNT_TOTAL",
    "SUBITEM_DBE_PAY_AMOUNT",
    "SUBITEM_DBE_PAY_AMOUNT_TOTAL",
    "SUBITEM_PCT",
};

namespace genconfig {

// Names can repeat, since template slots and labels are appended without a name check; the lowest
// index wins. Null entries are skipped.
int ColumnNamed(const CWinMeta& layer, const char* name) {
  for (int i = 0; i < layer.GetColumnCount(); ++i) {
    const CFieldInfo* column = layer.m_Columns.GetAt(i);
    if (column != nullptr && EqualsNoCase(column->pszName, name)) return i;
  }
  return -1;
}

long CurrentLine() { return static_cast<long>(g_lLineNumber); }

// The condition is resolved against the columns present at this moment, so it can only name one
// that is already in the layer. For labels the layout reader afterwards overwrites iRequiredIf and
// iFirstColumn.
void SetListFields(ConfigLoader& loader, const CWinMeta& layer, CFieldInfo& column,
                   const std::vector<std::string>& fields, const ListFieldPositions& at) {
  column.iRequiredIf = SetRequiredWhen(layer, FieldAt(fields, at.required));
  column.iFirstColumn = TextToInt(FieldAt(fields, at.first));
  column.iLastColumn = TextToInt(FieldAt(fields, at.last));
  const bool match = IsTrueText(FieldAt(fields, at.match));
  // This bit is provisional for a column with a list source: FixListGroups later leaves it on one
  // column of each group.
  SetBit(column.m_wFlags, kColumnOwnsList, match);
  SetBit(column.m_wFlags, kColumnMatchTyped, match);
  ApplyListSource(loader, column, FieldAt(fields, at.list));
}

}  // namespace genconfig

void AddDefaultColumns(CWinMeta& layer) {
  for (const char* name : SubcontractFieldNames) {
    CFieldInfo* column = layer.m_Columns.AddNew();
    ReplaceString(&column->pszName, name);
    column->iType = kFieldText;
    column->iRequiredIf = kNeverRequired;
    genconfig::SetBit(column->m_wFlags, kColumnAbsolute, true);
  }
}

// A column name wins over a true or false word, and its index is returned in the same int as the
// two constants, so these must not be valid indexes. A field beyond the line's end (null) means
// always required, whereas an empty one is read as false unless it matches a column.
int SetRequiredWhen(const CWinMeta& layer, const char* text) {
  if (text == nullptr) return kAlwaysRequired;
  const std::string trimmed = readers::TrimBothEnds(std::string(text).data());
  const int named = genconfig::ColumnNamed(layer, trimmed.c_str());
  if (named >= 0) return named;
  return IsTrueText(trimmed.c_str()) ? kAlwaysRequired : kNeverRequired;
}

// "[Units]" is stored as "Units", flagged as a section and registered with the loader; a text
// without the opening bracket is stored as it stands, and an empty one as null.
void ApplyListSource(ConfigLoader& loader, CFieldInfo& column, const char* source) {
  if (source == nullptr || source[0] != '[') {
    ReplaceString(&column.pszListSource, genconfig::TextOrNone(source));
    return;
  }
  std::string name = source + 1;
  // The closing bracket is optional: "[Units" gives the same name.
  if (!name.empty() && name.back() == ']') name.pop_back();
  genconfig::SetBit(column.m_wFlags, kColumnListSection, true);
  ReplaceString(&column.pszListSource, name.c_str());
  AddListSection(loader, name.c_str());
  AddUsedSection(loader, name.c_str());
}

// Runs after the template and again after the layout, as layout lines can add or replace columns.
// Bits left by the first run count as marks in the second. With columns 2, 5 and 9 on one source
// and 5 and 9 marked, 5 keeps the list and 2 and 9 lose the bit.
void FixListGroups(CWinMeta& layer) {
  std::vector<CFieldInfo*> grouped;  // columns whose group is already settled
  for (int i = 0; i < layer.GetColumnCount(); ++i) {
    CFieldInfo* first = layer.m_Columns.GetAt(i);
    // Columns without a source belong to no group and keep the bit as it was set.
    if (first == nullptr || first->pszListSource == nullptr) continue;
    if (std::find(grouped.begin(), grouped.end(), first) != grouped.end()) continue;
    std::vector<CFieldInfo*> group;
    for (int j = i; j < layer.GetColumnCount(); ++j) {
      CFieldInfo* column = layer.m_Columns.GetAt(j);
      if (column != nullptr && EqualsNoCase(column->pszListSource, first->pszListSource))
        group.push_back(column);
    }
    const auto owner = std::find_if(group.begin(), group.end(), [](const CFieldInfo* column) {
      return genconfig::HasBit(column->m_wFlags, kColumnOwnsList);
    });
    // The group holds at least the column it started from, so front() exists when no column is
    // marked.
    const CFieldInfo* keeper = owner != group.end() ? *owner : group.front();
    for (CFieldInfo* column : group) {
      genconfig::SetBit(column->m_wFlags, kColumnOwnsList, column == keeper);
      grouped.push_back(column);
    }
  }
}
