// The compressed list file: a stream of bytes cut into blocks, each imploded
// on its own and framed by 16-bit marks (all values little-endian):
//   block: u16 0x1248, u16 compressed size c, u16 plain size p, c bytes, u16 0x1248
//   end:   u16 0x3579
// A list file's plain bytes are a u16 record count and NUL-terminated records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "contract/helpers/file_handle.h"
#include "platform/replace_file.h"

inline constexpr std::uint16_t kPackBlockMark = 0x1248;
inline constexpr std::uint16_t kPackEndMark = 0x3579;
inline constexpr std::size_t kPackMaxBlock = 65535;      // p is 16 bits
inline constexpr std::size_t kPackMaxRecord = 32767;     // longest record one read returns

// Status codes, recorded in the stream or, without one, in the module.
enum PackStatus : int {
  kPackOk = 0,
  kPackEndOfData = 1,
  kPackNotReady = 2,      // module not initialised or no stream given
  kPackCannotOpen = 3,
  kPackWriteFailed = 5,
  kPackNoMemory = 6,
  kPackBadBlockMark = 7,
  kPackBadPlainSize = 9,
  kPackBadClosingMark = 10,
  kPackExpandFailed = 11,
};

const char* PackFileStatusText(int nCode);

// A stream owns what it opened or allocated, so deleting it releases everything (a write stream
// so dropped is discarded: see PackFileClose).
struct PackFile {
  std::FILE* m_pFile = nullptr;  // the caller's file, or one of the two below
  FileHandle m_ownedFile;        // a file opened for reading by PackFileOpen
  ReplacementFile m_replacement; // a file opened for writing by PackFileOpen
  long m_lBlockOffset = 0;       // file offset of the block being read
  std::uint8_t* m_pBuffer = nullptr;  // the caller's buffer, or the one below
  std::unique_ptr<std::uint8_t[]> m_ownedBuffer;
  std::size_t m_nBufferSize = 0;
  std::size_t m_nFill = 0;       // plain bytes in the buffer
  std::size_t m_nReadPos = 0;
  std::size_t m_nBlockTaken = 0; // plain bytes already delivered of a block larger than the buffer
  bool m_bEnd = false;           // reading has stopped (end mark or damaged block)
  bool m_bWrite = false;         // bytes were written: closing writes the last block
  bool m_bWriteFailed = false;
  int m_nStatus = kPackOk;
  unsigned m_nMode = 0;
  unsigned m_nDictSize = 0;
};

// Holds a stream. One that goes out of scope is released without being finished: a write
// stream opened by PackFileOpen leaves its target as it was, unless PackFileClose(release())
// closed it.
using PackFileHandle = std::unique_ptr<PackFile>;

// Mode 0 (binary) or 1 (ASCII) and a dictionary of 1024, 2048 or 4096 bytes
// are stored, other values leave the setting as it was (initially 0 and
// 4096). The first call takes the work area (at least kCodecWorkAreaSize
// bytes) or allocates one. 1, or 0 with status 6.
int PackFileInit(void* pWorkArea, unsigned nMode, unsigned nDictSize);

// Releases an allocated work area; the module is uninitialised again.
void PackFileTerm();

// Opens the file and a stream that owns it. A mode with 'w' writes a
// temporary file that replaces the target when the stream is closed after
// every block was written. Null with status 2 or 3 (or 6).
PackFile* PackFileOpen(const char* pszPath, const char* pszMode, void* pBuffer,
                       std::size_t nBufferSize);

// A stream on a file that stays the caller's, with the given buffer or one of
// nBufferSize bytes. Null with status 2, or 6 (also for no buffer and size 0).
PackFile* PackFileAttach(std::FILE* pFile, void* pBuffer, std::size_t nBufferSize);

// Reads nCount plain bytes or, with nCount 0, one record through its NUL.
// Never stores more than nDestSize bytes. A record always arrives
// NUL-terminated: one longer than the destination (or than kPackMaxRecord) is
// cut, and the rest of it is skipped. Returns the bytes stored (for a record,
// its NUL included). Status 2 and 0 without a stream or module.
std::size_t PackFileRead(PackFile* pStream, void* pDest, std::size_t nCount,
                         std::size_t nDestSize);

// The next two plain bytes as a u16; 0 when they cannot be read.
std::uint16_t PackFileReadWord(PackFile* pStream);

// Takes bytes into the block buffer and writes it as one block when it is
// full. Returns the bytes taken, 0 when a block cannot be written.
std::size_t PackBufferWrite(PackFile* pStream, const void* pData, std::size_t nLength);

// Writes the buffered bytes of a write stream as one block: its file size, or
// 0 when nothing was buffered or it failed (status 5).
std::size_t PackFileFlush(PackFile* pStream);

// Flushes and writes the end mark; 1, or 0 when any write of the stream failed.
int PackFileFinish(PackFile* pStream);

// Finishes a write stream (replacing the target of PackFileOpen when every
// block was written), releases what the stream owns and the stream. False
// when a write stream's data did not all reach its file.
bool PackFileClose(PackFile* pStream);

// One block of nLength (at most kPackMaxBlock) bytes: 0, or 5 on failure.
int PackWriteBlock(std::FILE* pFile, const void* pData, std::size_t nLength, unsigned nMode,
                   unsigned nDictSize, std::size_t* pnFileSize);

// Reads the block at the file position: the first nSkip plain bytes are
// dropped, the next ones stored up to nBufferSize, the rest counted. 0, 1 at
// the end mark, or 7, 9, 10, 11. The mode and dictionary come from the data.
int PackReadBlock(std::FILE* pFile, void* pBuffer, std::size_t nBufferSize, std::size_t nSkip,
                  std::size_t* pnStored, std::size_t* pnPlain, std::size_t* pnCompressed);

bool PackWriteEnd(std::FILE* pFile);

// Record the code in the stream (or the module); return null or 0.
PackFile* PackFileSetError(PackFile* pStream, int nCode);
int PackFileFail(PackFile* pStream, int nCode);

// The stream's last status, or the module's for a null stream.
int PackFileLastStatus(const PackFile* pStream);
