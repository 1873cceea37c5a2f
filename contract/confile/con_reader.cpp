#include "contract/confile/con_reader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "contract/confile/background_gzip.h"
#include "contract/confile/con_read_context.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_tags.h"
#include "contract/records/contract.h"
#include "contract/checks/contract_totals.h"
#include "contract/helpers/flag_word.h"

namespace {

// The decompressed bytes of an open gzip file (or of a plain file, which zlib passes
// through), decompressed ahead in large blocks on a thread of their own.
class ConInput {
 public:
  explicit ConInput(gzFile file) : m_file(file, gzclose), m_gunzip(file, kBlockSize) {}

  // Copies up to nCount bytes and returns how many there were; fewer means the end of the
  // stream or a failed read (then Status is not 0).
  std::size_t Read(void* pDestination, std::size_t nCount) {
    auto* destination = static_cast<unsigned char*>(pDestination);
    std::size_t nDone = 0;
    while (nDone < nCount && (m_nPos < m_nEnd || Fill())) {
      const std::size_t n = std::min(nCount - nDone, m_nEnd - m_nPos);
      std::memcpy(destination + nDone, Bytes() + m_nPos, n);
      m_nPos += n;
      nDone += n;
    }
    return nDone;
  }

  // Read for a record's payload, into a buffer of at least kShortPayload bytes: most payloads are
  // numbers and short texts, copied as one fixed-size block when the block holds that many bytes.
  std::size_t ReadPayload(unsigned char* pBuffer, std::size_t nCount) {
    if (nCount > kShortPayload || m_nEnd - m_nPos < kShortPayload) return Read(pBuffer, nCount);
    std::memcpy(pBuffer, Bytes() + m_nPos, kShortPayload);
    m_nPos += nCount;
    return nCount;
  }

  // The next two bytes as a little-endian u16; false when the stream had fewer, and then
  // nRead tells how many it had.
  bool ReadWord(std::uint16_t& wValue, std::size_t& nRead) {
    unsigned char bytes[2];
    const unsigned char* p = Bytes() + m_nPos;
    if (m_nEnd - m_nPos >= 2) {  // the usual case, without a round trip through memory
      m_nPos += 2;
    } else {
      nRead = Read(bytes, 2);
      if (nRead < 2) return false;
      p = bytes;
    }
    wValue = static_cast<std::uint16_t>(p[0] | p[1] << 8);
    return true;
  }

  // Reads on to the end of the stream, so that a stream cut short or damaged after the
  // last needed byte is still noticed (gzip checks its trailer only at the end).
  void Drain() {
    while (Fill()) {
    }
  }

  int Status() const { return m_nStatus; }

 private:
  static constexpr unsigned kBlockSize = 64 * 1024;
  static constexpr std::size_t kShortPayload = 16;

  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(m_block.data()); }

  bool Fill() {
    if (m_bEnded) return false;
    m_nPos = 0;
    m_nEnd = 0;
    if (m_gunzip.Next(m_block)) {
      m_nEnd = m_block.size();
      return true;
    }
    m_bEnded = true;
    m_nStatus = m_gunzip.Status();
    return false;
  }

  std::unique_ptr<gzFile_s, int (*)(gzFile)> m_file;
  BackgroundGunzip m_gunzip;  // stops before the file is closed
  std::string m_block;
  std::size_t m_nPos = 0;
  std::size_t m_nEnd = 0;
  bool m_bEnded = false;
  int m_nStatus = kConOk;
};

// A cut record: the stream's error, or corruption when the stream simply ended.
bool CutShort(const ConInput& input, ConReadContext& ctx) {
  ctx.nStatus = input.Status() != kConOk ? input.Status() : kConCorrupt;
  return false;
}

// The next record into the context; false at the end of the records or on an error.
bool ReadRecord(ConInput& input, ConReadContext& ctx) {
  if (ctx.nStatus != kConOk) return false;
  std::size_t nRead = 0;
  if (!input.ReadWord(ctx.wTag, nRead)) {
    if (nRead == 0 && input.Status() == kConOk) return false;  // the stream ends without an end record
    return CutShort(input, ctx);
  }
  if (ctx.wTag == kTagEnd) return false;
  if (!input.ReadWord(ctx.wLength, nRead)) return CutShort(input, ctx);
  if (input.ReadPayload(ctx.payload.data(), ctx.wLength) < ctx.wLength) return CutShort(input, ctx);
  // Texts end here, and a number longer than its payload never sees the bytes past it.
  ctx.payload[ctx.wLength] = 0;
  ctx.payload[ctx.wLength + 1u] = 0;
  return true;
}

// The handler of each group, by the group's high byte; null for groups the format does not use.
using HandlerIndex = std::array<ConRecordHandler, 256>;

HandlerIndex IndexHandlers() {
  HandlerIndex index{};
  for (const ConRecordHandlerRow& row : ConRecordHandlers) index[row.wGroup >> 8] = row.pfnHandle;
  return index;
}

void Dispatch(ConReadContext& ctx) {
  static const HandlerIndex kHandlers = IndexHandlers();
  const std::uint16_t wGroup = ConGroupOf(ctx.wTag);
  // Only a sub-item record can follow the key record within its sub-item's block.
  if (wGroup != ConGroupOf(kTagSubItem)) ctx.StoreSubItems();
  if (const ConRecordHandler handle = kHandlers[wGroup >> 8]) handle(ctx);
}

// What the file does not store: the row tree, completeness and the totals.
void Rebuild(CContract& contract) {
  if (CWinMeta* prime = contract.m_pWinMeta.get()) {
    prime->ResolveParents();
    prime->RecalcComplete(-1, IsFlagSet(contract.m_wFlags, kContractOnlyAmountChanges));
  }
  if (CWinMeta* second = contract.m_pWinMeta2.get()) second->RecalcComplete(-1, false);
  RecalcContract(contract);
  contract.SetModified(false);
}

int ReadRecords(ConInput& input, std::unique_ptr<CContract>& pContract) {
  char magic[sizeof kConMagic];
  const std::size_t nMagicBytes = input.Read(magic, sizeof magic);
  if (input.Status() != kConOk) return input.Status();
  if (nMagicBytes == sizeof magic && std::memcmp(magic, "This", sizeof magic) == 0) return kConTooOld;
  if (nMagicBytes < sizeof magic || std::memcmp(magic, kConMagic, sizeof magic) != 0) return kConNotConFile;

  auto contract = std::make_unique<CContract>();
  ConReadContext ctx(*contract);
  while (ReadRecord(input, ctx)) Dispatch(ctx);
  ctx.StoreSubItems();
  if (ctx.nStatus != kConOk) return ctx.nStatus;
  input.Drain();
  if (input.Status() != kConOk) return input.Status();
  Rebuild(*contract);
  pContract = std::move(contract);
  return kConOk;
}

}  // namespace

int ReadCon(std::unique_ptr<CContract>& pContract, const char* pszPath) {
  pContract.reset();
  if (pszPath == nullptr) return kConCannotOpen;
  gzFile file = gzopen(pszPath, "rb");
  if (file == nullptr) return kConCannotOpen;
  try {
    ConInput input(file);
    return ReadRecords(input, pContract);
  } catch (const std::bad_alloc&) {
    pContract.reset();
    return kConNoMemory;
  }
}
