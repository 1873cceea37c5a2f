// Status codes that the contract file writer and reader report, their texts, and the status
// that a failed gzip write or read stands for.
#pragma once

inline constexpr int kConOk = 0;
inline constexpr int kConTooNew = 1;
inline constexpr int kConTooOld = 2;
inline constexpr int kConNotConFile = 3;
inline constexpr int kConCannotOpen = 4;
inline constexpr int kConCannotRead = 5;
inline constexpr int kConCannotWrite = 6;
inline constexpr int kConNoMemory = 7;
inline constexpr int kConCorrupt = 8;
inline constexpr int kConCorrupt2 = 9;
inline constexpr int kConDuplicateLines = 10;
inline constexpr int kConAmendment = 11;

// The code's text ("Unknown Error" for a code without one). With bPrefix the text is
// "Error: " and the code's text, left in g_szScratch (valid until its next use).
const char* ConErrorText(int nStatus, bool bPrefix);

// The status of a failed gzip write or read, from the error number that gzerror reports.
int ConWriteStatusOf(int nZlibError);
int ConReadStatusOf(int nZlibError);
