/*
 * Keeps the counters as one linked stack whose head is in the context, with marker entries
 * separating the scopes. Lookups walk from the top and stop at the first marker, so they see the
 * current scope alone, and popping removes entries through that marker. The marker's own index
 * doubles as the scope's progress count.
 */
#include "report/templates/template_counters.h"

#include "report/templates/report_context.h"

namespace tmpl {

namespace {

// The marker nearest the top belongs to the innermost scope; outer ones lie further down.
COUNTER* ScopeMarker(const ReportContext* pContext) {
  for (COUNTER* pCounter = pContext->m_pCounters; pCounter != nullptr; pCounter = pCounter->m_pNext) {
    if (pCounter->m_nId == kCounterScopeMarker) return pCounter;
  }
  return nullptr;
}

void Push(ReportContext* pContext, std::int32_t nId, std::int32_t nIndex, const char* pszCursor) {
  // The new entry links to the old top and is owned by the stack until TmplPopCounterScope deletes
  // it.
  pContext->m_pCounters = new COUNTER{nId, nIndex, pszCursor, pContext->m_pCounters};
}

}  // namespace

void TmplPushCounterScope(ReportContext* pContext) {
  if (pContext != nullptr) Push(pContext, kCounterScopeMarker, 0, nullptr);
}

void TmplPopCounterScope(ReportContext* pContext) {
  if (pContext == nullptr) return;
  // From the top, a stack of counter, counter, marker, counter loses its first three entries and
  // keeps the last. Without a marker the loop empties the stack.
  while (COUNTER* pTop = pContext->m_pCounters) {
    pContext->m_pCounters = pTop->m_pNext;
    const bool bMarker = pTop->m_nId == kCounterScopeMarker;
    delete pTop;
    if (bMarker) return;
  }
}

COUNTER* TmplFindCounter(const ReportContext* pContext, std::int32_t nId) {
  if (pContext == nullptr) return nullptr;
  for (COUNTER* pCounter = pContext->m_pCounters; pCounter != nullptr; pCounter = pCounter->m_pNext) {
    // Counters below the marker belong to the caller's scope and must stay hidden, even for the
    // same id.
    if (pCounter->m_nId == kCounterScopeMarker) return nullptr;
    if (pCounter->m_nId == nId) return pCounter;
  }
  return nullptr;
}

void TmplGetCounter(ReportContext* pContext, std::int32_t nId, std::int32_t* pnIndex,
                    const char** ppszCursor) {
  const COUNTER* pCounter = TmplFindCounter(pContext, nId);
  // The lookup result stays null after this push, so the outputs below fall back to the same 0 and
  // null that the new entry holds.
  if (pCounter == nullptr && pContext != nullptr) Push(pContext, nId, 0, nullptr);
  *pnIndex = pCounter != nullptr ? pCounter->m_nIndex : 0;
  *ppszCursor = pCounter != nullptr ? pCounter->m_pszCursor : nullptr;
}

bool TmplSetCounter(ReportContext* pContext, std::int32_t nId, std::int32_t nIndex, const char* pszCursor) {
  if (pContext == nullptr) return false;
  COUNTER* pCounter = TmplFindCounter(pContext, nId);
  if (pCounter == nullptr) {
    Push(pContext, nId, nIndex, pszCursor);
    return true;
  }
  if (pCounter->m_nIndex == nIndex && pCounter->m_pszCursor == pszCursor) return false;
  pCounter->m_nIndex = nIndex;
  pCounter->m_pszCursor = pszCursor;
  return true;
}

void TmplNoteScopeProgress(ReportContext* pContext) {
  // Only compared for equality, so it may wrap.
  if (COUNTER* pMarker = pContext != nullptr ? ScopeMarker(pContext) : nullptr) {
    // The addition is done unsigned because overflowing a signed integer is undefined behaviour.
    pMarker->m_nIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(pMarker->m_nIndex) + 1u);
  }
}

std::int32_t TmplScopeProgress(const ReportContext* pContext) {
  const COUNTER* pMarker = pContext != nullptr ? ScopeMarker(pContext) : nullptr;
  // Outside any scope the progress reads as 0, and noting it does nothing.
  return pMarker != nullptr ? pMarker->m_nIndex : 0;
}

}  // namespace tmpl
