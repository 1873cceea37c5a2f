#include "platform/implode.h"

#include <bit>
#include <cstring>
#include <memory>

#include "platform/codec_tables.h"
#include "platform/codec_work_area.h"

namespace {

constexpr std::size_t kWindowSize = 8192;  // a dictionary, the lookahead and room to fill
constexpr unsigned kHash3Bits = 11;
// As many 2-byte hashes as 3-byte ones: a length-2 match is found only through
// the last position of its hash, so fewer would lose some on random bytes.
constexpr unsigned kHash2Bits = 11;
constexpr std::size_t kOutputSize = 256;
constexpr std::uint16_t kNil = 0xFFFF;
constexpr unsigned kMaxChain = 128;   // candidates tried per position
constexpr unsigned kNiceLength = 128; // long enough to stop searching
constexpr unsigned kLazyLength = 16;  // shorter matches are checked against the next position
// Once the current match is this long, the next position's search tries only
// a quarter of the candidates: a longer match there rarely pays for the search.
constexpr unsigned kGoodLength = 8;
constexpr unsigned kGoodChain = kMaxChain / 4;
constexpr std::size_t kMaxShortDistance = 256;  // length-2 matches carry only 8 distance bits

struct Match {
  unsigned nLength = 0;
  std::size_t nDistance = 0;
};

struct ImplodeState {
  CodecReadFn pfnRead;
  CodecWriteFn pfnWrite;
  void* pParam;
  unsigned nMode;
  unsigned nDictSize;
  unsigned nDictCode;
  std::size_t nPos;  // next byte to code, in abWindow
  std::size_t nEnd;  // bytes in abWindow
  bool bInputEnded;
  bool bWriteFailed;
  std::uint64_t qwBits;
  unsigned nBitCount;
  std::size_t nOut;
  std::uint8_t abWindow[kWindowSize];
  std::uint16_t awPrev[kWindowSize];  // earlier position of the same 3-byte hash
  std::uint16_t awHead3[1u << kHash3Bits];
  std::uint16_t awHead2[1u << kHash2Bits];  // last position of a 2-byte hash
  std::uint8_t abOut[kOutputSize];
};
static_assert(FitsWorkArea<ImplodeState>());
static_assert(kWindowSize <= kNil - kWindowSize);  // for Shifted

unsigned Hash3(const std::uint8_t* p) {
  const std::uint32_t key = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  return (key * 2654435761u) >> (32 - kHash3Bits);
}

unsigned Hash2(const std::uint8_t* p) {
  const std::uint32_t key = (std::uint32_t{p[0]} << 8) | p[1];
  return (key * 2654435761u) >> (32 - kHash2Bits);
}

void WriteOutput(ImplodeState& s) {
  if (s.nOut != 0 && !s.bWriteFailed && !s.pfnWrite(s.pParam, s.abOut, s.nOut))
    s.bWriteFailed = true;
  s.nOut = 0;
}

void PutBits(ImplodeState& s, unsigned nValue, unsigned nBits) {
  s.qwBits |= static_cast<std::uint64_t>(nValue) << s.nBitCount;
  s.nBitCount += nBits;
  while (s.nBitCount >= 8) {
    s.abOut[s.nOut++] = static_cast<std::uint8_t>(s.qwBits);
    s.qwBits >>= 8;
    s.nBitCount -= 8;
    if (s.nOut == kOutputSize) WriteOutput(s);
  }
}

void PutCode(ImplodeState& s, const StreamCode& code) { PutBits(s, code.wBits, code.nBits); }

unsigned LiteralCost(const ImplodeState& s, std::uint8_t byte) {
  return 1 + (s.nMode == kCodecBinary ? 8 : kLiteralBits[byte]);
}

unsigned LowDistanceBits(const ImplodeState& s, unsigned nLength) {
  return nLength == 2 ? 2 : s.nDictCode;
}

unsigned MatchCost(const ImplodeState& s, const Match& m) {
  const unsigned symbol = kLengthSymbolOf[m.nLength];
  const unsigned low = LowDistanceBits(s, m.nLength);
  return 1 + kLengthBits[symbol] + kLengthExtra[symbol] +
         kDistanceBits[(m.nDistance - 1) >> low] + low;
}

// A match of 7 or more bytes always beats its literals (30 bits at most
// against at least 5 bits a literal).
bool IsWorthIt(const ImplodeState& s, const Match& m) {
  if (m.nLength < kMinMatch) return false;
  if (m.nLength >= 7) return true;
  unsigned literals = 0;
  for (unsigned i = 0; i < m.nLength; ++i) literals += LiteralCost(s, s.abWindow[s.nPos + i]);
  return MatchCost(s, m) < literals;
}

// Whether a literal and then the next position's match cost fewer bits than the match here, by the
// tables' code lengths rather than by the lengths of the matches. The two cover different spans:
// the bytes that the next match reaches beyond the end of this one are priced at this one's bits
// per byte.
bool PrefersLiteralFirst(const ImplodeState& s, const Match& here, const Match& next) {
  if (next.nLength < kMinMatch || next.nLength + 1 <= here.nLength) return false;
  const unsigned hereCost = MatchCost(s, here);
  const unsigned literalFirst = (LiteralCost(s, s.abWindow[s.nPos]) + MatchCost(s, next)) * here.nLength;
  const unsigned matchFirst = hereCost * here.nLength + (next.nLength + 1 - here.nLength) * hereCost;
  return literalFirst < matchFirst;
}

void PutLiteral(ImplodeState& s, std::uint8_t byte) {
  if (s.nMode == kCodecBinary) {
    PutBits(s, static_cast<unsigned>(byte) << 1, 9);
  } else {
    PutBits(s, 0, 1);
    PutCode(s, kLiteralCodes[byte]);
  }
}

void PutLength(ImplodeState& s, unsigned nLength) {
  const unsigned symbol = kLengthSymbolOf[nLength];
  PutBits(s, 1, 1);
  PutCode(s, kLengthCodes[symbol]);
  PutBits(s, nLength - kLengthBase[symbol], kLengthExtra[symbol]);
}

void PutMatch(ImplodeState& s, const Match& m) {
  PutLength(s, m.nLength);
  const unsigned low = LowDistanceBits(s, m.nLength);
  const auto distance = static_cast<unsigned>(m.nDistance - 1);
  PutCode(s, kDistanceCodes[distance >> low]);
  PutBits(s, distance & ((1u << low) - 1), low);
}

void FillWindow(ImplodeState& s) {
  while (!s.bInputEnded && s.nEnd < kWindowSize) {
    const std::size_t room = kWindowSize - s.nEnd;
    std::size_t got = s.pfnRead(s.pParam, s.abWindow + s.nEnd, room);
    if (got == 0) s.bInputEnded = true;
    s.nEnd += got < room ? got : room;
  }
}

// Positions before nBy, and kNil, wrap to kWindowSize or more: a form the
// compiler turns into vector instructions.
std::uint16_t Shifted(std::uint16_t wPos, std::size_t nBy) {
  const auto shifted = static_cast<std::uint16_t>(wPos - nBy);
  return shifted < kWindowSize ? shifted : kNil;
}

// Drops all but one dictionary of history so that more input fits.
void SlideWindow(ImplodeState& s) {
  const std::size_t by = s.nPos - s.nDictSize;
  std::memmove(s.abWindow, s.abWindow + by, s.nEnd - by);
  for (std::size_t i = 0; i + by < s.nEnd; ++i) s.awPrev[i] = Shifted(s.awPrev[i + by], by);
  for (std::uint16_t& head : s.awHead3) head = Shifted(head, by);
  for (std::uint16_t& head : s.awHead2) head = Shifted(head, by);
  s.nPos -= by;
  s.nEnd -= by;
}

void Insert(ImplodeState& s, std::size_t nAt) {
  if (nAt + 2 > s.nEnd) return;
  const std::uint8_t* p = s.abWindow + nAt;
  s.awHead2[Hash2(p)] = static_cast<std::uint16_t>(nAt);
  if (nAt + 3 > s.nEnd) return;
  std::uint16_t& head = s.awHead3[Hash3(p)];
  s.awPrev[nAt] = head;
  head = static_cast<std::uint16_t>(nAt);
}

// Inlined into the chain walk, where most of the time goes.
[[gnu::always_inline]] inline unsigned MatchLength(const ImplodeState& s, std::size_t nFrom,
                                                   std::size_t nAt, unsigned nLimit) {
  const std::uint8_t* a = s.abWindow + nFrom;
  const std::uint8_t* b = s.abWindow + nAt;
  unsigned length = 0;
  while (length + 8 <= nLimit) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little)
        return length + static_cast<unsigned>(std::countr_zero(x ^ y)) / 8;
      break;
    }
    length += 8;
  }
  while (length < nLimit && a[length] == b[length]) ++length;
  return length;
}

