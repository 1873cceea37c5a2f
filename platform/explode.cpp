#include "platform/explode.h"

#include <bit>
#include <cstring>
#include <memory>

#include "platform/codec_tables.h"
#include "platform/codec_work_area.h"

namespace {

constexpr std::size_t kInputSize = 2048;
constexpr std::size_t kHistory = 4096;  // the largest dictionary
constexpr std::size_t kOutputSize = kHistory + 8192;

struct ExplodeState {
  CodecReadFn pfnRead;
  CodecWriteFn pfnWrite;
  void* pParam;
  std::size_t nInPos;
  std::size_t nInEnd;
  bool bInputEnded;
  std::uint64_t qwBits;
  unsigned nBitCount;
  std::size_t nOut;       // bytes in abOut
  std::size_t nFlushed;   // bytes of abOut already written
  std::uint64_t qwTotal;  // bytes produced in all
  std::uint8_t abIn[kInputSize];
  std::uint8_t abOut[kOutputSize];
};
static_assert(FitsWorkArea<ExplodeState>());

// Tops the bit buffer up to at least nWanted bits while input lasts.
void FillBits(ExplodeState& s, unsigned nWanted) {
  while (s.nBitCount < nWanted) {
    if (s.nInPos == s.nInEnd) {
      if (s.bInputEnded) return;
      s.nInEnd = s.pfnRead(s.pParam, s.abIn, kInputSize);
      s.nInPos = 0;
      if (s.nInEnd == 0) {
        s.bInputEnded = true;
        return;
      }
    }
    s.qwBits |= static_cast<std::uint64_t>(s.abIn[s.nInPos++]) << s.nBitCount;
    s.nBitCount += 8;
  }
}

bool TakeBits(ExplodeState& s, unsigned nBits, unsigned& nValue) {
  FillBits(s, nBits);
  if (s.nBitCount < nBits) return false;
  nValue = static_cast<unsigned>(s.qwBits & ((1u << nBits) - 1));
  s.qwBits >>= nBits;
  s.nBitCount -= nBits;
  return true;
}

// A table of 2^k entries is indexed by the next k bits of the stream.
template <std::size_t N>
bool TakeSymbol(ExplodeState& s, const std::array<DecodeEntry, N>& table, unsigned& nSymbol) {
  static_assert(std::has_single_bit(N));
  // Near the end of the input fewer bits than the table's width may be left;
  // the missing high bits read as zero and only the code's own bits count.
  FillBits(s, static_cast<unsigned>(std::countr_zero(N)));
  const DecodeEntry entry = table[s.qwBits & (N - 1)];
  if (entry.nBits == 0 || entry.nBits > s.nBitCount) return false;
  nSymbol = entry.nSymbol;
  s.qwBits >>= entry.nBits;
  s.nBitCount -= entry.nBits;
  return true;
}

bool FlushOutput(ExplodeState& s) {
  if (s.nOut > s.nFlushed && !s.pfnWrite(s.pParam, s.abOut + s.nFlushed, s.nOut - s.nFlushed))
    return false;
  const std::size_t keep = s.nOut < kHistory ? s.nOut : kHistory;
  std::memmove(s.abOut, s.abOut + s.nOut - keep, keep);
  s.nOut = keep;
  s.nFlushed = keep;
  return true;
}

bool MakeRoom(ExplodeState& s) {
  return s.nOut + kMaxMatch <= kOutputSize || FlushOutput(s);
}

int Run(ExplodeState& s) {
  unsigned nMode = 0;
  unsigned nDictCode = 0;
  if (!TakeBits(s, 8, nMode) || !TakeBits(s, 8, nDictCode)) return kCodecTruncated;
  if (nMode != kCodecBinary && nMode != kCodecAscii) return kCodecBadMode;
  if (nDictCode < 4 || nDictCode > 6) return kCodecBadDictSize;

  for (;;) {
    if (!MakeRoom(s)) return kCodecWriteFailed;
    unsigned nFlag = 0;
    if (!TakeBits(s, 1, nFlag)) return kCodecTruncated;
    if (nFlag == 0) {
      unsigned nLiteral = 0;
      const bool bOk = nMode == kCodecBinary
                           ? TakeBits(s, 8, nLiteral)
                           : TakeSymbol(s, kLiteralDecode, nLiteral);
      if (!bOk) return kCodecTruncated;
      s.abOut[s.nOut++] = static_cast<std::uint8_t>(nLiteral);
      ++s.qwTotal;
      continue;
    }
    unsigned nSymbol = 0;
    unsigned nExtra = 0;
    if (!TakeSymbol(s, kLengthDecode, nSymbol) ||
        !TakeBits(s, kLengthExtra[nSymbol], nExtra))
      return kCodecTruncated;
    const unsigned nLength = kLengthBase[nSymbol] + nExtra;
    if (nLength == kEndOfStreamLength) break;

    const unsigned nLowBits = nLength == 2 ? 2 : nDictCode;
    unsigned nHigh = 0;
    unsigned nLow = 0;
    if (!TakeSymbol(s, kDistanceDecode, nHigh) ||
        !TakeBits(s, nLowBits, nLow))
      return kCodecTruncated;
    const std::size_t nDistance = ((nHigh << nLowBits) | nLow) + 1;
    if (nDistance > s.qwTotal) return kCodecBadData;
    // Byte by byte: a match may overlap the bytes it produces.
    const std::uint8_t* pFrom = s.abOut + s.nOut - nDistance;
    std::uint8_t* pTo = s.abOut + s.nOut;
    for (unsigned i = 0; i < nLength; ++i) pTo[i] = pFrom[i];
    s.nOut += nLength;
    s.qwTotal += nLength;
  }
  return FlushOutput(s) ? kCodecOk : kCodecWriteFailed;
}

}  // namespace

int Explode(CodecReadFn pfnRead, CodecWriteFn pfnWrite, void* pWorkArea, void* pParam) {
  std::unique_ptr<std::uint8_t[]> owned;
  ExplodeState* pState = PlaceInWorkArea<ExplodeState>(pWorkArea, owned);
  if (pState == nullptr) return kCodecNoMemory;
  ExplodeState& s = *pState;
  s.pfnRead = pfnRead;
  s.pfnWrite = pfnWrite;
  s.pParam = pParam;
  s.nInPos = s.nInEnd = 0;
  s.bInputEnded = false;
  s.qwBits = 0;
  s.nBitCount = 0;
  s.nOut = s.nFlushed = 0;
  s.qwTotal = 0;
  return Run(s);
}
