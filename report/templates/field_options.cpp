/*
 * Reads a compiled field's options back as text, number or integer, each form built on the one
 * before. A lookup goes to the field's option list first and falls back to the table row or the
 * flag word. Numbers are expressions, so the '@' variables are refreshed from the report context
 * before each evaluation; they live in the evaluator and stay set afterwards.
 */
#include "report/templates/field_options.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "report/evaluator/evaluator.h"
#include "report/spooler/spooler.h"
#include "report/templates/field_option_table.h"
#include "report/templates/report_context.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_records.h"

namespace tmpl {

const FIELD_OPTION* FindFieldOption(const FIELD* pField, std::int32_t nOption) {
  if (pField == nullptr) return nullptr;
  for (const FIELD_OPTION* pOption = pField->m_pOptions; pOption != nullptr; pOption = pOption->m_pNext) {
    if (pOption->m_nId == nOption) return pOption;
  }
  return nullptr;
}

// Null means that there is neither an option nor a default. A flag option of an existing field
// thus yields a text even when it was not written.
const char* GetOptionText(const FIELD* pField, std::int32_t nOption) {
  if (const FIELD_OPTION* pOption = FindFieldOption(pField, nOption)) {
    return pOption->m_pszValue != nullptr ? pOption->m_pszValue : "T";
  }
  if (pField == nullptr) return nullptr;
  if (nOption == kOptFormat) return pField->m_pRow != nullptr ? pField->m_pRow->m_pszFormat : nullptr;
  const FieldOptionRow* pRow = FindFieldOptionRow(nOption);
  if (pRow == nullptr || pRow->m_nKind != kOptionFlag) return nullptr;
  return IsFlagSet(pField->m_wFlags, pRow->m_nBit) ? "T" : "F";
}

double GetOptionNumber(const ReportContext* pContext, const FIELD* pField, std::int32_t nOption,
                       bool* pbGiven) {
  const char* pszText = GetOptionText(pField, nOption);
  if (pbGiven != nullptr) *pbGiven = pszText != nullptr;
  // An absent "SIZE" falls back to the row's width but reports *pbGiven as false, so a caller can
  // tell a default width from one written in the template.
  if (pszText == nullptr) {
    return nOption == kOptSize && pField != nullptr && pField->m_pRow != nullptr ? pField->m_pRow->m_nWidth : 0;
  }
  // "SIZE=" counts as given and yields 0, not the row's width.
  if (*pszText == '\0') return 0;
  SetTemplateVariables(pContext);
  return EvalExpression(pszText);
}

int GetOptionInteger(const ReportContext* pContext, const FIELD* pField, std::int32_t nOption,
                     bool* pbGiven) {
  const double dValue = GetOptionNumber(pContext, pField, nOption, pbGiven);
  // The special values and the range are dealt with before the cast, since converting a NaN or an
  // out-of-range double to int is undefined. 3.9 becomes 3 and -3.9 becomes -3.
  if (!HasValue(dValue) || std::isnan(dValue)) return 0;
  if (dValue >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (dValue <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(dValue);
}

// The first '.' or ':' separates the parts: "5.2" gives 5 and 2, "5" gives 5 and 0.
NumberPair ParseNumberPair(const char* pszText) {
  if (pszText == nullptr || *pszText == '\0') return {2, 2};
  const char* pszSecond = std::strpbrk(pszText, ".:");
  return {TextToInt(pszText), pszSecond != nullptr ? TextToInt(pszSecond + 1) : 0};
}

// Writes all nine variables on each call, with 0 where the context or spooler is null, so no value
// from an earlier context is left behind.
void SetTemplateVariables(const ReportContext* pContext) {
  const SpoolState* pSpool = pContext != nullptr ? pContext->m_pSpool : nullptr;
  EvalSetVariable("@Page", pSpool != nullptr ? SpoolNextTextPageNumber(*pSpool) : 0);
  EvalSetVariable("@Line", pSpool != nullptr ? SpoolNextTextLine(*pSpool) : 0);
  EvalSetVariable("@HeaderSize", pContext != nullptr ? pContext->m_nHeaderSize : 0);
  EvalSetVariable("@FooterSize", pContext != nullptr ? pContext->m_nFooterSize : 0);
  EvalSetVariable("@PageWidth", pSpool != nullptr ? pSpool->m_nColumns : 0);
  EvalSetVariable("@PageHeight", pSpool != nullptr ? pSpool->m_nLines : 0);
  EvalSetVariable("@SubIndex", pContext != nullptr ? pContext->m_nSubIndex : 0);
  EvalSetVariable("@SubItemIndex", pContext != nullptr ? pContext->m_nSubItemIndex : 0);
  EvalSetVariable("@LineIndex", pContext != nullptr ? pContext->m_nLineIndex : 0);
}

}  // namespace tmpl