// First position of the run of the byte at nAt that contains it, no earlier than nFloor.
std::size_t RunStart(const ImplodeState& s, std::size_t nAt, std::size_t nFloor) {
  const std::uint8_t byte = s.abWindow[nAt];
  const std::uint64_t eight = 0x0101010101010101u * byte;
  while (nAt >= nFloor + 8) {
    std::uint64_t before = 0;
    std::memcpy(&before, s.abWindow + nAt - 8, 8);
    if (before != eight) {
      if constexpr (std::endian::native == std::endian::little)
        return nAt - static_cast<unsigned>(std::countl_zero(before ^ eight)) / 8;
      break;
    }
    nAt -= 8;
  }
  while (nAt > nFloor && s.abWindow[nAt - 1] == byte) --nAt;
  return nAt;
}

// The longest match at nAt of at most nLimit bytes, the nearest of equal
// length. Inside a run of one byte value the chain holds every position of
// each earlier run: only the one position of a run that lines up with the end
// of ours is tried, and the rest of that run is stepped over.
Match FindMatch(const ImplodeState& s, std::size_t nAt, unsigned nChain = kMaxChain) {
  Match best;
  const std::size_t left = s.nEnd - nAt;
  const auto nLimit = static_cast<unsigned>(left < kMaxMatch ? left : kMaxMatch);
  const std::size_t floor = nAt > s.nDictSize ? nAt - s.nDictSize : 0;
  const std::uint8_t* p = s.abWindow + nAt;
  if (nLimit >= 3) {
    const unsigned run = 1 + MatchLength(s, nAt, nAt + 1, nLimit - 1);
    unsigned longest = 2;
    std::uint16_t candidate = s.awHead3[Hash3(p)];
    for (unsigned chain = nChain; candidate != kNil && chain != 0; --chain) {
      if (candidate < floor) break;
      std::size_t from = candidate;
      unsigned length = 0;
      const unsigned own = run >= 3 ? MatchLength(s, from, nAt, run) : 0;
      if (own >= 3) {
        // The run around the candidate ends at from + own; its position that
        // many bytes before the end of that run as ours has is the best of it.
        const std::size_t start = RunStart(s, from, floor);
        if (own < run) from = from + own >= start + run ? from + own - run : start;
        length = MatchLength(s, from, nAt, nLimit);
        candidate = s.awPrev[start];
      } else {
        if (s.abWindow[from + longest] == p[longest]) length = MatchLength(s, from, nAt, nLimit);
        candidate = s.awPrev[from];
      }
      if (length > longest) {
        best = {length, nAt - from};
        longest = length;
        if (length >= kNiceLength || length == nLimit) break;
      }
    }
  }
  if (best.nLength == 0 && nLimit >= 2) {
    const std::uint16_t candidate = s.awHead2[Hash2(p)];
    if (candidate != kNil && candidate < nAt && nAt - candidate <= kMaxShortDistance &&
        s.abWindow[candidate] == p[0] && s.abWindow[candidate + 1] == p[1])
      best = {2, nAt - candidate};
  }
  return best;
}

