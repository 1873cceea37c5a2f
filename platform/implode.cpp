#include "platform/implode.h"

#include <bit>
#include <cstring>
#include <memory>

#include "platform/codec_tables.h"
#include "platform/codec_work_area.h"

namespace {

constexpr std::size_t kMaxDict = 4096;
// Positions parsed together; their costs must fit 16 bits (14 bits a literal at most).
constexpr std::size_t kParseSpan = 1536;
constexpr std::size_t kWindowSize = kMaxDict + 2048;  // a dictionary and a parse span ahead
constexpr unsigned kHash3Bits = 11;
constexpr unsigned kHash2Bits = 10;
constexpr std::size_t kOutputSize = 256;
constexpr std::uint16_t kNil = 0xFFFF;
constexpr std::uint16_t kNoCost = 0xFFFF;
constexpr unsigned kMaxChain = 32;    // candidates tried per position
constexpr unsigned kNiceLength = 48;  // long enough to take without parsing inside it
constexpr std::size_t kMaxShortDistance = 256;  // length-2 matches carry only 8 distance bits

static_assert(kWindowSize - kMaxDict >= kParseSpan && kWindowSize < kNil);
static_assert(kParseSpan * 14 < kNoCost);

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
  // The parse of the span from nPos: the cheapest bit cost of reaching each
  // offset, and the step (length 1 for a literal, and distance) taken to it;
  // after the parse, the step taken from each offset of the chosen path.
  std::uint16_t awCost[kParseSpan + 1];
  std::uint16_t awLength[kParseSpan + 1];
  std::uint16_t awDistance[kParseSpan + 1];
};
static_assert(FitsWorkArea<ImplodeState>());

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

