#include "contract/records/data_filter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/wildcard.h"
#include "contract/records/field_copy.h"

CDataFilter::~CDataFilter() { records::FreeTexts(*this, records::kFilterFields); }

void CDataFilter::Copy(const CDataFilter& other) { records::CopyFields(*this, other, records::kFilterFields); }

bool CDataFilter::Matches(const char* pszLine) const {
  // The cut is never longer than the line itself, and no longer than the 4,095 characters
  // that the work buffer of a filter test holds.
  constexpr std::size_t kWorkBufferSize = 4096;
  std::string part(std::min(pszLine != nullptr ? std::strlen(pszLine) + 1 : 1, kWorkBufferSize), '\0');
  CopyColumns(part.data(), part.size(), pszLine, iStartColumn, iEndColumn);
  TrimTrailing(part.data(), " \t");
  TrimLeading(part.data(), " \t");
  for (const char* patterns : pszPatterns) {
    if (patterns != nullptr && MatchWildcardList(part.c_str(), patterns, false)) return true;
  }
  return false;
}
