/*
 * Holds the table of field options and its two searches: by id for code that reads a field's
 * options, and by the beginning of a name for the parser. The row found tells how the option's
 * value is stored and, for a flag, which bit it changes.
 */
#include "report/templates/field_option_table.h"

#include "contract/helpers/text_compare.h"
#include "report/templates/template_records.h"

namespace tmpl {

// Row order decides which row MatchFieldOption returns when several match.
const std::array<FieldOptionRow, kFieldOptionCount> FieldOptionTable = {{
    {kOptSize, "SIZE", kOptionInteger, -1},
    {kOptFormat, "FORMAT", kOptionText, -1},
    {kOptJustify, "JUSTIFY", kOptionJustify, -1},
    {kOptIndex, "INDEX", kOptionInteger, -1},
    {kOptStart, "START", kOptionInteger, -1},
    {kOptMaxLines, "MAXLINES", kOptionInteger, -1},
    {kOptMinLines, "MINLINES", kOptionInteger, -1},
    {kOptCommas, "COMMAS", kOptionFlag, kFieldCommas},
    {kOptMoney, "MONEY", kOptionFlag, kFieldMoney},
    {kOptRepeat, "REPEAT", kOptionFlag, kFieldRepeat},
    {kOptReset, "RESET", kOptionFlag, kFieldReset},
    {kOptSubstring, "SUBSTRING", kOptionText, -1},
    {kOptReplace, "REPLACE", kOptionText, -1},
    {kOptStrstr, "STRSTR", kOptionText, -1},
    {kOptStrip, "STRIP", kOptionText, -1},
    {kOptClip, "CLIP", kOptionText, -1},
    {kOptRemove, "REMOVE", kOptionText, -1},
    {kOptAdjust, "ADJUST", kOptionText, -1},
}};

const FieldOptionRow* FindFieldOptionRow(std::int32_t nId) {
  for (const FieldOptionRow& row : FieldOptionTable) {
    if (row.m_nId == nId) return &row;
  }
  return nullptr;
}

// "REP" begins both "REPEAT" and "REPLACE", so the count is 2 and the first row is "REPEAT";
// "REPL" gives 1. A null name gives null and 0.
const FieldOptionRow* MatchFieldOption(const char* pszName, int* pnMatches) {
  const FieldOptionRow* pFirst = nullptr;
  int nMatches = 0;
  if (pszName != nullptr) {
    for (const FieldOptionRow& row : FieldOptionTable) {
      if (!StartsWithNoCase(row.m_pszName, pszName)) continue;
      if (pFirst == nullptr) pFirst = &row;
      ++nMatches;
    }
  }
  if (pnMatches != nullptr) *pnMatches = nMatches;
  return pFirst;
}

}  // namespace tmpl
