#include "platform/explode.h"

#include <bit>
#include <cstring>
#include <memory>

#include "platform/codec_tables.h"
#include "platform/codec_work_area.h"

namespace {

constexpr std::size_t kInputSize = 2048;
constexpr std::size_t kHistory = 4096;  // the largest dictionary
constexpr std::size_t kOutputSize = 32768;
// A match copy may write this many bytes past its end (it copies 8 at a time).
constexpr std::size_t kCopySlack = 8;
// A refilled bit buffer holds at least 56 bits, more than one token needs
// (1 + 7 + 8 length bits and 8 + 6 distance bits).
constexpr std::size_t kRefillBytes = 8;

struct ExplodeState {
  CodecReadFn pfnRead;
  CodecWriteFn pfnWrite;
  void* pParam;
  std::size_t nInPos;
  std::size_t nInEnd;
  bool bInputEnded;
  unsigned nMode;
  unsigned nDictCode;
  std::uint64_t qwBits;
  unsigned nBitCount;
  std::size_t nOut;      // bytes in abOut, all of them output (so the reach of a match)
  std::size_t nFlushed;  // bytes of abOut already written
  std::uint8_t abIn[kInputSize];
  std::uint8_t abOut[kOutputSize];
};
static_assert(FitsWorkArea<ExplodeState>());

enum Step { kStepMore = -1, kStepEnd = -2 };  // else a CodecStatus

std::size_t ReadSome(ExplodeState& s, std::size_t nAt) {
  const std::size_t room = kInputSize - nAt;
  const std::size_t got = s.pfnRead(s.pParam, s.abIn + nAt, room);
  if (got == 0) s.bInputEnded = true;
  return got < room ? got : room;
}

// Keeps at least kRefillBytes unread input bytes buffered while input lasts.
bool HaveRefillBytes(ExplodeState& s) {
  if (s.nInEnd - s.nInPos >= kRefillBytes) return true;
  if (s.bInputEnded) return false;
  std::memmove(s.abIn, s.abIn + s.nInPos, s.nInEnd - s.nInPos);
  s.nInEnd -= s.nInPos;
  s.nInPos = 0;
  while (s.nInEnd < kRefillBytes && !s.bInputEnded) s.nInEnd += ReadSome(s, s.nInEnd);
  return s.nInEnd >= kRefillBytes;
}

// Tops the bit buffer up to 56 bits or more from kRefillBytes buffered bytes.
// The bits above the count are the next input bits, so loading them again is
// harmless.
void RefillBits(ExplodeState& s) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < kRefillBytes; ++i)
    word |= std::uint64_t{s.abIn[s.nInPos + i]} << (8 * i);
  s.qwBits |= word << s.nBitCount;
  s.nInPos += (63 - s.nBitCount) >> 3;
  s.nBitCount |= 56;
}

void DropBits(ExplodeState& s, unsigned nBits) {
  s.qwBits >>= nBits;
  s.nBitCount -= nBits;
}

unsigned PeekBits(const ExplodeState& s, unsigned nBits) {
  return static_cast<unsigned>(s.qwBits & ((std::uint64_t{1} << nBits) - 1));
}

// Tops the bit buffer up to at least nWanted bits while input lasts, a byte
// at a time, for the last bytes of the input.
void FillBits(ExplodeState& s, unsigned nWanted) {
  while (s.nBitCount < nWanted) {
    if (s.nInPos == s.nInEnd) {
      if (s.bInputEnded) return;
      s.nInPos = 0;
      s.nInEnd = ReadSome(s, 0);
      if (s.nInEnd == 0) return;
    }
    s.qwBits &= (std::uint64_t{1} << s.nBitCount) - 1;
    s.qwBits |= static_cast<std::uint64_t>(s.abIn[s.nInPos++]) << s.nBitCount;
    s.nBitCount += 8;
  }
}

bool TakeBits(ExplodeState& s, unsigned nBits, unsigned& nValue) {
  FillBits(s, nBits);
  if (s.nBitCount < nBits) return false;
  nValue = PeekBits(s, nBits);
  DropBits(s, nBits);
  return true;
}

// A table of 2^k entries is indexed by the next k bits of the stream.
template <std::size_t N>
bool TakeSymbol(ExplodeState& s, const std::array<DecodeEntry, N>& table, unsigned& nSymbol) {
  static_assert(std::has_single_bit(N));
  // Near the end of the input fewer bits than the table's width may be left;
  // the missing high bits read as zero and only the code's own bits count.
  FillBits(s, static_cast<unsigned>(std::countr_zero(N)));
  const DecodeEntry entry = table[s.qwBits & (N - 1) & ((std::uint64_t{1} << s.nBitCount) - 1)];
  if (entry.nBits == 0 || entry.nBits > s.nBitCount) return false;
  nSymbol = entry.nSymbol;
  DropBits(s, entry.nBits);
  return true;
}

