// The pass file's table of line types: each type's number, name, least number of fields and
// handler.
#pragma once

#include "generator/passfile/line_handlers.h"

// Type numbers that the reader and the handlers name.
enum : int {
  kLineItem04 = 59,  // ITEM04 to ITEM10 are 59 to 65
  kLineItem10 = 65,
  kLineEnd = 89,
};

// One row of the line table. The least number of fields counts the type field.
struct PassFileLineType {
  int iType;
  const char* pszName;
  int nMinFields;
  passfile::PassLineHandler pfnHandler;
};

inline constexpr int kPassFileLineTypeCount = 60;
extern const PassFileLineType PassFileLineTable[kPassFileLineTypeCount];

// The row whose name equals the text in any letter case, or null.
const PassFileLineType* FindLineType(const char* name);

// The name of the row with the type number, or "UNKNOWN".
const char* GetLineTypeName(int type);
