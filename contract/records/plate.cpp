#include "contract/records/plate.h"

#include "contract/helpers/string_helpers.h"

CPlate::~CPlate() { SafeFree(pszText); }

void CPlate::Copy(const CPlate& other) {
  if (&other == this) return;
  SetText(other.pszText);
}

void CPlate::SetText(const char* pszNewText) {
  FreeCompiled();  // it was built from the text being replaced
  ReplaceString(&pszText, pszNewText);
}
