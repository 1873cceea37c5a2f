/*
 * Stores a stream of plain bytes as separately imploded blocks and reads it back, with one buffer
 * per stream. When writing, PackBufferWrite fills the buffer, PackFileFlush passes it to
 * PackWriteBlock, and PackFileClose adds the end mark before it commits the replacement file. When
 * reading, PackFileRead takes bytes from the buffer and FillBuffer refills it through
 * PackReadBlock. Settings and the codec work area sit in one shared module state, so PackFileInit
 * must run before a stream is created or used.
 */
#include "contract/lists/pack_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "contract/helpers/file_words.h"
#include "platform/explode.h"
#include "platform/implode.h"

namespace {

// One work area serves both Implode and Explode for every stream, so two blocks must not be coded
// at the same time. ownedWorkArea is set only when PackFileInit allocated the area itself.
struct PackModule {
  bool bReady = false;
  unsigned nMode = 0;
  unsigned nDictSize = 4096;
  void* pWorkArea = nullptr;
  std::unique_ptr<std::uint8_t[]> ownedWorkArea;
  int nStatus = kPackOk;
};

PackModule& Module() {
  static PackModule module;
  return module;
}

// Reaches the callbacks as pParam. nLeft counts plain bytes when writing and compressed bytes when
// reading. PackWriteBlock and PackReadBlock initialise it by position, so the field order matters.
struct BlockSource {
  std::FILE* pFile;
  const std::uint8_t* pData;
  std::size_t nLeft;
  std::uint8_t* pStore;
  std::size_t nStoreSize;
  std::size_t nSkip;
  std::size_t nProduced;  // plain bytes in all
  std::size_t nStored;
  std::size_t nWritten;   // compressed bytes written
  bool bWriteFailed;
};

std::size_t ReadPlain(void* pParam, std::uint8_t* pBuffer, std::size_t nMax) {
  auto& b = *static_cast<BlockSource*>(pParam);
  const std::size_t n = std::min(nMax, b.nLeft);
  if (n == 0) return 0;
  std::memcpy(pBuffer, b.pData, n);
  b.pData += n;
  b.nLeft -= n;
  return n;
}

bool WriteCompressed(void* pParam, const std::uint8_t* pData, std::size_t nSize) {
  auto& b = *static_cast<BlockSource*>(pParam);
  if (std::fwrite(pData, 1, nSize, b.pFile) != nSize) {
    b.bWriteFailed = true;
    return false;
  }
  b.nWritten += nSize;
  return true;
}

// Capping the request at nLeft keeps the codec out of the closing mark and the next block, however
// much it asks for.
std::size_t ReadCompressed(void* pParam, std::uint8_t* pBuffer, std::size_t nMax) {
  auto& b = *static_cast<BlockSource*>(pParam);
  const std::size_t n = std::fread(pBuffer, 1, std::min(nMax, b.nLeft), b.pFile);
  b.nLeft -= n;
  return n;
}

// Counts every expanded byte but stores only the window asked for; returning true past it lets
// nProduced reach the size of the whole block. With nSkip 4096, nStoreSize 4096 and 200 bytes
// arriving at begin 4000, from is 4096 and to is 4200, so 104 bytes go from pData + 96 to the
// start of pStore.
bool StorePlain(void* pParam, const std::uint8_t* pData, std::size_t nSize) {
  auto& b = *static_cast<BlockSource*>(pParam);
  const std::size_t begin = b.nProduced;
  b.nProduced += nSize;
  // The part of [begin, begin + nSize) that falls in [nSkip, nSkip + nStoreSize).
  const std::size_t from = std::max(begin, b.nSkip);
  const std::size_t to = std::min(b.nProduced, b.nSkip + b.nStoreSize);
  if (from < to) {
    std::memcpy(b.pStore + (from - b.nSkip), pData + (from - begin), to - from);
    b.nStored += to - from;
  }
  return true;
}

PackFile* NewStream(std::FILE* pFile, void* pBuffer, std::size_t nBufferSize) {
  PackModule& module = Module();
  if (!module.bReady) return PackFileSetError(nullptr, kPackNotReady);
  if (pBuffer == nullptr && nBufferSize == 0) return PackFileSetError(nullptr, kPackNoMemory);
  PackFileHandle stream(new (std::nothrow) PackFile);
  if (stream == nullptr) return PackFileSetError(nullptr, kPackNoMemory);
  if (pBuffer == nullptr) {
    stream->m_ownedBuffer.reset(new (std::nothrow) std::uint8_t[nBufferSize]);
    if (stream->m_ownedBuffer == nullptr) return PackFileSetError(nullptr, kPackNoMemory);
    pBuffer = stream->m_ownedBuffer.get();
  }
  stream->m_pFile = pFile;
  stream->m_lBlockOffset = std::ftell(pFile);
  stream->m_pBuffer = static_cast<std::uint8_t*>(pBuffer);
  stream->m_nBufferSize = nBufferSize;
  stream->m_nMode = module.nMode;
  stream->m_nDictSize = module.nDictSize;
  return stream.release();
}

bool IsReady(PackFile* pStream) {
  if (Module().bReady && pStream != nullptr) return true;
  PackFileSetError(pStream, kPackNotReady);
  return false;
}

// Refills the buffer of a read stream from the next block, or from the next
// part of a block larger than the buffer.
void FillBuffer(PackFile& s) {
  s.m_nFill = 0;
  s.m_nReadPos = 0;
  if (s.m_bEnd) return;
  // Each part of a large block is got by expanding the block again from its start, so the file
  // goes back to the offset noted at the first part.
  if (s.m_nBlockTaken > 0)
    std::fseek(s.m_pFile, s.m_lBlockOffset, SEEK_SET);
  else
    s.m_lBlockOffset = std::ftell(s.m_pFile);
  std::size_t stored = 0;
  std::size_t plain = 0;
  std::size_t compressed = 0;
  const int status =
      PackReadBlock(s.m_pFile, s.m_pBuffer, s.m_nBufferSize, s.m_nBlockTaken, &stored, &plain,
                    &compressed);
  if (status != kPackOk) {
    // A damaged block ends the data like the end mark, but its code stays
    // in the stream so that a reader can tell a cut list from a whole one.
    s.m_bEnd = true;
    PackFileSetError(&s, status);
    return;
  }
  s.m_nFill = stored;
  // With a 4096-byte buffer, a block of 10000 plain bytes is delivered as 4096, 4096 and 1808; the
  // third part completes the 10000, and the 0 makes the next fill start a new block.
  s.m_nBlockTaken = s.m_nBlockTaken + stored >= plain ? 0 : s.m_nBlockTaken + stored;
}

// Skips the rest of a record that did not fit.
void SkipRecord(PackFile& s) {
  for (;;) {
    if (s.m_nReadPos == s.m_nFill) {
      FillBuffer(s);
      if (s.m_nFill == 0) {
        if (s.m_bEnd) return;
        continue;
      }
    }
    if (s.m_pBuffer[s.m_nReadPos++] == '\0') return;
  }
}

}  // namespace

