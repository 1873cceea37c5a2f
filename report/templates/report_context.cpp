/*
 * Finds a section by name, giving null without a map or name.
 */
#include "report/templates/report_context.h"

#include "contract/records/plate.h"

CPlate* ReportContext::FindPlate(const char* pszName) const {
  return m_pPlates != nullptr && pszName != nullptr ? m_pPlates->Find(pszName) : nullptr;
}