template <std::size_t N>
unsigned DecodeSymbol(ExplodeState& s, const std::array<DecodeEntry, N>& table) {
  const DecodeEntry entry = table[s.qwBits & (N - 1)];
  DropBits(s, entry.nBits);
  return entry.nSymbol;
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

// Room for the longest match and its copy's overrun.
bool MakeRoom(ExplodeState& s) {
  return s.nOut + kMaxMatch + kCopySlack <= kOutputSize || FlushOutput(s);
}

void PutLiteral(ExplodeState& s, unsigned nLiteral) {
  s.abOut[s.nOut++] = static_cast<std::uint8_t>(nLiteral);
}

// Copies nLength bytes from nDistance back; a match may overlap the bytes it
// produces, so short distances repeat their pattern.
int CopyMatch(ExplodeState& s, unsigned nLength, std::size_t nDistance) {
  if (nDistance > s.nOut) return kCodecBadData;
  std::uint8_t* pTo = s.abOut + s.nOut;
  const std::uint8_t* pFrom = pTo - nDistance;
  if (nDistance >= 8) {
    for (unsigned i = 0; i < nLength; i += 8) std::memcpy(pTo + i, pFrom + i, 8);
  } else if (nDistance == 1) {
    std::memset(pTo, *pFrom, nLength);
  } else {
    for (unsigned i = 0; i < nLength; ++i) pTo[i] = pFrom[i];
  }
  s.nOut += nLength;
  return kStepMore;
}

// One token from a bit buffer that RefillBits has just topped up.
int DecodeFast(ExplodeState& s) {
  const bool bMatch = (s.qwBits & 1) != 0;
  DropBits(s, 1);
  if (!bMatch) {
    if (s.nMode == kCodecBinary) {
      PutLiteral(s, PeekBits(s, 8));
      DropBits(s, 8);
    } else {
      PutLiteral(s, DecodeSymbol(s, kLiteralDecode));
    }
    return kStepMore;
  }
  const unsigned nSymbol = DecodeSymbol(s, kLengthDecode);
  const unsigned nLength = kLengthBase[nSymbol] + PeekBits(s, kLengthExtra[nSymbol]);
  DropBits(s, kLengthExtra[nSymbol]);
  if (nLength == kEndOfStreamLength) return kStepEnd;
  const unsigned nLowBits = nLength == 2 ? 2 : s.nDictCode;
  const unsigned nHigh = DecodeSymbol(s, kDistanceDecode);
  const unsigned nLow = PeekBits(s, nLowBits);
  DropBits(s, nLowBits);
  return CopyMatch(s, nLength, ((nHigh << nLowBits) | nLow) + 1);
}

// One token with every read checked, for the end of the input.
int DecodeChecked(ExplodeState& s) {
  unsigned nFlag = 0;
  if (!TakeBits(s, 1, nFlag)) return kCodecTruncated;
  if (nFlag == 0) {
    unsigned nLiteral = 0;
    const bool bOk = s.nMode == kCodecBinary ? TakeBits(s, 8, nLiteral)
                                             : TakeSymbol(s, kLiteralDecode, nLiteral);
    if (!bOk) return kCodecTruncated;
    PutLiteral(s, nLiteral);
    return kStepMore;
  }
  unsigned nSymbol = 0;
  unsigned nExtra = 0;
  if (!TakeSymbol(s, kLengthDecode, nSymbol) || !TakeBits(s, kLengthExtra[nSymbol], nExtra))
    return kCodecTruncated;
  const unsigned nLength = kLengthBase[nSymbol] + nExtra;
  if (nLength == kEndOfStreamLength) return kStepEnd;
  const unsigned nLowBits = nLength == 2 ? 2 : s.nDictCode;
  unsigned nHigh = 0;
  unsigned nLow = 0;
  if (!TakeSymbol(s, kDistanceDecode, nHigh) || !TakeBits(s, nLowBits, nLow))
    return kCodecTruncated;
  return CopyMatch(s, nLength, ((nHigh << nLowBits) | nLow) + 1);
}

int Run(ExplodeState& s) {
  if (!TakeBits(s, 8, s.nMode) || !TakeBits(s, 8, s.nDictCode)) return kCodecTruncated;
  if (s.nMode != kCodecBinary && s.nMode != kCodecAscii) return kCodecBadMode;
  if (s.nDictCode < 4 || s.nDictCode > 6) return kCodecBadDictSize;
  for (;;) {
    if (!MakeRoom(s)) return kCodecWriteFailed;
    int step = kStepMore;
    if (HaveRefillBytes(s)) {
      RefillBits(s);
      step = DecodeFast(s);
    } else {
      step = DecodeChecked(s);
    }
    if (step == kStepEnd) break;
    if (step != kStepMore) return step;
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
  s.nMode = s.nDictCode = 0;
  s.qwBits = 0;
  s.nBitCount = 0;
  s.nOut = s.nFlushed = 0;
  return Run(s);
}