const char* PackFileStatusText(int nCode) {
  switch (nCode) {
    case kPackOk: return "no error";
    case kPackEndOfData: return "end of data reached";
    case kPackNotReady: return "module not initialised or no stream given";
    case kPackCannotOpen: return "the file cannot be opened";
    case kPackWriteFailed: return "a block cannot be written";
    case kPackNoMemory: return "out of memory";
    case kPackBadBlockMark: return "a block does not start with 0x1248";
    case kPackBadPlainSize: return "the expanded size differs from the block's plain length";
    case kPackBadClosingMark: return "the block's closing mark is missing";
    case kPackExpandFailed: return "the expansion failed";
    default: return "unknown error";
  }
}

int PackFileInit(void* pWorkArea, unsigned nMode, unsigned nDictSize) {
  PackModule& module = Module();
  if (!module.bReady) {
    if (pWorkArea == nullptr) {
      module.ownedWorkArea.reset(new (std::nothrow) std::uint8_t[kCodecWorkAreaSize]);
      if (!module.ownedWorkArea) return PackFileFail(nullptr, kPackNoMemory);
      pWorkArea = module.ownedWorkArea.get();
    }
    module.pWorkArea = pWorkArea;
    module.bReady = true;
  }
  if (nMode == kCodecBinary || nMode == kCodecAscii) module.nMode = nMode;
  if (nDictSize == 1024 || nDictSize == 2048 || nDictSize == 4096) module.nDictSize = nDictSize;
  return 1;
}

