#include "contract/records/plate.h"

#include "contract/helpers/string_helpers.h"
#include "contract/records/field_copy.h"

CPlate::~CPlate() { records::FreeTexts(*this, records::kPlateFields); }

void CPlate::Copy(const CPlate& other) {
  if (&other == this) return;
  FreeCompiled();  // the copy compiles afresh
  records::CopyFields(*this, other, records::kPlateFields);
}

void CPlate::SetText(const char* pszNewText) {
  FreeCompiled();  // it was built from the text being replaced
  ReplaceString(&pszText, pszNewText);
}
