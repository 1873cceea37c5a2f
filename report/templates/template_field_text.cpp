/*
 * Produces what one use of a field prints. The field's position comes from its counter, its value
 * address from TmplGetFieldData, and the value is then formatted and run through the options in
 * the caller's buffer. The literal newlines of "DROP" take none of these steps.
 */
#include "report/templates/template_field_text.h"

#include <algorithm>
#include <cstring>

#include "contract/helpers/flag_word.h"
#include "report/spooler/spooler.h"
#include "report/templates/field_format.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/field_value.h"
#include "report/templates/report_context.h"
#include "report/templates/template_counters.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

// Newlines down to the first line of the footer, counted from the top of a page about to begin
// when none is open.
char* DropToFooter(const ReportContext* pContext, char* pszBuffer, std::size_t nSize) {
  pszBuffer[0] = '\0';
  const SpoolState* pSpool = pContext != nullptr ? pContext->m_pSpool : nullptr;
  if (pSpool == nullptr || (pSpool->m_wFlags & kSpoolMeasure) != 0) return pszBuffer;
  const long long nLines =
      static_cast<long long>(pSpool->m_nLines) - SpoolNextTextLine(*pSpool) - pContext->m_nFooterSize;
  const std::size_t nNewlines = nLines > 0 ? std::min(static_cast<std::size_t>(nLines), nSize - 1) : 0;
  std::memset(pszBuffer, '\n', nNewlines);
  pszBuffer[nNewlines] = '\0';
  return pszBuffer;
}

}  // namespace

char* TmplGetFieldText(ReportContext* pContext, FIELD* pField, char* pszBuffer, std::size_t nSize) {
  if (pField == nullptr || pField->m_pRow == nullptr || pField->m_nId == kFieldIdTemplate || nSize == 0) {
    return nullptr;
  }
  if (pField->m_nId == kFieldIdDrop) {
    pField->m_pValue = nullptr;
    return DropToFooter(pContext, pszBuffer, nSize);
  }
  // Cleared before the value is fetched, so that a mark from an earlier use does not carry over.
  SetFlag(&pField->m_wFlags, kFieldMore, 0);
  if (pField->m_nId < kPrimeUserFieldBase) {
    TmplGetCounter(pContext, pField->m_nId, &pField->m_nIndex, &pField->m_pszCursor);
  }
  pField->m_pValue = TmplGetFieldData(pContext, pField);
  if (pField->m_pValue == nullptr) return BlankText(pszBuffer, nSize, GetOptionInteger(pContext, pField, kOptSize, nullptr));
  FormatFieldValue(pszBuffer, nSize, pContext, pField);
  // Source and target are the same buffer, so the options must work in place.
  return ApplyFieldOptions(pszBuffer, nSize, pszBuffer, pContext, pField);
}

}  // namespace tmpl
