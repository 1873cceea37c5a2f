/*
 * Frees and copies the four small records, each through its own table of fields. The tables also
 * settle what happens to the flags: counties, sites and notes list m_wFlags and so copy it, while
 * kOtherReportFields leaves it out.
 */
#include "contract/records/small_records.h"

#include "contract/records/field_copy.h"

CCounty::~CCounty() { records::FreeTexts(*this, records::kCountyFields); }

void CCounty::Copy(const CCounty& other) { records::CopyFields(*this, other, records::kCountyFields); }

CSite::~CSite() { records::FreeTexts(*this, records::kSiteFields); }

void CSite::Copy(const CSite& other) { records::CopyFields(*this, other, records::kSiteFields); }

CNote::~CNote() { records::FreeTexts(*this, records::kNoteFields); }

void CNote::Copy(const CNote& other) { records::CopyFields(*this, other, records::kNoteFields); }

COtherRpt::~COtherRpt() { records::FreeTexts(*this, records::kOtherReportFields); }

void COtherRpt::Copy(const COtherRpt& other) { records::CopyFields(*this, other, records::kOtherReportFields); }
