/*
 * Turns a field name from a template into a field id and the table row that describes it.
 * ResolveFieldName runs its lookups from strictest to loosest and stops at the first hit: whole
 * names first, in the table and then in the contract's two column layers, and only then shortened
 * names. A contract column therefore wins over a table name that merely begins with the same text,
 * and one name can resolve differently from contract to contract.
 */
#include "report/templates/field_name_resolution.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "contract/helpers/text_compare.h"
#include "contract/records/contract.h"
#include "report/templates/template_compile_error.h"
#include "report/templates/template_error.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

constexpr std::size_t kAbbreviationPart = 15;

const TemplateFieldRow* FindRowByName(const char* pszName) {
  for (const TemplateFieldRow& row : TemplateFieldTable) {
    if (EqualsNoCase(row.m_pszName, pszName)) return &row;
  }
  return nullptr;
}

// Index of the first column of the layer with that name, or -1. Only the first nLimit columns
// can be reached: a prime-layer id must stay below the ids of the second layer.
int FindColumn(const CWinMeta* pLayer, const char* pszName, int nLimit) {
  if (pLayer == nullptr) return -1;
  for (int i = 0; i < pLayer->GetColumnCount() && i < nLimit; ++i) {
    const CFieldInfo* pColumn = pLayer->m_Columns.GetAt(i);
    if (pColumn != nullptr && EqualsNoCase(pColumn->pszName, pszName)) return i;
  }
  return -1;
}

// Goes on through the table after a hit, because only a second hit shows that the name is
// ambiguous.
const TemplateFieldRow* FindRowByPrefix(const char* pszName, const char* pszSection) {
  const TemplateFieldRow* pFound = nullptr;
  for (const TemplateFieldRow& row : TemplateFieldTable) {
    if (!StartsWithNoCase(row.m_pszName, pszName)) continue;
    if (pFound != nullptr) CompileError("Ambiguous Field Name: %s in Template [%s]", pszName, pszSection);
    pFound = &row;
  }
  return pFound;
}

// Both halves must match the same row, and the first such row in table order wins without a check
// for a second. "A_B_C" splits into "A" and "B_C": later underscores belong to the second half.
const TemplateFieldRow* FindRowByAbbreviation(const char* pszName) {
  const char* pszUnderscore = std::strchr(pszName, '_');
  if (pszUnderscore == nullptr) return nullptr;
  const std::string_view first =
      std::string_view(pszName, static_cast<std::size_t>(pszUnderscore - pszName)).substr(0, kAbbreviationPart);
  const std::string_view second = std::string_view(pszUnderscore + 1).substr(0, kAbbreviationPart);
  for (const TemplateFieldRow& row : TemplateFieldTable) {
    const char* pszRowUnderscore = std::strchr(row.m_pszName, '_');
    if (pszRowUnderscore != nullptr && StartsWithNoCase(row.m_pszName, first) &&
        StartsWithNoCase(pszRowUnderscore + 1, second)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

ResolvedField ResolveFieldName(const CContract* pContract, const char* pszName,
                               const char* pszSection) {
  if (pszName == nullptr) pszName = "";
  if (const TemplateFieldRow* pRow = FindRowByName(pszName)) return {pRow->m_nId, pRow};
  if (pContract != nullptr) {
    // The limit is the distance between the id bases, 1000: index 999 gets id 1999, while index
    // 1000 would take 2000, the second layer's first id.
    const int nPrime = FindColumn(pContract->m_pWinMeta.get(), pszName,
                                    kSecondUserFieldBase - kPrimeUserFieldBase);
    // The columns of a layer share one table row, so only the id tells them apart.
    if (nPrime >= 0) return {kPrimeUserFieldBase + nPrime, FindTemplateFieldRow(kFieldIdPrimeUser)};
    const int nSecond = FindColumn(pContract->m_pWinMeta2.get(), pszName, INT_MAX - kSecondUserFieldBase);
    if (nSecond >= 0) return {kSecondUserFieldBase + nSecond, FindTemplateFieldRow(kFieldIdSecondUser)};
  }
  if (const TemplateFieldRow* pRow = FindRowByPrefix(pszName, pszSection)) return {pRow->m_nId, pRow};
  if (const TemplateFieldRow* pRow = FindRowByAbbreviation(pszName)) return {pRow->m_nId, pRow};
  if (g_nTmplErrorLevel >= 2) CompileError("Unknown Field Name %s in template [%s]", pszName, pszSection);
  return {kFieldIdString, FindTemplateFieldRow(kFieldIdString)};
}

}  // namespace tmpl
