#include "contract/records/cell_data.h"

#include "contract/helpers/string_helpers.h"

CCellData::~CCellData() { SafeFree(m_psz); }

void CCellData::Copy(const CCellData& other) {
  m_i = other.m_i;
  m_wFlags = other.m_wFlags;
  ReplaceString(&m_psz, other.m_psz);
}

bool CCellData::IsTrue() const { return IsTrueText(m_psz); }

bool CCellData::IsEmpty() const { return IsBlank(m_psz); }