// Assigning a fresh state frees an owned work area and restores the default settings. Streams with
// written data must be closed before this: IsReady refuses them afterwards, so PackFileClose would
// neither flush them nor commit their file.
void PackFileTerm() { Module() = PackModule{}; }

PackFile* PackFileOpen(const char* pszPath, const char* pszMode, void* pBuffer,
                       std::size_t nBufferSize) {
  if (!Module().bReady) return PackFileSetError(nullptr, kPackNotReady);
  if (pszPath == nullptr || pszMode == nullptr) return PackFileSetError(nullptr, kPackCannotOpen);
  ReplacementFile replacement;
  FileHandle file;
  if (std::strchr(pszMode, 'w') != nullptr) {
    if (!replacement.Open(pszPath)) return PackFileSetError(nullptr, kPackCannotOpen);
  } else {
    file.reset(std::fopen(pszPath, pszMode));
    if (file == nullptr) return PackFileSetError(nullptr, kPackCannotOpen);
  }
  // The stream only borrows the FILE pointer here. Ownership moves in once NewStream has
  // succeeded, so on failure the two locals still hold the file.
  PackFile* pStream = NewStream(file != nullptr ? file.get() : replacement.File(), pBuffer, nBufferSize);
  if (pStream == nullptr) return nullptr;
  pStream->m_ownedFile = std::move(file);
  pStream->m_replacement = std::move(replacement);
  return pStream;
}

PackFile* PackFileAttach(std::FILE* pFile, void* pBuffer, std::size_t nBufferSize) {
  return NewStream(pFile, pBuffer, nBufferSize);
}

std::size_t PackFileRead(PackFile* pStream, void* pDest, std::size_t nCount,
                         std::size_t nDestSize) {
  if (!IsReady(pStream) || pDest == nullptr || nDestSize == 0) return 0;
  PackFile& s = *pStream;
  auto* pOut = static_cast<std::uint8_t*>(pDest);
  const bool bRecord = nCount == 0;
  const std::size_t limit = std::min(bRecord ? kPackMaxRecord : nCount, nDestSize);
  std::size_t stored = 0;
  bool bDelimited = false;
  while (stored < limit && !bDelimited) {
    if (s.m_nReadPos == s.m_nFill) {
      FillBuffer(s);
      if (s.m_nFill == 0) {
        // An empty buffer without m_bEnd comes from a block of no plain bytes, so the next block
        // is tried.
        if (s.m_bEnd) break;
        continue;
      }
    }
    const std::uint8_t* pFrom = s.m_pBuffer + s.m_nReadPos;
    std::size_t n = std::min(s.m_nFill - s.m_nReadPos, limit - stored);
    if (bRecord) {
      if (const void* pNul = std::memchr(pFrom, '\0', n)) {
        n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(pNul) - pFrom) + 1;
        bDelimited = true;
      }
    }
    std::memcpy(pOut + stored, pFrom, n);
    stored += n;
    s.m_nReadPos += n;
  }
  if (bRecord && !bDelimited && stored > 0) {
    // A 5000-character record read into 4096 bytes fills them all; the last byte becomes the NUL,
    // 4095 characters remain, and SkipRecord drops the rest, which would otherwise come back as
    // the next record.
    if (stored == limit) {
      pOut[stored - 1] = '\0';
      SkipRecord(s);
    } else if (stored < nDestSize) {
      pOut[stored] = '\0';  // the data ended inside a record
    }
  }
  return stored;
}