void Compress(ImplodeState& s) {
  Match pending;
  bool bHavePending = false;
  FillWindow(s);
  for (;;) {
    // Keep a whole longest match in view of the next position too.
    if (!s.bInputEnded && s.nEnd - s.nPos <= kMaxMatch + 1) {
      if (s.nEnd == kWindowSize) SlideWindow(s);
      FillWindow(s);
    }
    if (s.nPos == s.nEnd || s.bWriteFailed) break;
    const Match current = bHavePending ? pending : FindMatch(s, s.nPos);
    bHavePending = false;
    Insert(s, s.nPos);
    if (!IsWorthIt(s, current)) {
      PutLiteral(s, s.abWindow[s.nPos++]);
      continue;
    }
    if (current.nLength < kLazyLength) {
      const Match next =
          FindMatch(s, s.nPos + 1, current.nLength >= kGoodLength ? kGoodChain : kMaxChain);
      if (PrefersLiteralFirst(s, current, next)) {
        PutLiteral(s, s.abWindow[s.nPos++]);
        pending = next;
        bHavePending = true;
        continue;
      }
    }
    PutMatch(s, current);
    for (unsigned i = 1; i < current.nLength; ++i) Insert(s, s.nPos + i);
    s.nPos += current.nLength;
  }
  PutLength(s, kEndOfStreamLength);
  if (s.nBitCount != 0) PutBits(s, 0, 8 - s.nBitCount);
  WriteOutput(s);
}

}  // namespace

int Implode(CodecReadFn pfnRead, CodecWriteFn pfnWrite, void* pWorkArea, void* pParam,
            unsigned nMode, unsigned nDictSize) {
  if (nMode != kCodecBinary && nMode != kCodecAscii) return kCodecBadMode;
  if (DictSizeCode(nDictSize) == 0) return kCodecBadDictSize;
  std::unique_ptr<std::uint8_t[]> owned;
  ImplodeState* pState = PlaceInWorkArea<ImplodeState>(pWorkArea, owned);
  if (pState == nullptr) return kCodecNoMemory;
  ImplodeState& s = *pState;
  s.pfnRead = pfnRead;
  s.pfnWrite = pfnWrite;
  s.pParam = pParam;
  s.nMode = nMode;
  s.nDictSize = nDictSize;
  s.nDictCode = DictSizeCode(nDictSize);
  s.nPos = s.nEnd = 0;
  s.bInputEnded = s.bWriteFailed = false;
  s.qwBits = 0;
  s.nBitCount = 0;
  s.nOut = 0;
  std::memset(s.awHead3, 0xFF, sizeof s.awHead3);
  std::memset(s.awHead2, 0xFF, sizeof s.awHead2);
  s.abOut[s.nOut++] = static_cast<std::uint8_t>(nMode);
  s.abOut[s.nOut++] = static_cast<std::uint8_t>(s.nDictCode);
  Compress(s);
  return s.bWriteFailed ? kCodecWriteFailed : kCodecOk;
}
