/*
 * Keeps one process-wide store of owned entries beside plain global counters. ResetErrorList
 * starts a run, AddError counts each message by severity and stores it while collecting is on, and
 * the getters hand out the slots and counts. Append and Clear are where the entry count is
 * updated, so it stays one less than the number of slots, the extra slot being the null end mark.
 */
#include "contract/checks/error_list.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "contract/helpers/string_helpers.h"

int g_nErrorEntries = 0;
int g_nErrors = 0;
int g_nWarnings = 0;
bool g_bCollectErrors = false;

namespace {

// The stored entries, owned, and the null pointer after them.
class ErrorStore {
 public:
  ErrorStore() = default;
  ErrorStore(const ErrorStore&) = delete;
  ErrorStore& operator=(const ErrorStore&) = delete;
  ~ErrorStore() { Clear(); }

  // The new entry takes the place of the null end mark and a fresh null goes behind it, so readers
  // can walk the slots up to the first null.
  void Append(std::unique_ptr<ErrorEntry> entry) {
    m_slots.back() = entry.release();
    m_slots.push_back(nullptr);
    g_nErrorEntries = static_cast<int>(m_slots.size()) - 1;
  }

  void Clear() {
    for (ErrorEntry* entry : m_slots) delete entry;
    // One null slot is put back at once, since Append writes to the last slot and needs one to
    // exist.
    m_slots.assign(1, nullptr);
    g_nErrorEntries = 0;
  }

  ErrorEntry* const* Slots() const { return m_slots.data(); }

 private:
  std::vector<ErrorEntry*> m_slots{nullptr};
};

ErrorStore g_errorStore;

}  // namespace

ErrorEntry::~ErrorEntry() { SafeFree(pszText); }

void ResetErrorList(bool bCollect) {
  if (bCollect) g_errorStore.Clear();
  g_bCollectErrors = bCollect;
  g_nErrors = 0;
  g_nWarnings = 0;
}

void AddError(int nSeverity, int nRow, int nCode, const char* pszFormat, ...) {
  if (nSeverity == kSeverityError) ++g_nErrors;
  if (nSeverity == kSeverityWarning) ++g_nWarnings;
  if (!g_bCollectErrors || g_nErrorEntries >= kMaxErrorEntries) return;

  auto entry = std::make_unique<ErrorEntry>();
  // With 8998 entries stored, the next message is counted but its text is replaced by the marker.
  // That makes 8999, and later calls return at the check above.
  if (g_nErrorEntries == kMaxErrorEntries - 1) {
    entry->pszText = strdup(kMoreErrorsText);
  } else {
    // Only the first kMaxErrorTextLength characters are kept, so nothing longer is formatted.
    char text[kMaxErrorTextLength + 1] = "";
    if (pszFormat != nullptr) {
      va_list arguments;
      va_start(arguments, pszFormat);
      if (std::vsnprintf(text, sizeof text, pszFormat, arguments) < 0) text[0] = '\0';
      va_end(arguments);
    }
    entry->wSeverity = static_cast<std::uint16_t>(nSeverity);
    entry->wRow = static_cast<std::uint16_t>(nRow);
    entry->wCode = static_cast<std::uint16_t>(nCode);
    entry->pszText = strdup(text);
  }
  g_errorStore.Append(std::move(entry));
}

void FreeErrorList() { g_errorStore.Clear(); }

ErrorEntry* const* GetErrorList(int* pnEntries) {
  if (pnEntries != nullptr) *pnEntries = g_nErrorEntries;
  return g_errorStore.Slots();
}

int GetErrorCounts(int* pnErrors, int* pnWarnings) {
  if (pnErrors != nullptr) *pnErrors = g_nErrors;
  if (pnWarnings != nullptr) *pnWarnings = g_nWarnings;
  return g_nErrorEntries;
}