unsigned MatchCost(const ImplodeState& s, unsigned nLength, std::size_t nDistance) {
  const unsigned symbol = kLengthSymbolOf[nLength];
  const unsigned low = LowDistanceBits(s, nLength);
  return 1 + kLengthBits[symbol] + kLengthExtra[symbol] + kDistanceBits[(nDistance - 1) >> low] +
         low;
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

void PutMatch(ImplodeState& s, unsigned nLength, std::size_t nDistance) {
  PutLength(s, nLength);
  const unsigned low = LowDistanceBits(s, nLength);
  const auto distance = static_cast<unsigned>(nDistance - 1);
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

std::uint16_t Shifted(std::uint16_t wPos, std::size_t nBy) {
  return wPos == kNil || wPos < nBy ? kNil : static_cast<std::uint16_t>(wPos - nBy);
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

// Keeps a whole parse span in view while input lasts.
void KeepSpanInView(ImplodeState& s) {
  if (s.bInputEnded || s.nEnd - s.nPos >= kParseSpan) return;
  if (s.nPos > s.nDictSize) SlideWindow(s);
  FillWindow(s);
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

// Undoes the latest Insert of nAt's 3-byte hash so that nAt can be parsed again
// (the 2-byte table keeps it, so a search there skips positions not before it).
void Remove(ImplodeState& s, std::size_t nAt) {
  if (nAt + 3 <= s.nEnd) s.awHead3[Hash3(s.abWindow + nAt)] = s.awPrev[nAt];
}

unsigned MatchLength(const ImplodeState& s, std::size_t nFrom, std::size_t nAt, unsigned nLimit) {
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
  while (nAt > nFloor && s.abWindow[nAt - 1] == byte) --nAt;
  return nAt;
}

// Calls onMatch(length, distance) for each match at nAt longer than all the
// nearer ones, up to nLimit bytes; returns the longest length. Inside a run of
// one byte value the chain holds every position of each earlier run: only the
// one position of a run that lines up with the end of ours is tried, and the
// rest of that run is stepped over.
template <typename OnMatch>
unsigned FindMatches(const ImplodeState& s, std::size_t nAt, unsigned nLimit, OnMatch&& onMatch) {
  unsigned best = 1;
  const std::size_t floor = nAt > s.nDictSize ? nAt - s.nDictSize : 0;
  if (nLimit >= 3) {
    const std::uint8_t* p = s.abWindow + nAt;
    const std::uint8_t runByte = p[0];
    unsigned run = 1;
    while (run < nLimit && p[run] == runByte) ++run;
    std::uint16_t candidate = s.awHead3[Hash3(p)];
    for (unsigned chain = kMaxChain; candidate != kNil && chain != 0; --chain) {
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
        if (s.abWindow[from + best] == p[best]) length = MatchLength(s, from, nAt, nLimit);
        candidate = s.awPrev[from];
      }
      if (length > best && length >= 3) {
        onMatch(length, nAt - from);
        best = length;
        if (length == nLimit) break;
      }
    }
  }
  if (nLimit >= 2) {
    const std::uint16_t candidate = s.awHead2[Hash2(s.abWindow + nAt)];
    if (candidate != kNil && candidate < nAt && nAt - candidate <= kMaxShortDistance &&
        s.abWindow[candidate] == s.abWindow[nAt] &&
        s.abWindow[candidate + 1] == s.abWindow[nAt + 1]) {
      if (best < 2) {
        onMatch(2, nAt - candidate);
        best = 2;
      }
    }
  }
  return best;
}

void Relax(ImplodeState& s, std::size_t nFrom, unsigned nStep, std::size_t nDistance,
           unsigned nCost) {
  const unsigned cost = s.awCost[nFrom] + nCost;
  if (cost < s.awCost[nFrom + nStep]) {
    s.awCost[nFrom + nStep] = static_cast<std::uint16_t>(cost);
    s.awLength[nFrom + nStep] = static_cast<std::uint16_t>(nStep);
    s.awDistance[nFrom + nStep] = static_cast<std::uint16_t>(nDistance);
  }
}

// Finds the cheapest literals and matches over span bytes from nPos (every
// position inserted in order) and turns the step arrays into the path from 0.
void ParseSpan(ImplodeState& s, std::size_t nSpan) {
  s.awCost[0] = 0;
  for (std::size_t j = 1; j <= nSpan; ++j) s.awCost[j] = kNoCost;
  std::size_t i = 0;
  while (i < nSpan) {
    const std::size_t at = s.nPos + i;
    const std::size_t left = nSpan - i;
    const auto limit = static_cast<unsigned>(left < kMaxMatch ? left : kMaxMatch);
    Relax(s, i, 1, 0, LiteralCost(s, s.abWindow[at]));
    unsigned shorter = 1;
    const unsigned longest = FindMatches(s, at, limit, [&](unsigned nLength, std::size_t nDistance) {
      for (unsigned length = shorter + 1; length <= nLength; ++length) {
        if (length == 2 && nDistance > kMaxShortDistance) continue;
        Relax(s, i, length, nDistance, MatchCost(s, length, nDistance));
      }
      shorter = nLength;
    });
    Insert(s, at);
    const std::size_t step = longest >= kNiceLength ? longest : 1;
    for (std::size_t k = 1; k < step; ++k) Insert(s, at + k);
    i += step;
  }
  // Reverse the steps so that each offset of the path holds the step from it.
  std::size_t to = nSpan;
  unsigned length = s.awLength[to];
  std::uint16_t distance = s.awDistance[to];
  while (to != 0) {
    const std::size_t from = to - length;
    const unsigned nextLength = s.awLength[from];
    const std::uint16_t nextDistance = s.awDistance[from];
    s.awLength[from] = static_cast<std::uint16_t>(length);
    s.awDistance[from] = distance;
    length = nextLength;
    distance = nextDistance;
    to = from;
  }
}

// Codes the path of the last parse; with more input to come, its last step is
// left to be parsed again with what follows.
void PutPath(ImplodeState& s, std::size_t nSpan) {
  const bool bMore = !s.bInputEnded || s.nPos + nSpan < s.nEnd;
  std::size_t i = 0;
  while (i < nSpan && !s.bWriteFailed) {
    const unsigned length = s.awLength[i];
    if (bMore && i + length == nSpan) {
      for (std::size_t k = nSpan; k-- > i;) Remove(s, s.nPos + k);
      break;
    }
    if (length == 1)
      PutLiteral(s, s.abWindow[s.nPos + i]);
    else
      PutMatch(s, length, s.awDistance[i]);
    i += length;
  }
  s.nPos += i;
}

void Compress(ImplodeState& s) {
  FillWindow(s);
  for (;;) {
    KeepSpanInView(s);
    if (s.nPos == s.nEnd || s.bWriteFailed) break;
    const std::size_t left = s.nEnd - s.nPos;
    const std::size_t span = left < kParseSpan ? left : kParseSpan;
    ParseSpan(s, span);
    PutPath(s, span);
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
