/*
 * Ties a cell's cleanup and copying to its field table, so a text field listed there is freed and
 * copied too.
 */
#include "contract/records/cell_data.h"

#include "contract/helpers/string_helpers.h"
#include "contract/records/field_copy.h"

CCellData::~CCellData() { records::FreeTexts(*this, records::kCellFields); }

void CCellData::Copy(const CCellData& other) { records::CopyFields(*this, other, records::kCellFields); }

bool CCellData::IsTrue() const { return IsTrueText(m_psz); }

bool CCellData::IsEmpty() const { return IsBlank(m_psz); }