std::uint16_t PackFileReadWord(PackFile* pStream) {
  std::uint8_t bytes[2] = {0, 0};
  // A stored 0 and a failed read look alike to the caller; PackFileLastStatus tells them apart.
  // The low byte comes first: 0x34, 0x12 gives 0x1234.
  if (PackFileRead(pStream, bytes, 2, 2) != 2) return 0;
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Takes at most what fits into the current block, so callers must offer the remainder again. With
// a capacity of 4096 and 4000 bytes buffered, a 200-byte write takes 96, writes the block and
// returns 96.
std::size_t PackBufferWrite(PackFile* pStream, const void* pData, std::size_t nLength) {
  if (!IsReady(pStream)) return 0;
  PackFile& s = *pStream;
  s.m_bWrite = true;
  const std::size_t capacity = std::min(s.m_nBufferSize, kPackMaxBlock);
  const std::size_t n = std::min(nLength, capacity - s.m_nFill);
  std::memcpy(s.m_pBuffer + s.m_nFill, pData, n);
  s.m_nFill += n;
  if (s.m_nFill == capacity && PackFileFlush(pStream) == 0) return 0;
  return n;
}

std::size_t PackFileFlush(PackFile* pStream) {
  if (!IsReady(pStream)) return 0;
  PackFile& s = *pStream;
  if (!s.m_bWrite || s.m_nFill == 0) return 0;
  std::size_t fileSize = 0;
  const int status =
      PackWriteBlock(s.m_pFile, s.m_pBuffer, s.m_nFill, s.m_nMode, s.m_nDictSize, &fileSize);
  // The buffer is emptied even when the block failed. Those bytes are lost, and m_bWriteFailed
  // makes PackFileFinish report it even if later blocks succeed.
  s.m_nFill = 0;
  if (status != kPackOk) {
    s.m_bWriteFailed = true;
    return static_cast<std::size_t>(PackFileFail(pStream, kPackWriteFailed));
  }
  return fileSize;
}

int PackFileFinish(PackFile* pStream) {
  if (!IsReady(pStream)) return 0;
  // The result is not used because 0 also means an empty buffer; m_bWriteFailed holds a failure of
  // this flush or an earlier one.
  PackFileFlush(pStream);
  if (!PackWriteEnd(pStream->m_pFile)) {
    pStream->m_bWriteFailed = true;
    PackFileSetError(pStream, kPackWriteFailed);
  }
  return pStream->m_bWriteFailed ? 0 : 1;
}

bool PackFileClose(PackFile* pStream) {
  if (pStream == nullptr) return PackFileFail(nullptr, kPackNotReady) != 0;
  // Takes over the stream and deletes it on return, so a caller holding a PackFileHandle must pass
  // release().
  const PackFileHandle stream(pStream);
  bool ok = !stream->m_bWrite || PackFileFinish(pStream) == 1;
  // A write that failed is discarded with the stream.
  if (ok && stream->m_replacement.File() != nullptr) ok = stream->m_replacement.Commit();
  if (stream->m_ownedFile != nullptr) ok = std::fclose(stream->m_ownedFile.release()) == 0 && ok;
  return ok;
}

int PackWriteBlock(std::FILE* pFile, const void* pData, std::size_t nLength, unsigned nMode,
                   unsigned nDictSize, std::size_t* pnFileSize) {
  if (pnFileSize != nullptr) *pnFileSize = 0;
  if (pFile == nullptr || nLength > kPackMaxBlock) return kPackWriteFailed;
  if (!FileWriteWord(pFile, kPackBlockMark)) return kPackWriteFailed;
  const long sizeAt = std::ftell(pFile);
  // The second mark only holds the place of the compressed size, which is known after imploding
  // and written over it below. For a block at offset 0 with 100 compressed bytes, sizeAt is 2, the
  // data starts at 6, the closing mark is at 106 and endAt is 108.
  if (sizeAt < 0 || !FileWriteWord(pFile, kPackBlockMark) ||
      !FileWriteWord(pFile, static_cast<std::uint16_t>(nLength)))
    return kPackWriteFailed;
  BlockSource b{pFile, static_cast<const std::uint8_t*>(pData), nLength, nullptr, 0, 0, 0, 0, 0,
                false};
  // PackFileInit must have run, as the module's work area is used without a check. More than 65535
  // compressed bytes fail the block because the size field has 16 bits.
  if (Implode(ReadPlain, WriteCompressed, Module().pWorkArea, &b, nMode, nDictSize) != kCodecOk ||
      b.nWritten > kPackMaxBlock || !FileWriteWord(pFile, kPackBlockMark))
    return kPackWriteFailed;
  const long endAt = std::ftell(pFile);
  if (std::fseek(pFile, sizeAt, SEEK_SET) != 0 ||
      !FileWriteWord(pFile, static_cast<std::uint16_t>(b.nWritten)) ||
      std::fseek(pFile, endAt, SEEK_SET) != 0)
    return kPackWriteFailed;
  if (pnFileSize != nullptr) *pnFileSize = b.nWritten + 8;
  return kPackOk;
}

int PackReadBlock(std::FILE* pFile, void* pBuffer, std::size_t nBufferSize, std::size_t nSkip,
                  std::size_t* pnStored, std::size_t* pnPlain, std::size_t* pnCompressed) {
  *pnStored = *pnPlain = *pnCompressed = 0;
  std::uint16_t mark = 0;
  const bool bHaveMark = FileReadWord(pFile, mark);
  if (bHaveMark && mark == kPackEndMark) return kPackEndOfData;
  // A file that stops without its end mark is reported as a bad block mark, not as the end of
  // data.
  if (!bHaveMark || mark != kPackBlockMark) return kPackBadBlockMark;
  std::uint16_t compressed = 0;
  std::uint16_t plain = 0;
  if (!FileReadWord(pFile, compressed) || !FileReadWord(pFile, plain)) return kPackExpandFailed;
  const long dataAt = std::ftell(pFile);
  BlockSource b{pFile, nullptr, compressed, static_cast<std::uint8_t*>(pBuffer), nBufferSize,
                nSkip, 0, 0, 0, false};
  if (dataAt < 0 ||
      Explode(ReadCompressed, StorePlain, Module().pWorkArea, &b) != kCodecOk)
    return kPackExpandFailed;
  // The count covers the whole block, skipped bytes included. On failure the output sizes stay 0,
  // so FillBuffer delivers nothing.
  if (b.nProduced != plain) return kPackBadPlainSize;
  // The closing mark follows all c bytes, also where the stream ended early.
  if (std::fseek(pFile, dataAt + compressed, SEEK_SET) != 0 || !FileReadWord(pFile, mark) ||
      mark != kPackBlockMark)
    return kPackBadClosingMark;
  *pnStored = b.nStored;
  *pnPlain = plain;
  *pnCompressed = compressed;
  return kPackOk;
}

bool PackWriteEnd(std::FILE* pFile) { return FileWriteWord(pFile, kPackEndMark); }

// Success is not recorded here by the stream functions, so an error code stays until another
// replaces it.
PackFile* PackFileSetError(PackFile* pStream, int nCode) {
  (pStream != nullptr ? pStream->m_nStatus : Module().nStatus) = nCode;
  return nullptr;
}

int PackFileFail(PackFile* pStream, int nCode) {
  PackFileSetError(pStream, nCode);
  return 0;
}

int PackFileLastStatus(const PackFile* pStream) {
  return pStream != nullptr ? pStream->m_nStatus : Module().nStatus;
}
