// Reader of library archives (".zvl"): uncompressed member files behind a
// 30-byte header text, each behind an entry header marked "GNU!" (all numbers
// little-endian):
//   0: header text (30 bytes), 30: u32 first entry offset, 34: u32 unused,
//   38: u16 entry count, 40: u16 version, 42: comment up to NUL or 0xFF.
//   entry: "GNU!", u32 data offset, u32 unused, u32 size, u32 unused,
//          u16 unused, u32 time stamp, u16 unused, name\0, second text\0
//   data block (at the data offset): "GNU!" and the member's bytes; the next
//   entry header follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

inline constexpr char kLibraryHeaderText[] = "This is an ZVT library file.\n\x1A";
inline constexpr std::size_t kLibraryHeaderSize = 30;
inline constexpr std::size_t kLibraryCommentSize = 2048;
inline constexpr std::size_t kLibraryNameSize = 256;

// Results of ExtractFromLibrary (LibraryExtractEntry gives 0, 2 or 4).
enum LibraryStatus : int {
  kLibraryOk = 0,              // at least one member extracted
  kLibraryCannotOpen = 1,      // cannot be opened or is not an archive
  kLibraryReadError = 2,       // an entry or a member's data cannot be read
  kLibraryNoMatch = 3,
  kLibraryCannotCreate = 4,    // an output file cannot be created (or the name is refused)
};

struct LibraryFile {
  std::FILE* m_pFile = nullptr;
  std::uint32_t m_dwFirstEntry = 0;
  std::uint32_t m_dwHeaderWord = 0;
  std::uint16_t m_wEntryCount = 0;
  std::uint16_t m_wVersion = 0;    // 100 or below: time stamps are DOS date and time
  std::unique_ptr<char[]> m_comment;  // kLibraryCommentSize bytes, a longer comment is cut
  long m_lFileSize = 0;
};

struct LibraryEntry {
  std::uint32_t m_dwDataOffset = 0;
  std::uint32_t m_dwWord2 = 0;
  std::uint32_t m_dwSize = 0;
  std::uint32_t m_dwWord4 = 0;
  std::uint16_t m_wField1 = 0;
  std::uint32_t m_dwTimeStamp = 0;
  std::uint16_t m_wField2 = 0;
  char m_szName[kLibraryNameSize] = {};
  char m_szText2[kLibraryNameSize] = {};
  LibraryFile* m_pLibrary = nullptr;
};

// The open archive positioned at its first entry header; null when the file
// cannot be opened, is shorter than the header or its header differs.
LibraryFile* LibraryOpen(const char* pszPath);

// The next entry (the first one after null), positioned at its member data;
// the previous entry is released when bFree is set. Null at a bad mark or
// entry, or at the end of the file.
LibraryEntry* LibraryNextEntry(LibraryFile* pLibrary, LibraryEntry* pPrevious, bool bFree);

// Reads the entry header at the file position and goes to its data block
// (past it with bSkip). Null when the mark is wrong, a text is longer than
// its field or the data lies beyond the end of the file.
LibraryEntry* LibraryReadEntry(LibraryFile* pLibrary, bool bSkip);

bool LibrarySkipData(LibraryEntry* pEntry);

// Reads 4 bytes; true when they are "GNU!".
bool LibraryCheckMark(std::FILE* pFile);

// Writes the member as directory + name, replacing a file of that name only
// when the whole member was copied. A name that is not a plain file name
// (separators, ".", "..", a drive) is refused with 4. 0, 2 or 4.
int LibraryExtractEntry(LibraryFile* pLibrary, LibraryEntry* pEntry, const char* pszDirectory);

// Extracts every member whose name matches the ';'-separated wildcard list
// (ignoring case) into the archive's folder. A LibraryStatus.
int ExtractFromLibrary(const char* pszPath, const char* pszPatterns);

// Release the records; the caller closes the archive's file.
void LibraryFree(LibraryFile* pLibrary);
void LibraryFreeEntry(LibraryEntry* pEntry);

struct LibraryCloser {
  // Closes the archive's file and releases its record.
  void operator()(LibraryFile* pLibrary) const {
    std::fclose(pLibrary->m_pFile);
    LibraryFree(pLibrary);
  }
};

// Holds an open archive: going out of scope closes its file and releases its record.
using LibraryHandle = std::unique_ptr<LibraryFile, LibraryCloser>;

// Holds an entry (LibraryFreeEntry is its delete).
using LibraryEntryHandle = std::unique_ptr<LibraryEntry>;
