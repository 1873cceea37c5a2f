/*
 * Walks an archive entry by entry and copies chosen members into files. LibraryOpen checks the
 * header and leaves the file at the first entry; LibraryNextEntry then finds each entry header
 * right behind the previous member's data. The functions share one file position, so the walk
 * seeks from stored offsets and does not depend on where the last read or extraction stopped.
 * ExtractFromLibrary drives the walk and holds the archive and the current entry in owning
 * handles.
 */
#include "contract/lists/library_archive.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "contract/helpers/file_handle.h"
#include "contract/helpers/file_words.h"
#include "contract/helpers/path_parts.h"
#include "platform/replace_file.h"
#include "contract/helpers/text_reader.h"
#include "contract/helpers/wildcard.h"

namespace {

constexpr char kMark[4] = {'G', 'N', 'U', '!'};
constexpr std::size_t kCopyPiece = 4096;

// fseek takes a long, which may have 32 bits; a larger offset fails here instead of turning
// negative in the cast.
bool Seek(std::FILE* pFile, std::uint64_t qwOffset) {
  return qwOffset <= static_cast<std::uint64_t>(LONG_MAX) &&
         std::fseek(pFile, static_cast<long>(qwOffset), SEEK_SET) == 0;
}

// Offset just past the member, where the next entry header starts: data offset 100 and size 10
// give 100 + 4 + 10 = 114. The sum is made in 64 bits, so two large 32-bit fields cannot wrap to a
// small offset that passes the file size test.
std::uint64_t DataEnd(const LibraryEntry& entry) {
  return std::uint64_t{entry.m_dwDataOffset} + sizeof kMark + entry.m_dwSize;
}

// A text up to its NUL (a 0xFF byte belongs to it) that must fit its field.
bool ReadName(std::FILE* pFile, char (&field)[kLibraryNameSize]) {
  for (std::size_t length = 0; length < kLibraryNameSize; ++length) {
    const int c = std::getc(pFile);
    if (c == EOF) return false;
    field[length] = static_cast<char>(c);
    if (c == '\0') return true;
  }
  // The field filled up without a NUL, so the name is refused rather than cut.
  return false;
}

// Only a plain file name may be written next to the archive.
bool IsPlainFileName(const char* pszName) {
  if (*pszName == '\0' || std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0)
    return false;
  if (std::strpbrk(pszName, "/\\") != nullptr) return false;
  // Or-ing 0x20 folds the letter's case, so "C:x" and "c:x" are both refused although they hold no
  // separator.
  const bool bDrive = ((pszName[0] | 0x20) >= 'a' && (pszName[0] | 0x20) <= 'z') && pszName[1] == ':';
  return !bDrive;
}

}  // namespace

bool LibraryCheckMark(std::FILE* pFile) {
  char mark[sizeof kMark];
  return pFile != nullptr && std::fread(mark, 1, sizeof mark, pFile) == sizeof mark &&
         std::memcmp(mark, kMark, sizeof mark) == 0;
}

LibraryFile* LibraryOpen(const char* pszPath) {
  if (pszPath == nullptr) return nullptr;
  FileHandle file(std::fopen(pszPath, "rb"));
  if (file == nullptr) return nullptr;
  std::unique_ptr<LibraryFile> library(new (std::nothrow) LibraryFile);
  if (library == nullptr) return nullptr;
  library->m_comment.reset(new (std::nothrow) char[kLibraryCommentSize]);
  std::FILE* pFile = file.get();
  char header[kLibraryHeaderSize];
  // The compare covers 30 bytes, which leaves out the literal's own NUL.
  if (library->m_comment == nullptr || std::fread(header, 1, sizeof header, pFile) != sizeof header ||
      std::memcmp(header, kLibraryHeaderText, sizeof header) != 0)
    return nullptr;
  if (!FileReadDword(pFile, library->m_dwFirstEntry) || !FileReadDword(pFile, library->m_dwHeaderWord) ||
      !FileReadWord(pFile, library->m_wEntryCount) || !FileReadWord(pFile, library->m_wVersion))
    return nullptr;
  ReadZString(pFile, library->m_comment.get(), kLibraryCommentSize);
  // The size taken here is the limit that LibraryReadEntry holds each member's data against.
  if (std::fseek(pFile, 0, SEEK_END) != 0 || (library->m_lFileSize = std::ftell(pFile)) < 0 ||
      library->m_dwFirstEntry > static_cast<std::uint64_t>(library->m_lFileSize) ||
      !Seek(pFile, library->m_dwFirstEntry))
    return nullptr;
  // Until this point the FileHandle closes the file on every failure; from here the caller must,
  // since deleting a LibraryFile does not close it.
  library->m_pFile = file.release();
  return library.release();
}

