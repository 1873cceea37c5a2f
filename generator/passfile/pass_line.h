// One data line of the pass file cut into its fields, as the line handlers see it.
#pragma once

// The line a handler works on: its type from the line table and its fields, numbered from 1 (field
// 1 is the line type).
struct PassLine {
  int iType = 0;
  char** ppszFields = nullptr;  // the fields as SplitDelimited gives them
  int nFields = 0;

  // Field n; the empty text for a number the line does not have.
  const char* Field(int n) const {
    return n >= 1 && n <= nFields && ppszFields[n - 1] != nullptr ? ppszFields[n - 1] : "";
  }
};

// The number of the pass-file line just read, which every message names.
unsigned long PassLineNumber();
