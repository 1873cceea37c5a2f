// The members of a library archive (".zvl") offered when one is opened, and the extraction of the
// chosen member, by its exact name, into the archive's folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace editor {

// The members offered when an archive is opened, and the member dialog's title.
inline constexpr char kLibraryMemberPattern[] = "*.zvt";
inline constexpr char kLibraryMemberTitle[] = "Select Proposal";
inline constexpr char kExtractErrorCaption[] = "Error Extracting Proposal";

// True when the path's text from its last '.' is ".zvl" in any letter case.
bool IsLibraryPath(const std::string& strPath);

// The names of the archive's members that match the ';'-separated wildcard list (any case), in
// archive order, up to the first entry that can't be read; none when the archive can't be opened.
std::vector<std::string> ListLibraryMembers(const std::string& strLibrary, const char* pszPatterns);

// Where the member is extracted to: the archive's drive and folder followed by the name.
std::string LibraryMemberPath(const std::string& strLibrary, const std::string& strMember);

// Extracts the one member whose name is exactly the given one into the archive's folder, replacing
// a file there only when the whole member was copied. A library status: 0, 1 when the archive can't
// be opened, 2 when an entry can't be read, 3 when no member has the name, 4 when the file can't be
// written (or the name is not a plain file name).
int ExtractLibraryMember(const std::string& strLibrary, const std::string& strMember);

// The message that the member dialog shows for an extraction status other than 0.
const char* ExtractErrorText(int nStatus);

}  // namespace editor
