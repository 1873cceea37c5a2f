/*
 * Frees and copies a column by walking kColumnFields, which alone decides the fields covered.
 */
#include "contract/records/field_info.h"

#include "contract/records/field_copy.h"

CFieldInfo::~CFieldInfo() { records::FreeTexts(*this, records::kColumnFields); }

void CFieldInfo::Copy(const CFieldInfo& other) { records::CopyFields(*this, other, records::kColumnFields); }
