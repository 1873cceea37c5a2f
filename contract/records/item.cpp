#include "contract/records/item.h"

#include "contract/helpers/string_helpers.h"

CItem::~CItem() {
  for (char* text : {pszLineNumber, pszAltCode, pszItemNumber, pszUnit, pszShortDescription, pszLongDescription})
    SafeFree(text);
}

void CItem::Copy(const CItem& other) {
  m_wFlags = other.m_wFlags;
  fQuantity = other.fQuantity;
  fUnitPrice = other.fUnitPrice;
  fUnitPrice2 = other.fUnitPrice2;
  fExtension = other.fExtension;
  ReplaceString(&pszLineNumber, other.pszLineNumber);
  ReplaceString(&pszAltCode, other.pszAltCode);
  ReplaceString(&pszItemNumber, other.pszItemNumber);
  ReplaceString(&pszUnit, other.pszUnit);
  ReplaceString(&pszShortDescription, other.pszShortDescription);
  ReplaceString(&pszLongDescription, other.pszLongDescription);
}
