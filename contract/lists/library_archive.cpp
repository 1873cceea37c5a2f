#include "contract/lists/library_archive.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "contract/helpers/file_words.h"
#include "contract/helpers/path_parts.h"
#include "platform/replace_file.h"
#include "contract/helpers/text_reader.h"
#include "contract/helpers/wildcard.h"

namespace {

constexpr char kMark[4] = {'G', 'N', 'U', '!'};
constexpr std::size_t kCopyPiece = 4096;

bool Seek(std::FILE* pFile, std::uint64_t qwOffset) {
  return qwOffset <= static_cast<std::uint64_t>(LONG_MAX) &&
         std::fseek(pFile, static_cast<long>(qwOffset), SEEK_SET) == 0;
}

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
  return false;
}

// Only a plain file name may be written next to the archive.
bool IsPlainFileName(const char* pszName) {
  if (*pszName == '\0' || std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0)
    return false;
  if (std::strpbrk(pszName, "/\\") != nullptr) return false;
  const bool bDrive = ((pszName[0] | 0x20) >= 'a' && (pszName[0] | 0x20) <= 'z') && pszName[1] == ':';
  return !bDrive;
}

void CloseLibrary(LibraryFile* pLibrary) {
  std::fclose(pLibrary->m_pFile);
  LibraryFree(pLibrary);
}

}  // namespace

bool LibraryCheckMark(std::FILE* pFile) {
  char mark[sizeof kMark];
  return pFile != nullptr && std::fread(mark, 1, sizeof mark, pFile) == sizeof mark &&
         std::memcmp(mark, kMark, sizeof mark) == 0;
}

LibraryFile* LibraryOpen(const char* pszPath) {
  if (pszPath == nullptr) return nullptr;
  std::FILE* pFile = std::fopen(pszPath, "rb");
  if (pFile == nullptr) return nullptr;
  auto* pLibrary = new (std::nothrow) LibraryFile;
  char* pszComment = new (std::nothrow) char[kLibraryCommentSize];
  char header[kLibraryHeaderSize];
  bool ok = pLibrary != nullptr && pszComment != nullptr &&
            std::fread(header, 1, sizeof header, pFile) == sizeof header &&
            std::memcmp(header, kLibraryHeaderText, sizeof header) == 0;
  if (ok) {
    pLibrary->m_pFile = pFile;
    pLibrary->m_pszComment = pszComment;
    ok = FileReadDword(pFile, pLibrary->m_dwFirstEntry) &&
         FileReadDword(pFile, pLibrary->m_dwHeaderWord) &&
         FileReadWord(pFile, pLibrary->m_wEntryCount) && FileReadWord(pFile, pLibrary->m_wVersion);
  }
  if (ok) {
    ReadZString(pFile, pszComment, kLibraryCommentSize);
    ok = std::fseek(pFile, 0, SEEK_END) == 0 && (pLibrary->m_lFileSize = std::ftell(pFile)) >= 0 &&
         pLibrary->m_dwFirstEntry <= static_cast<std::uint64_t>(pLibrary->m_lFileSize) &&
         Seek(pFile, pLibrary->m_dwFirstEntry);
  }
  if (!ok) {
    std::fclose(pFile);
    delete[] pszComment;
    delete pLibrary;
    return nullptr;
  }
  return pLibrary;
}

LibraryEntry* LibraryReadEntry(LibraryFile* pLibrary, bool bSkip) {
  if (pLibrary == nullptr) return nullptr;
  std::FILE* pFile = pLibrary->m_pFile;
  if (!LibraryCheckMark(pFile)) return nullptr;
  auto* pEntry = new (std::nothrow) LibraryEntry;
  if (pEntry == nullptr) return nullptr;
  pEntry->m_pLibrary = pLibrary;
  const bool ok = FileReadDword(pFile, pEntry->m_dwDataOffset) &&
                  FileReadDword(pFile, pEntry->m_dwWord2) && FileReadDword(pFile, pEntry->m_dwSize) &&
                  FileReadDword(pFile, pEntry->m_dwWord4) && FileReadWord(pFile, pEntry->m_wField1) &&
                  FileReadDword(pFile, pEntry->m_dwTimeStamp) &&
                  FileReadWord(pFile, pEntry->m_wField2) && ReadName(pFile, pEntry->m_szName) &&
                  ReadName(pFile, pEntry->m_szText2) &&
                  DataEnd(*pEntry) <= static_cast<std::uint64_t>(pLibrary->m_lFileSize) &&
                  Seek(pFile, bSkip ? DataEnd(*pEntry) : pEntry->m_dwDataOffset);
  if (!ok) {
    delete pEntry;
    return nullptr;
  }
  return pEntry;
}

