// Library archive members.
#include "editor/core/library_members.h"

#include "contract/helpers/path_parts.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/wildcard.h"
#include "contract/lists/library_archive.h"

#include <cstring>

namespace editor {
namespace {

// Reads library archives through one shared walk, ForEachEntry, which opens the archive, hands
// over its entries in order and stops when the visitor returns true. Listing keeps walking and
// collects matching names; extraction stops at the first exact match. The walk's status and the
// extraction's own status are separate values, which ExtractLibraryMember merges into one that
// ExtractErrorText can word.
inline constexpr char kLibraryExtension[] = ".zvl";
// Calls visit with every entry of the archive in order until it returns true; the archive's status
// (0 when the visit ended it or every entry was read).
template <typename Visit>
int ForEachEntry(const std::string& strLibrary, Visit visit) {
  const LibraryHandle library(LibraryOpen(strLibrary.c_str()));
  if (library == nullptr) return kLibraryCannotOpen;
  LibraryEntryHandle entry;
  for (unsigned i = 0; i < library->m_wEntryCount; ++i) {
    // release() empties the handle before reset stores the result, so the previous entry passes to
    // LibraryNextEntry and reset itself frees nothing.
    entry.reset(LibraryNextEntry(library.get(), entry.release(), true));
    if (entry == nullptr) return kLibraryReadError;
    if (visit(*library, *entry)) return kLibraryOk;
  }
  // Reached when no visit returned true, which includes an archive with no entries.
  return kLibraryNoMatch;
}

}  // namespace

bool IsLibraryPath(const std::string& strPath) {
  const std::size_t nDot = strPath.rfind('.');
  // The comparison runs to the end of the path, so "jobs.ZVL" passes while "jobs.zvl.bak" compares
  // ".bak" and fails.
  return nDot != std::string::npos && EqualsNoCase(strPath.c_str() + nDot, kLibraryExtension);
}

std::vector<std::string> ListLibraryMembers(const std::string& strLibrary, const char* pszPatterns) {
  std::vector<std::string> members;
  ForEachEntry(strLibrary, [&](LibraryFile&, LibraryEntry& entry) {
    if (MatchWildcardList(entry.m_szName, pszPatterns, false)) members.emplace_back(entry.m_szName);
    return false;
  });
  return members;
}

std::string LibraryMemberPath(const std::string& strLibrary, const std::string& strMember) {
  return GetPathParts(strLibrary.c_str(), kPathDrive | kPathDirectory) + strMember;
}

int ExtractLibraryMember(const std::string& strLibrary, const std::string& strMember) {
  int nExtracted = kLibraryNoMatch;
  const int nStatus = ForEachEntry(strLibrary, [&](LibraryFile& library, LibraryEntry& entry) {
    if (strMember != entry.m_szName) return false;
    nExtracted = LibraryExtractEntry(&library, &entry, GetPathParts(strLibrary.c_str(), kPathDrive | kPathDirectory).c_str());
    return true;
  });
  // nExtracted counts only when the visitor stopped the walk; otherwise the walk's own status says
  // why no member was reached.
  return nStatus == kLibraryOk ? nExtracted : nStatus;
}

const char* ExtractErrorText(int nStatus) {
  switch (nStatus) {
    case kLibraryCannotOpen: return "Can't open ZVL library";
    case kLibraryReadError: return "Error Reading Library";
    case kLibraryNoMatch: return "No Matching Files Found";
    case kLibraryCannotCreate: return "Can't Extract File";
    default: return "Unknown Error";
  }
}

}  // namespace editor
