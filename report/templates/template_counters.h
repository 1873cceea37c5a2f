// Positions that fields carry from one use to the next within one run of a section: a stack of
// counters in the report context, one scope per section run. Two uses of "COUNTY_NAME" in a run
// share a counter and so print successive counties; an included section starts a scope of its own,
// so it starts afresh and leaves its caller's counters alone. User fields have no counters.
#pragma once

#include <cstdint>

struct ReportContext;

namespace tmpl {

inline constexpr std::int32_t kCounterScopeMarker = -1;

struct COUNTER {
  std::int32_t m_nId = 0;  // a field id, or kCounterScopeMarker where a section run begins
  // A field's position; in a scope marker, how often the scope's fields have moved on.
  std::int32_t m_nIndex = 0;
  const char* m_pszCursor = nullptr;
  COUNTER* m_pNext = nullptr;
};

// Pushes a scope marker: a section run begins with no counters of its own.
void TmplPushCounterScope(ReportContext* pContext);
// Pops the counters down to and including the nearest scope marker.
void TmplPopCounterScope(ReportContext* pContext);

// The field's counter in the current scope, or null.
COUNTER* TmplFindCounter(const ReportContext* pContext, std::int32_t nId);
// Loads the counter into *pnIndex and *ppszCursor; without one in the scope they become 0 and null
// and a counter holding those values is created.
void TmplGetCounter(ReportContext* pContext, std::int32_t nId, std::int32_t* pnIndex,
                    const char** ppszCursor);
// Updates the counter, or pushes a new one; true when that changed what the scope holds.
bool TmplSetCounter(ReportContext* pContext, std::int32_t nId, std::int32_t nIndex, const char* pszCursor);

// Progress of the current scope: noted whenever a field printed a value and moved on, so that a
// line that keeps asking for passes without moving on can be told from a long list.
void TmplNoteScopeProgress(ReportContext* pContext);
std::int32_t TmplScopeProgress(const ReportContext* pContext);

// Pushes a scope for its lifetime, so that a template error leaves the stack as it was.
class CounterScope {
 public:
  explicit CounterScope(ReportContext* pContext) : m_pContext(pContext) { TmplPushCounterScope(pContext); }
  ~CounterScope() { TmplPopCounterScope(m_pContext); }
  CounterScope(const CounterScope&) = delete;
  CounterScope& operator=(const CounterScope&) = delete;

 private:
  ReportContext* m_pContext;
};

}  // namespace tmpl