bool LibrarySkipData(LibraryEntry* pEntry) {
  return pEntry != nullptr && Seek(pEntry->m_pLibrary->m_pFile, DataEnd(*pEntry));
}

LibraryEntry* LibraryNextEntry(LibraryFile* pLibrary, LibraryEntry* pPrevious, bool bFree) {
  if (pLibrary == nullptr) return nullptr;
  const bool bPlaced =
      pPrevious != nullptr ? LibrarySkipData(pPrevious) : Seek(pLibrary->m_pFile, pLibrary->m_dwFirstEntry);
  if (bFree) LibraryFreeEntry(pPrevious);
  if (!bPlaced) return nullptr;
  LibraryEntry* pEntry = LibraryReadEntry(pLibrary, false);
  if (pEntry != nullptr && !LibraryCheckMark(pLibrary->m_pFile)) {
    LibraryFreeEntry(pEntry);
    return nullptr;
  }
  return pEntry;
}

int LibraryExtractEntry(LibraryFile* pLibrary, LibraryEntry* pEntry, const char* pszDirectory) {
  if (pLibrary == nullptr || pEntry == nullptr) return kLibraryReadError;
  if (!IsPlainFileName(pEntry->m_szName)) return kLibraryCannotCreate;
  const std::string target = std::string(pszDirectory != nullptr ? pszDirectory : "") + pEntry->m_szName;
  ReplacementFile out;
  if (!OpenReplacement(out, target.c_str())) return kLibraryCannotCreate;
  std::FILE* pFile = pLibrary->m_pFile;
  if (!Seek(pFile, std::uint64_t{pEntry->m_dwDataOffset} + sizeof kMark)) {
    CloseReplacement(out, false);
    return kLibraryReadError;
  }
  char piece[kCopyPiece];
  for (std::uint32_t left = pEntry->m_dwSize; left > 0;) {
    const std::size_t want = left < kCopyPiece ? left : kCopyPiece;
    if (std::fread(piece, 1, want, pFile) != want) {
      CloseReplacement(out, false);
      return kLibraryReadError;
    }
    if (std::fwrite(piece, 1, want, out.pFile) != want) {
      CloseReplacement(out, false);
      return kLibraryCannotCreate;
    }
    left -= static_cast<std::uint32_t>(want);
  }
  return CloseReplacement(out, true) ? kLibraryOk : kLibraryCannotCreate;
}

int ExtractFromLibrary(const char* pszPath, const char* pszPatterns) {
  LibraryFile* pLibrary = LibraryOpen(pszPath);
  if (pLibrary == nullptr) return kLibraryCannotOpen;
  char directory[4096];
  GetPathParts(directory, pszPath, kPathDrive | kPathDirectory);
  int extracted = 0;
  LibraryEntry* pEntry = nullptr;
  for (unsigned i = 0; i < pLibrary->m_wEntryCount; ++i) {
    pEntry = LibraryNextEntry(pLibrary, pEntry, true);
    if (pEntry == nullptr) {
      CloseLibrary(pLibrary);
      return kLibraryReadError;
    }
    if (MatchWildcardList(pEntry->m_szName, pszPatterns, false)) {
      const int status = LibraryExtractEntry(pLibrary, pEntry, directory);
      if (status != kLibraryOk) {
        LibraryFreeEntry(pEntry);
        CloseLibrary(pLibrary);
        return status;
      }
      ++extracted;
    }
  }
  LibraryFreeEntry(pEntry);
  CloseLibrary(pLibrary);
  return extracted > 0 ? kLibraryOk : kLibraryNoMatch;
}

void LibraryFree(LibraryFile* pLibrary) {
  if (pLibrary == nullptr) return;
  delete[] pLibrary->m_pszComment;
  delete pLibrary;
}

void LibraryFreeEntry(LibraryEntry* pEntry) { delete pEntry; }
