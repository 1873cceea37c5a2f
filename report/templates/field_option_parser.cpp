/*
 * Reads one option of a template field and records it in the field, as bits of its flag word or as
 * an entry of its option list. ReadFieldOption takes the name and any value off the cursor first,
 * then looks the name up in the option table, and the kind of the row found decides where the
 * value goes. Numeric options are stored as text here and evaluated only when they are used.
 */
#include "report/templates/field_option_parser.h"

#include <optional>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/tokens.h"
#include "report/templates/field_option_table.h"
#include "report/templates/template_compile_error.h"
#include "report/templates/template_record_owners.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

constexpr const char* kBlanks = " \t";
constexpr const char* kValueStops = "},?:()\n";

// Clears all three bits before setting one, so a later justification replaces an earlier one. An
// empty value leaves none set, which pads like left justification.
void SetJustification(FIELD* pField, const std::string& strValue, const std::string& strName,
                      const char* pszFieldName, const char* pszSection) {
  for (int nBit : {kFieldRight, kFieldLeft, kFieldCentred}) SetFlag(&pField->m_wFlags, nBit, 0);
  if (strValue.empty()) return;
  switch (UpperAscii(strValue[0])) {
    case 'C':
      SetFlag(&pField->m_wFlags, kFieldCentred, 1);
      break;
    case 'L':
      SetFlag(&pField->m_wFlags, kFieldLeft, 1);
      break;
    case 'R':
      SetFlag(&pField->m_wFlags, kFieldRight, 1);
      break;
    default:
      CompileError("Unknown Justification %s for option %s of field %s in template [%s]",
                   strValue.c_str(), strName.c_str(), pszFieldName, pszSection);
  }
}

// Adding at the front means that a search from the head meets the last written of two equal
// options first.
void AddOptionValue(FIELD* pField, FieldOptionId nId, const std::string& strValue) {
  FIELD_OPTION* pOption = NewTemplateFieldOption();
  pOption->m_nId = nId;
  pOption->m_pNext = pField->m_pOptions;
  pField->m_pOptions = pOption;
  pOption->m_pszValue = CopyTemplateText(strValue, "Field Option");
}

}  // namespace

void ReadFieldOption(const char** ppszCursor, FIELD* pField, const char* pszFieldName,
                     const char* pszSection, char* pszToken, std::size_t nTokenSize) {
  GetIdentifier(ppszCursor, pszToken, nTokenSize, false, false);
  // The name is copied because reading the value reuses the same token buffer.
  const std::string strName = pszToken;
  if (strName.empty()) return;

  // Stays unset without '=', which keeps "COMMAS" (no value, sets the bit) apart from "COMMAS="
  // (an empty value, tested as text).
  std::optional<std::string> value;
  if (**ppszCursor == '=') {
    ++*ppszCursor;
    GetToken(ppszCursor, pszToken, nTokenSize, nullptr, kValueStops, true, false);
    value = TrimLeading(TrimTrailing(pszToken, kBlanks), kBlanks);
  }

  int nMatches = 0;
  const FieldOptionRow* pRow = MatchFieldOption(strName.c_str(), &nMatches);
  if (nMatches > 1) {
    CompileError("Ambiguous Field Option %s for field %s in template [%s]", strName.c_str(),
                 pszFieldName, pszSection);
  }
  // The lines below dereference pRow, so they rely on CompileError not returning.
  if (pRow == nullptr) {
    CompileError("Unknown Field Option: %s for field: %s in template [%s]", strName.c_str(),
                 pszFieldName, pszSection);
  }
  if (!value && pRow->m_nKind != kOptionFlag) {
    CompileError("Field Option %s requires value for field %s in template [%s]", strName.c_str(),
                 pszFieldName, pszSection);
  }

  switch (pRow->m_nKind) {
    case kOptionFlag:
      SetFlag(&pField->m_wFlags, pRow->m_nBit, !value || IsTrueText(value->c_str()) ? 1 : 0);
      break;
    case kOptionJustify:
      SetJustification(pField, *value, strName, pszFieldName, pszSection);
      break;
    case kOptionInteger:
    case kOptionText:
      AddOptionValue(pField, pRow->m_nId, *value);
      break;
  }
}

}  // namespace tmpl
