#include "contract/records/field_info.h"

#include "contract/helpers/string_helpers.h"

CFieldInfo::~CFieldInfo() {
  SafeFree(pszName);
  SafeFree(pszListSource);
  SafeFree(pszHelp);
}

void CFieldInfo::Copy(const CFieldInfo& other) {
  m_wFlags = other.m_wFlags;
  iLeft = other.iLeft;
  iTop = other.iTop;
  iWidth = other.iWidth;
  iHeight = other.iHeight;
  iType = other.iType;
  iFirstColumn = other.iFirstColumn;
  iLastColumn = other.iLastColumn;
  iRequiredIf = other.iRequiredIf;
  ReplaceString(&pszName, other.pszName);
  ReplaceString(&pszListSource, other.pszListSource);
  ReplaceString(&pszHelp, other.pszHelp);
}