LibraryEntry* LibraryReadEntry(LibraryFile* pLibrary, bool bSkip) {
  if (pLibrary == nullptr) return nullptr;
  std::FILE* pFile = pLibrary->m_pFile;
  if (!LibraryCheckMark(pFile)) return nullptr;
  LibraryEntryHandle entry(new (std::nothrow) LibraryEntry);
  if (entry == nullptr) return nullptr;
  entry->m_pLibrary = pLibrary;
  // The reads follow the order of the fields in the file, and && stops at the first failure. The
  // bounds test must come after the offset and size are read and before the seek, because fseek
  // itself may accept a position past the end.
  const bool ok = FileReadDword(pFile, entry->m_dwDataOffset) &&
                  FileReadDword(pFile, entry->m_dwWord2) && FileReadDword(pFile, entry->m_dwSize) &&
                  FileReadDword(pFile, entry->m_dwWord4) && FileReadWord(pFile, entry->m_wField1) &&
                  FileReadDword(pFile, entry->m_dwTimeStamp) &&
                  FileReadWord(pFile, entry->m_wField2) && ReadName(pFile, entry->m_szName) &&
                  ReadName(pFile, entry->m_szText2) &&
                  DataEnd(*entry) <= static_cast<std::uint64_t>(pLibrary->m_lFileSize) &&
                  Seek(pFile, bSkip ? DataEnd(*entry) : entry->m_dwDataOffset);
  return ok ? entry.release() : nullptr;
}

bool LibrarySkipData(LibraryEntry* pEntry) {
  return pEntry != nullptr && Seek(pEntry->m_pLibrary->m_pFile, DataEnd(*pEntry));
}

LibraryEntry* LibraryNextEntry(LibraryFile* pLibrary, LibraryEntry* pPrevious, bool bFree) {
  if (pLibrary == nullptr) return nullptr;
  // Placing the file needs the previous entry's offset and size, so it comes before the release
  // below. With bFree the previous entry is released even when the seek fails, so the caller must
  // not use it again.
  const bool bPlaced =
      pPrevious != nullptr ? LibrarySkipData(pPrevious) : Seek(pLibrary->m_pFile, pLibrary->m_dwFirstEntry);
  if (bFree) LibraryFreeEntry(pPrevious);
  if (!bPlaced) return nullptr;
  LibraryEntryHandle entry(LibraryReadEntry(pLibrary, false));
  // Checking the data block's mark also moves the file past it, onto the member's first byte.
  if (entry != nullptr && !LibraryCheckMark(pLibrary->m_pFile)) return nullptr;
  return entry.release();
}

int LibraryExtractEntry(LibraryFile* pLibrary, LibraryEntry* pEntry, const char* pszDirectory) {
  if (pLibrary == nullptr || pEntry == nullptr) return kLibraryReadError;
  if (!IsPlainFileName(pEntry->m_szName)) return kLibraryCannotCreate;
  const std::string target = std::string(pszDirectory != nullptr ? pszDirectory : "") + pEntry->m_szName;
  ReplacementFile out;
  if (!out.Open(target.c_str())) return kLibraryCannotCreate;
  std::FILE* pFile = pLibrary->m_pFile;
  // Seeks anew, so an entry can be extracted wherever the file position is now.
  if (!Seek(pFile, std::uint64_t{pEntry->m_dwDataOffset} + sizeof kMark)) return kLibraryReadError;
  char piece[kCopyPiece];
  // A size of 10000 is copied as 4096, 4096 and 1808 bytes; a size of 0 goes straight to Commit.
  for (std::uint32_t left = pEntry->m_dwSize; left > 0;) {
    const std::size_t want = left < kCopyPiece ? left : kCopyPiece;
    if (std::fread(piece, 1, want, pFile) != want) return kLibraryReadError;
    if (std::fwrite(piece, 1, want, out.File()) != want) return kLibraryCannotCreate;
    left -= static_cast<std::uint32_t>(want);
  }
  // Reached only when the full size was copied; the earlier returns leave without Commit.
  return out.Commit() ? kLibraryOk : kLibraryCannotCreate;
}

int ExtractFromLibrary(const char* pszPath, const char* pszPatterns) {
  const LibraryHandle library(LibraryOpen(pszPath));
  if (library == nullptr) return kLibraryCannotOpen;
  char directory[4096];
  GetPathParts(directory, pszPath, kPathDrive | kPathDirectory);
  int extracted = 0;
  LibraryEntryHandle entry;
  // The header's count ends the walk, so a file holding fewer entries than it states gives
  // kLibraryReadError, even after members were extracted.
  for (unsigned i = 0; i < library->m_wEntryCount; ++i) {
    // release() hands the old entry to LibraryNextEntry, which frees it; keeping it in the handle
    // as well would delete it twice.
    entry.reset(LibraryNextEntry(library.get(), entry.release(), true));
    if (entry == nullptr) return kLibraryReadError;
    if (MatchWildcardList(entry->m_szName, pszPatterns, false)) {
      const int status = LibraryExtractEntry(library.get(), entry.get(), directory);
      // The first failure ends the run; members written before it are not undone.
      if (status != kLibraryOk) return status;
      ++extracted;
    }
  }
  return extracted > 0 ? kLibraryOk : kLibraryNoMatch;
}

void LibraryFree(LibraryFile* pLibrary) { delete pLibrary; }
void LibraryFreeEntry(LibraryEntry* pEntry) { delete pEntry; }
