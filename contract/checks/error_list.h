// The process-wide list of messages that the contract checks collect. It keeps at most
// kMaxErrorEntries entries, the last of which then is the "MORE ERRORS" marker; the counters
// count every message, stored or not. Single-threaded use only.
#pragma once

#include <cstdint>

inline constexpr int kMaxErrorEntries = 8999;
inline constexpr int kMaxErrorTextLength = 120;
inline constexpr int kSeverityWarning = 1;
inline constexpr int kSeverityError = 2;
inline constexpr char kMoreErrorsText[] = "       <******** MORE ERRORS ********>";

struct ErrorEntry {
  ErrorEntry() = default;
  ErrorEntry(const ErrorEntry&) = delete;
  ErrorEntry& operator=(const ErrorEntry&) = delete;
  ~ErrorEntry();

  std::uint16_t wSeverity = 0;  // 1 warning, 2 error, 0 the marker
  std::uint16_t wRow = 0;       // the subcontractor row the message is about
  std::uint16_t wCode = 0;      // 20 subcontractor rows, 5 misc data, 0 the marker
  char* pszText = nullptr;      // heap text of at most kMaxErrorTextLength characters, owned
};

// Kept by this module; read them, never write them.
extern int g_nErrorEntries;    // entries stored
extern int g_nErrors;          // severity-2 messages since the last reset
extern int g_nWarnings;        // severity-1 messages since the last reset
extern bool g_bCollectErrors;  // whether messages are stored

// Sets the collect switch and zeroes both message counters. With collection the stored
// entries are released and the list is empty; without it they stay.
void ResetErrorList(bool bCollect);

// Counts the message by its severity; when collecting and there is room, stores it, formatted
// and cut to kMaxErrorTextLength characters. The entry that fills the list is the marker.
void AddError(int nSeverity, int nRow, int nCode, const char* pszFormat, ...)
    __attribute__((format(printf, 4, 5)));

// Releases every stored entry; the list is empty.
void FreeErrorList();

// The stored entries followed by a null pointer, valid until the list next changes.
ErrorEntry* const* GetErrorList(int* pnEntries);

// The number of stored entries; the message counters through the pointers that are given.
int GetErrorCounts(int* pnErrors, int* pnWarnings);
